#pragma once

#include <QRect>
#include <QSize>

#include <array>
#include <limits>

namespace Lumavane {

// The sizes of the main window's controls that the layout does not compute:
// by default the form's. The window passes the widths its texts need for the
// event list and the palette.
struct MainLayoutSizes
{
    int sTreeView1Width = 161;
    QSize sBitBtn1 = { 52, 25 };
    QSize sBitBtn2 = { 74, 25 };
    QSize sBitBtn3 = { 75, 25 };
    QSize sBitBtn4 = { 74, 25 };
    QSize sBitBtn5 = { 92, 28 };
    QSize sBitBtn6 = { 58, 28 };
    QSize sBitBtn7 = { 75, 28 };
    QSize sBitBtn8 = { 75, 28 };
    // The event list's width where the window has room for it, at least the
    // form's 150; below, it gives way down to 150 so that the action list
    // keeps enough.
    int sListView2Width = 150;
    // The palette's width where the window has room for its tabs' captions;
    // below, once the event list is down to 150, it gives way down to its
    // narrowest (where its tabs scroll), by default never.
    int sPageControl1Width = 177;
    int sPageControl1MinimumWidth = std::numeric_limits<int>::max();
};

// Where RecizeChange puts every control, in the coordinates of the window's
// client area. Widths and heights may come out negative for a tiny window.
struct MainLayout
{
    QRect sTreeView1;
    QRect ValueListEditor1;
    QRect sBitBtn1;
    QRect sBitBtn2;
    QRect sBitBtn3;
    QRect sBitBtn4;
    QRect sBitBtn5;
    QRect sBitBtn6;
    QRect sBitBtn7;
    QRect sBitBtn8;
    QRect sListView1;
    QRect sListView2;
    QRect sPageControl1;

    static constexpr std::size_t ControlCount = 13;
    // Every place, in the order of the members above.
    std::array<QRect, ControlCount> rects() const;
};

// The members of MainLayout, in their order.
inline constexpr std::array<QRect MainLayout::*, MainLayout::ControlCount> MainLayoutControls
    = { &MainLayout::sTreeView1, &MainLayout::ValueListEditor1, &MainLayout::sBitBtn1,
          &MainLayout::sBitBtn2, &MainLayout::sBitBtn3, &MainLayout::sBitBtn4,
          &MainLayout::sBitBtn5, &MainLayout::sBitBtn6, &MainLayout::sBitBtn7,
          &MainLayout::sBitBtn8, &MainLayout::sListView1, &MainLayout::sListView2,
          &MainLayout::sPageControl1 };

inline std::array<QRect, MainLayout::ControlCount> MainLayout::rects() const
{
    std::array<QRect, ControlCount> places;
    for (std::size_t i = 0; i < ControlCount; ++i)
        places[i] = this->*MainLayoutControls[i];
    return places;
}

// The layout for a main window of outer width W and outer height H (frame,
// title bar and menu bar included). An event list wider than the form's
// widens the event buttons under and above it, so that each row still fills
// its width.
MainLayout computeMainLayout(int W, int H, const MainLayoutSizes &sizes = {});

// The same layout kept inside a client area of the given size, whose frame,
// title bar and menu bar need not be what the rules allow for: what would
// reach past the area ends at its edge, and the event list gives up the room
// its two rows of buttons need to stay in sight.
MainLayout computeMainLayoutInside(
    int W, int H, QSize clientArea, const MainLayoutSizes &sizes = {});

// The smallest outer size at which no control of a page covers another
// (the settings buttons float over the grid by design) and the settings
// buttons stay in sight. chromeHeight is what the window adds to the height
// of its controls' area: frame, title bar and menu bar.
QSize minimumMainWindowSize(int chromeHeight, const MainLayoutSizes &sizes = {});

// The outer size a window starts at without a remembered place: the form's
// 689 x 475, wider where the action list would not be the widest panel.
QSize startMainWindowSize(const MainLayoutSizes &sizes = {});

} // namespace Lumavane
