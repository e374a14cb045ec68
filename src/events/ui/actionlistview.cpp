#include "events/ui/actionlistview.h"

#include "events/ui/actionlinedelegate.h"
#include "events/ui/paletteimage.h"

#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include <algorithm>

namespace Lumavane {

ActionListView::ActionListView(QWidget *parent)
    : HintListView(parent)
{
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setItemDelegate(new ActionLineDelegate(this));
}

void ActionListView::setDropRule(std::function<bool(const QString &)> rule)
{
    m_dropRule = std::move(rule);
}

void ActionListView::setActionPalette(const QWidget *palette) { m_actionPalette = palette; }

bool ActionListView::isDragFrom(const QObject *source, const QDropEvent *event)
{
    // Not QDropEvent::source(), which the offscreen platform never sets (it
    // ends a drag before the drop). A drop within the program brings its
    // drag's own data, and the drag is a child of the widget that started it.
    const QMimeData *data = event->mimeData();
    if (!source || !data)
        return false;
    const QList<QDrag *> drags = source->findChildren<QDrag *>(Qt::FindDirectChildrenOnly);
    return std::any_of(drags.cbegin(), drags.cend(),
        [data](const QDrag *drag) { return drag->mimeData() == data; });
}

bool ActionListView::isPaletteDrag(const QDropEvent *event) const
{
    if (!m_actionPalette || !event->mimeData()
        || !event->mimeData()->hasFormat(QString::fromLatin1(PaletteItemMimeType)))
        return false;
    return isDragFrom(m_actionPalette->findChild<PaletteImage *>(paletteSource(event)), event);
}

bool ActionListView::isActionDrag(const QDropEvent *event) const
{
    return event->mimeData() && event->mimeData()->hasFormat(QString::fromLatin1(ActionRowMimeType))
        && isDragFrom(this, event);
}

void ActionListView::acceptActionDrag(QDragMoveEvent *event) const
{
    // Every place in the list takes an action; moveDroppedAction says where.
    if (isActionDrag(event)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

QMimeData *ActionListView::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    QMimeData *data = QTreeWidget::mimeData(items);
    if (data && items.size() == 1)
        data->setData(QString::fromLatin1(ActionRowMimeType),
            QByteArray::number(indexOfTopLevelItem(items.first())));
    return data;
}

void ActionListView::startDrag(Qt::DropActions)
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    if (items.size() != 1)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeData(items));
    const QRect rect = visualItemRect(items.first());
    drag->setPixmap(viewport()->grab(rect));
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rect.topLeft());
    // The drop asks for the row to be moved (moveDroppedAction); the view's
    // own drag would remove the dragged row once more after a move.
    drag->exec(Qt::MoveAction);
}

int ActionListView::insertionRow(const QPoint &position) const
{
    QTreeWidgetItem *item = itemAt(position);
    if (!item)
        return topLevelItemCount();
    const int row = indexOfTopLevelItem(item);
    return position.y() < visualItemRect(item).center().y() ? row : row + 1;
}

void ActionListView::moveDroppedAction(QDropEvent *event)
{
    bool ok = false;
    const int from = event->mimeData()->data(QString::fromLatin1(ActionRowMimeType)).toInt(&ok);
    if (!ok || from < 0 || from >= topLevelItemCount()) {
        event->ignore();
        return;
    }
    int to = insertionRow(event->position().toPoint());
    if (to > from)
        --to; // counted without the item that moves
    event->setDropAction(Qt::MoveAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (to != from)
        Q_EMIT actionMoveRequested(from, to);
}

QString ActionListView::paletteSource(const QDropEvent *event)
{
    return QString::fromUtf8(event->mimeData()->data(QString::fromLatin1(PaletteItemMimeType)));
}

QString ActionListView::welcomeSource(const QDropEvent *event) const
{
    if (!m_dropRule)
        return {};
    const QString source = paletteSource(event);
    return m_dropRule(source) ? source : QString();
}

void ActionListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!isPaletteDrag(event)) {
        QTreeWidget::dragEnterEvent(event); // autoscroll and the drop indicator
        acceptActionDrag(event);
        return;
    }
    acceptPaletteDrag(event);
}

void ActionListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!isPaletteDrag(event)) {
        QTreeWidget::dragMoveEvent(event);
        acceptActionDrag(event);
        return;
    }
    acceptPaletteDrag(event);
}

void ActionListView::acceptPaletteDrag(QDragMoveEvent *event) const
{
    if (welcomeSource(event).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void ActionListView::dropEvent(QDropEvent *event)
{
    if (isActionDrag(event)) {
        moveDroppedAction(event);
        return;
    }
    if (!isPaletteDrag(event)) {
        event->ignore();
        return;
    }
    const QString source = welcomeSource(event);
    if (source.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const int row = insertionRow(event->position().toPoint());
    QTimer::singleShot(0, this, [this, source, row] { Q_EMIT paletteItemDropped(source, row); });
}

void ActionListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    Q_EMIT listDoubleClicked();
}

} // namespace Lumavane
