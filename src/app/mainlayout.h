#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace Lumavane {

// The sizes of the main window's controls that the layout does not compute.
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
    int sPageControl1Width = 177;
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
    std::array<QRect, ControlCount> rects() const
    {
        return { sTreeView1, ValueListEditor1, sBitBtn1, sBitBtn2, sBitBtn3, sBitBtn4, sBitBtn5,
            sBitBtn6, sBitBtn7, sBitBtn8, sListView1, sListView2, sPageControl1 };
    }
};

// The layout for a main window of outer width W and outer height H (frame,
// title bar and menu bar included).
MainLayout computeMainLayout(int W, int H, const MainLayoutSizes &sizes = {});

// The smallest outer size at which no control of a page covers another
// (the settings buttons float over the grid by design) and the settings
// buttons stay in sight. chromeHeight is what the window adds to the height
// of its controls' area: frame, title bar and menu bar.
QSize minimumMainWindowSize(int chromeHeight, const MainLayoutSizes &sizes = {});

} // namespace Lumavane
