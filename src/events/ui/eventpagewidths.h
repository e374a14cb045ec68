#pragma once

#include <QSize>

class QTreeWidget;
class QWidget;

namespace Lumavane {

// How the palette places its items: one row on each page, each item a
// picture 32 pixels to the right of the one before it, 8 from the page's
// edges.
inline constexpr int PaletteItemMargin = 8;
inline constexpr int PaletteItemStep = 32;
inline constexpr QSize PaletteItemSize(24, 25);

// What the event list and the action list share: one column without a
// header, single selection, 16-pixel pictures, nothing edited in place.
void configureEventPageList(QTreeWidget *list);

// The widths the event page's panels need for their captions in every
// language (each built-in translation and the current strings), measured on
// stand-ins made as the page's own and styled as they are as children of
// parent, the page's widget. The event list: its longest event name, whole
// also beside a scroll bar. The palette: the items of its fullest page and
// its tabs' captions, side by side.
int eventListWidthNeeded(QWidget *parent);
int paletteWidthNeeded(QWidget *parent);

} // namespace Lumavane
