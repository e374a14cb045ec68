#include "app/mainlayout.h"

#include <algorithm>

namespace Lumavane {

namespace {
// Room left for the window frame on the right and at the bottom.
constexpr int FrameAllowance = 14;
// Enough of the action list to read an action, of the event list for the
// three events.
constexpr int MinimumActionListWidth = 120;
constexpr int MinimumEventListHeight = 80;
constexpr int ButtonMargin = 6;
// The event list's left edge, its width in the form, and the gap to the
// action list.
constexpr int EventListLeft = 171;
constexpr int FormEventListWidth = 150;
constexpr int ListGap = 9;
constexpr QSize FormStartSize(689, 475);

// Never narrower than the form's: its buttons need that.
int wantedEventListWidth(const MainLayoutSizes &sizes)
{
    return std::max(sizes.sListView2Width, FormEventListWidth);
}

int narrowestPalette(const MainLayoutSizes &sizes)
{
    return std::min(sizes.sPageControl1MinimumWidth, sizes.sPageControl1Width);
}

// As wide as its tabs need while the event list at the form's width and the
// action list at its minimum keep their room beside it.
int paletteWidth(int W, const MainLayoutSizes &sizes)
{
    const int room = W - FrameAllowance - MinimumActionListWidth - ListGap - FormEventListWidth
        - EventListLeft;
    return std::clamp(room, narrowestPalette(sizes), sizes.sPageControl1Width);
}

// As wide as its names need while the action list keeps its minimum beside it.
int eventListWidth(int W, const MainLayoutSizes &sizes)
{
    const int room = W - FrameAllowance - paletteWidth(W, sizes) - MinimumActionListWidth - ListGap
        - EventListLeft;
    return std::clamp(room, FormEventListWidth, wantedEventListWidth(sizes));
}
} // namespace

MainLayout computeMainLayout(int W, int H, const MainLayoutSizes &sizes)
{
    MainLayout l;
    // What a wider event list adds to each of the two buttons of a row.
    const int extra = std::max(0, eventListWidth(W, sizes) - FormEventListWidth);
    const QSize left(extra / 2, 0);
    const QSize right(extra - extra / 2, 0);

    l.sTreeView1 = QRect(0, 0, sizes.sTreeView1Width, H);

    // The grid's top is read before it is placed; it is always 0.
    l.ValueListEditor1
        = QRect(0, 0, W - l.sTreeView1.width() - 10 - FrameAllowance, H - FrameAllowance);

    const int ok = W - sizes.sBitBtn1.width() - 10 - FrameAllowance;
    l.sBitBtn1 = QRect(QPoint(ok, l.ValueListEditor1.top() + 170), sizes.sBitBtn1);
    l.sBitBtn2 = QRect(QPoint(2 * l.sBitBtn1.left() - W + 2, l.sBitBtn1.top()), sizes.sBitBtn2);

    l.ValueListEditor1.moveTo(171, 0);

    l.sListView2 = QRect(EventListLeft, 25, eventListWidth(W, sizes), H - 139);
    const int palette = paletteWidth(W, sizes);
    l.sPageControl1 = QRect(W - palette - FrameAllowance, 0, palette, H);

    // The list ends where the palette begins: running under it would hide
    // the list's scroll bar.
    const int listLeft = l.sListView2.left() + l.sListView2.width() + ListGap;
    l.sListView1 = QRect(listLeft, 0, l.sPageControl1.left() - listLeft, H);

    const int listRight = l.sListView2.left() + l.sListView2.width();
    const QSize cancel = sizes.sBitBtn4 + right;
    l.sBitBtn4 = QRect(QPoint(listRight - cancel.width(), 0), cancel);
    l.sBitBtn3 = QRect(QPoint(l.sListView2.left(), 0), sizes.sBitBtn3 + left);

    const int belowList = l.sListView2.top() + l.sListView2.height();
    const QSize remove = sizes.sBitBtn6 + right;
    l.sBitBtn5 = QRect(QPoint(l.sListView2.left(), belowList), sizes.sBitBtn5 + left);
    l.sBitBtn6 = QRect(QPoint(listRight - remove.width(), belowList), remove);
    l.sBitBtn7 = QRect(
        QPoint(l.sListView2.left(), l.sBitBtn6.top() + l.sBitBtn6.height()), sizes.sBitBtn7 + left);
    l.sBitBtn8 = QRect(
        QPoint(l.sBitBtn7.left() + l.sBitBtn7.width(), l.sBitBtn7.top()), sizes.sBitBtn8 + right);

    return l;
}

MainLayout computeMainLayoutInside(int W, int H, QSize clientArea, const MainLayoutSizes &sizes)
{
    MainLayout l = computeMainLayout(W, H, sizes);

    // The rules leave 58 pixels under the event buttons for the frame, the
    // title bar and the menu bar; where those take more, the list is shorter.
    const int buttonsBottom
        = std::max(l.sBitBtn7.top() + l.sBitBtn7.height(), l.sBitBtn8.top() + l.sBitBtn8.height());
    const int overflow = buttonsBottom - clientArea.height();
    if (overflow > 0) {
        l.sListView2.setHeight(l.sListView2.height() - overflow);
        for (QRect *button : { &l.sBitBtn5, &l.sBitBtn6, &l.sBitBtn7, &l.sBitBtn8 })
            button->translate(0, -overflow);
    }

    // Only the right and bottom edges are pulled in; below the minimum size
    // a place may already be empty, and stays so.
    for (QRect MainLayout::*control : MainLayoutControls) {
        QRect &place = l.*control;
        place.setRight(std::min(place.right(), clientArea.width() - 1));
        place.setBottom(std::min(place.bottom(), clientArea.height() - 1));
    }
    return l;
}

QSize minimumMainWindowSize(int chromeHeight, const MainLayoutSizes &sizes)
{
    // Widths and heights that do not depend on the window's size; the event
    // list at its narrowest.
    const MainLayout fixed = computeMainLayout(0, 0, sizes);
    const int listLeft = EventListLeft + FormEventListWidth + ListGap;
    const int width = listLeft + MinimumActionListWidth + narrowestPalette(sizes) + FrameAllowance;
    const int eventList = -fixed.sListView2.height() + MinimumEventListHeight;
    const int settingsButtons
        = fixed.sBitBtn1.top() + sizes.sBitBtn1.height() + ButtonMargin + chromeHeight;
    return { width, std::max(eventList, settingsButtons) };
}

QSize startMainWindowSize(const MainLayoutSizes &sizes)
{
    // The action list, where the work is, a third wider than any other panel.
    const int eventList = wantedEventListWidth(sizes);
    const int widest = std::max({ sizes.sTreeView1Width, eventList, sizes.sPageControl1Width });
    const int actionList = widest + widest / 3;
    const int width = EventListLeft + eventList + ListGap + actionList + sizes.sPageControl1Width
        + FrameAllowance;
    return { std::max(FormStartSize.width(), width), FormStartSize.height() };
}

} // namespace Lumavane
