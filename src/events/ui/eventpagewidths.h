#pragma once

#include "events/catalog.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringView>

#include <array>

class QTreeWidget;
class QWidget;

namespace Lumavane {

// How the palette places its items: in rows on each page, each item a
// picture 32 pixels to the right of the one before it, each row 32 pixels
// below the one before it, 8 from the page's edges. The palette is at least
// as wide as PaletteRowItems need side by side.
inline constexpr int PaletteItemMargin = 8;
inline constexpr int PaletteItemStep = 32;
inline constexpr QSize PaletteItemSize(24, 25);
inline constexpr int PaletteRowItems = 4;

// The palette's pages in the order of their tabs: the actions of each tab
// (paletteActionIds), the page's object name and its caption's language key.
struct PalettePageSlot
{
    PaletteTab tab;
    QStringView name;
    QStringView captionKey;
};
inline constexpr std::array<PalettePageSlot, 4> PalettePages { {
    { PaletteTab::Messages, u"sTabSheet1", u"pgs1" },
    { PaletteTab::Players, u"Players", u"pgs2" },
    { PaletteTab::Commands, u"Commands", u"pgs6" },
    { PaletteTab::Conditions, u"Conditions", u"pgs5" },
} };

// Where the item at index (0 the first) of a palette page as wide as
// pageWidth goes: as many side by side as the width holds, at least one.
QPoint paletteItemPosition(int index, int pageWidth);

// What the event list and the action list share: one column without a
// header, single selection, 16-pixel pictures, nothing edited in place.
void configureEventPageList(QTreeWidget *list);

// The widths the event page's panels need for their captions in every
// language (each built-in translation and the current strings), measured on
// stand-ins made as the page's own and styled as they are as children of
// parent, the page's widget. The event list: its longest event name, whole
// also beside a scroll bar. The palette: PaletteRowItems items side by side
// and its tabs' captions, side by side.
int eventListWidthNeeded(QWidget *parent);
struct PaletteWidths
{
    int whole = 0;
    // The narrowest the palette may be: PaletteRowItems items side by side,
    // its tabs scrolling.
    int minimum = 0;
};
PaletteWidths paletteWidthsNeeded(QWidget *parent);

// What those widths are measured from, as a key that changes with any of
// it: the texts in every language, the skin, the fonts as they resolve,
// the screen's resolution, the style and Qt's version. Widths remembered
// for the same key are those a measurement would give, unless the font
// files themselves changed.
QString eventPageWidthsKey(QWidget *parent);

} // namespace Lumavane
