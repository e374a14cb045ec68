#include "events/ui/hintlistview.h"

#include <QPainter>

namespace Lumavane {

void HintListView::setPlaceholderText(const QString &text)
{
    if (m_placeholderText == text)
        return;
    m_placeholderText = text;
    viewport()->update();
}

bool HintListView::isPlaceholderShown() const
{
    return !m_placeholderText.isEmpty() && topLevelItemCount() == 0;
}

void HintListView::paintEvent(QPaintEvent *event)
{
    QTreeWidget::paintEvent(event);
    if (!isPlaceholderShown())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_placeholderText);
}

} // namespace Lumavane
