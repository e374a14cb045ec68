#include "events/ui/palettepage.h"

#include "events/ui/eventpagewidths.h"
#include "events/ui/paletteimage.h"

#include <QResizeEvent>

namespace Lumavane {

void PalettePage::addItem(PaletteImage *item)
{
    item->setParent(this);
    m_items.append(item);
    placeItems();
}

void PalettePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A language switch makes the palette wider or narrower for its tabs.
    if (event->size().width() != event->oldSize().width())
        placeItems();
}

void PalettePage::placeItems()
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->setGeometry(QRect(paletteItemPosition(int(i), width()), PaletteItemSize));
}

} // namespace Lumavane
