#include "events/actionlistview.h"

#include "events/paletteimage.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace Lumavane {

ActionListView::ActionListView(QWidget *parent)
    : QTreeWidget(parent)
{
    setAcceptDrops(true);
}

void ActionListView::setDropRule(std::function<bool(const QString &)> rule)
{
    m_dropRule = std::move(rule);
}

QString ActionListView::welcomeSource(const QDropEvent *event) const
{
    const QString format = QString::fromLatin1(PaletteItemMimeType);
    if (!m_dropRule || !event->mimeData() || !event->mimeData()->hasFormat(format))
        return {};
    const QString source = QString::fromUtf8(event->mimeData()->data(format));
    return m_dropRule(source) ? source : QString();
}

void ActionListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (welcomeSource(event).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void ActionListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (welcomeSource(event).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void ActionListView::dropEvent(QDropEvent *event)
{
    const QString source = welcomeSource(event);
    if (source.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, source] { Q_EMIT paletteItemDropped(source); });
}

void ActionListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    Q_EMIT listDoubleClicked();
}

} // namespace Lumavane
