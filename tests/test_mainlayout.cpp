#include "app/mainlayout.h"

#include <QList>
#include <QTest>

using Lumavane::computeMainLayout;
using Lumavane::MainLayout;
using Lumavane::MainLayoutSizes;

class TestMainLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesEveryControl_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<QList<QRect>>("expected");

        // clang-format off
        // tree, grid, OK, Cancel, script OK, script Cancel, New event,
        // Delete, Edit, Duplicate, action list, event list, palette
        QTest::newRow("start size 689x475") << 689 << 475
            << QList<QRect>{{0, 0, 161, 475},   {171, 0, 504, 461}, {613, 170, 52, 25},
                            {539, 170, 74, 25}, {171, 0, 75, 25},   {247, 0, 74, 25},
                            {171, 361, 92, 28}, {263, 361, 58, 28}, {171, 389, 75, 28},
                            {246, 389, 75, 28}, {330, 0, 168, 475}, {171, 25, 150, 336},
                            {498, 0, 177, 475}};
        QTest::newRow("1000x700") << 1000 << 700
            << QList<QRect>{{0, 0, 161, 700},   {171, 0, 815, 686}, {924, 170, 52, 25},
                            {850, 170, 74, 25}, {171, 0, 75, 25},   {247, 0, 74, 25},
                            {171, 586, 92, 28}, {263, 586, 58, 28}, {171, 614, 75, 28},
                            {246, 614, 75, 28}, {330, 0, 479, 700}, {171, 25, 150, 561},
                            {809, 0, 177, 700}};
        // Too small for the controls: the arithmetic goes on into negative sizes.
        QTest::newRow("300x100") << 300 << 100
            << QList<QRect>{{0, 0, 161, 100},  {171, 0, 115, 86},  {224, 170, 52, 25},
                            {150, 170, 74, 25}, {171, 0, 75, 25},  {247, 0, 74, 25},
                            {171, -14, 92, 28}, {263, -14, 58, 28}, {171, 14, 75, 28},
                            {246, 14, 75, 28},  {330, 0, -221, 100}, {171, 25, 150, -39},
                            {109, 0, 177, 100}};
        // clang-format on
    }
    void placesEveryControl()
    {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(QList<QRect>, expected);
        const auto actual = computeMainLayout(W, H).rects();
        QCOMPARE(qsizetype(actual.size()), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QRect &a = actual.at(i);
            const QRect &e = expected.at(i);
            QVERIFY2(a.x() == e.x() && a.y() == e.y() && a.width() == e.width()
                    && a.height() == e.height(),
                qPrintable(QStringLiteral("control %1: %2,%3 %4x%5")
                               .arg(i)
                               .arg(a.x())
                               .arg(a.y())
                               .arg(a.width())
                               .arg(a.height())));
        }
    }

    void widerWindowMovesOnlyTheRightSide()
    {
        const MainLayout narrow = computeMainLayout(689, 475);
        const MainLayout wide = computeMainLayout(789, 475);
        QCOMPARE(wide.ValueListEditor1.width(), narrow.ValueListEditor1.width() + 100);
        QCOMPARE(wide.sListView1.width(), narrow.sListView1.width() + 100);
        QCOMPARE(wide.sBitBtn1.left(), narrow.sBitBtn1.left() + 100);
        QCOMPARE(wide.sBitBtn2.left(), narrow.sBitBtn2.left() + 100);
        QCOMPARE(wide.sPageControl1.left(), narrow.sPageControl1.left() + 100);
        for (auto member : { &MainLayout::sTreeView1, &MainLayout::sListView2,
                 &MainLayout::sBitBtn3, &MainLayout::sBitBtn4, &MainLayout::sBitBtn5,
                 &MainLayout::sBitBtn6, &MainLayout::sBitBtn7, &MainLayout::sBitBtn8 })
            QCOMPARE(wide.*member, narrow.*member);
    }

    // At the minimum size and above no control of a page covers another;
    // at 300x200 the panels did.
    void minimumSizeKeepsControlsApart_data()
    {
        QTest::addColumn<int>("chrome");
        QTest::addColumn<int>("extraWidth");
        QTest::addColumn<int>("extraHeight");
        QTest::addColumn<int>("eventList"); // the widths the texts need
        QTest::addColumn<int>("palette");
        QTest::newRow("minimum, no window manager") << 22 << 0 << 0 << 150 << 177;
        QTest::newRow("minimum, with title bar") << 60 << 0 << 0 << 150 << 177;
        QTest::newRow("larger") << 60 << 200 << 100 << 150 << 177;
        QTest::newRow("long event names, minimum") << 60 << 0 << 0 << 242 << 185;
        QTest::newRow("long event names, a little wider") << 60 << 40 << 0 << 242 << 185;
        QTest::newRow("long event names, larger") << 60 << 300 << 100 << 242 << 185;
        QTest::newRow("short names, narrow palette") << 22 << 0 << 0 << 120 << 140;
    }
    void minimumSizeKeepsControlsApart()
    {
        QFETCH(int, chrome);
        QFETCH(int, extraWidth);
        QFETCH(int, extraHeight);
        QFETCH(int, eventList);
        QFETCH(int, palette);
        MainLayoutSizes sizes;
        sizes.sListView2Width = eventList;
        sizes.sPageControl1Width = palette;
        const QSize minimum = Lumavane::minimumMainWindowSize(chrome, sizes);
        const QSize start = Lumavane::startMainWindowSize(sizes);
        QVERIFY(minimum.width() <= start.width() && minimum.height() <= start.height());
        const MainLayout l = computeMainLayout(
            minimum.width() + extraWidth, minimum.height() + extraHeight, sizes);
        const QList<QRect> eventPage = { l.sTreeView1, l.sBitBtn3, l.sBitBtn4, l.sBitBtn5,
            l.sBitBtn6, l.sBitBtn7, l.sBitBtn8, l.sListView1, l.sListView2, l.sPageControl1 };
        const QList<QRect> settingsPage = { l.sTreeView1, l.ValueListEditor1 };
        const QList<QRect> settingsButtons = { l.sTreeView1, l.sBitBtn1, l.sBitBtn2 };
        for (const QList<QRect> &page : { eventPage, settingsPage, settingsButtons }) {
            for (qsizetype i = 0; i < page.size(); ++i) {
                QVERIFY(page.at(i).width() > 0 && page.at(i).height() > 0);
                for (qsizetype j = i + 1; j < page.size(); ++j)
                    QVERIFY2(!page.at(i).intersects(page.at(j)),
                        qPrintable(QStringLiteral("controls %1 and %2").arg(i).arg(j)));
            }
        }
        // The settings buttons are inside the controls' area.
        QVERIFY(l.sBitBtn1.bottom() < minimum.height() + extraHeight - chrome);
        QVERIFY(l.sBitBtn2.left() > l.ValueListEditor1.left());

        // The event buttons stay inside the event list's width.
        for (const QRect &button :
            { l.sBitBtn3, l.sBitBtn4, l.sBitBtn5, l.sBitBtn6, l.sBitBtn7, l.sBitBtn8 }) {
            QVERIFY(button.left() >= l.sListView2.left());
            QVERIFY(button.right() <= l.sListView2.right());
        }

        const MainLayout tiny = computeMainLayout(300, 200);
        QVERIFY(tiny.sPageControl1.intersects(tiny.sListView2));
    }

    // Where the window has room, the event list is as wide as its names need,
    // and each row of its buttons fills that width; where it has not, the
    // event list gives way before the action list gets narrower than it needs.
    void eventListTakesTheWidthItsNamesNeed_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("eventList"); // wanted
        QTest::addColumn<int>("placed"); // what it gets
        QTest::newRow("form's width") << 689 << 150 << 150;
        QTest::newRow("wider, room") << 1000 << 240 << 240;
        QTest::newRow("odd width, room") << 1000 << 241 << 241;
        QTest::newRow("wider, just the room") << 171 + 240 + 9 + 120 + 185 + 14 << 240 << 240;
        QTest::newRow("wider, a little short") << 171 + 240 + 9 + 120 + 185 + 14 - 30 << 240 << 210;
        QTest::newRow("wider, at the minimum") << 171 + 150 + 9 + 120 + 185 + 14 << 240 << 150;
        QTest::newRow("wider, too narrow") << 400 << 240 << 150;
        QTest::newRow("narrower than the form's: the form's") << 1000 << 120 << 150;
    }
    void eventListTakesTheWidthItsNamesNeed()
    {
        QFETCH(int, W);
        QFETCH(int, eventList);
        QFETCH(int, placed);
        MainLayoutSizes sizes;
        sizes.sListView2Width = eventList;
        sizes.sPageControl1Width = 185;
        const MainLayout l = computeMainLayout(W, 500, sizes);
        QCOMPARE(l.sListView2.width(), placed);
        QCOMPARE(l.sListView1.left(), l.sListView2.right() + 1 + 9);
        QCOMPARE(l.sPageControl1.width(), 185);
        if (placed < eventList && placed > 150)
            QCOMPARE(l.sListView1.width(), 120);
        // Each row starts at the list's left and ends at its right; its two
        // buttons share the width above the form's 150 alike.
        const int extra = std::max(0, placed - 150);
        for (const auto &[first, second] : { std::pair(l.sBitBtn3, l.sBitBtn4),
                 std::pair(l.sBitBtn5, l.sBitBtn6), std::pair(l.sBitBtn7, l.sBitBtn8) }) {
            QCOMPARE(first.left(), l.sListView2.left());
            QCOMPARE(second.right(), l.sListView2.right());
            QVERIFY(first.right() < second.left());
            QCOMPARE(first.width() + second.width(),
                (first == l.sBitBtn3          ? 75 + 74
                        : first == l.sBitBtn5 ? 92 + 58
                                              : 150)
                    + extra);
        }
        QCOMPARE(l.sBitBtn8.left(), l.sBitBtn7.right() + 1);
    }

    // Where the window lacks the room for the palette's tabs, the event list
    // gives way first, then the palette, down to its narrowest; the action
    // list keeps its minimum.
    void paletteGivesWayAfterTheEventList_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("eventList"); // what they get
        QTest::addColumn<int>("palette");
        QTest::newRow("room for both") << 171 + 240 + 9 + 120 + 300 + 14 << 240 << 300;
        QTest::newRow("the event list at the form's width")
            << 171 + 150 + 9 + 120 + 300 + 14 << 150 << 300;
        QTest::newRow("a little short") << 171 + 150 + 9 + 120 + 300 + 14 - 50 << 150 << 250;
        QTest::newRow("at the minimum") << 171 + 150 + 9 + 120 + 140 + 14 << 150 << 140;
        QTest::newRow("too narrow") << 400 << 150 << 140;
    }
    void paletteGivesWayAfterTheEventList()
    {
        QFETCH(int, W);
        QFETCH(int, eventList);
        QFETCH(int, palette);
        MainLayoutSizes sizes;
        sizes.sListView2Width = 240;
        sizes.sPageControl1Width = 300;
        sizes.sPageControl1MinimumWidth = 140;
        const MainLayout l = computeMainLayout(W, 500, sizes);
        QCOMPARE(l.sListView2.width(), eventList);
        QCOMPARE(l.sPageControl1.width(), palette);
        QCOMPARE(l.sPageControl1.right(), W - 14 - 1);
        if (palette < 300 && palette > 140)
            QCOMPARE(l.sListView1.width(), 120);
        QCOMPARE(
            Lumavane::minimumMainWindowSize(60, sizes).width(), 171 + 150 + 9 + 120 + 140 + 14);
        QCOMPARE(Lumavane::startMainWindowSize(sizes),
            Lumavane::startMainWindowSize({ .sListView2Width = 240, .sPageControl1Width = 300 }));
    }

    // Without a remembered place the window starts where the action list,
    // where the work is, is the widest panel.
    void startSizeShowsTheWork_data()
    {
        QTest::addColumn<int>("eventList");
        QTest::addColumn<int>("palette");
        QTest::newRow("form's sizes") << 150 << 177;
        QTest::newRow("long event names") << 242 << 185;
        QTest::newRow("wide palette") << 150 << 260;
        QTest::newRow("short names, narrow palette") << 100 << 120;
    }
    void startSizeShowsTheWork()
    {
        QFETCH(int, eventList);
        QFETCH(int, palette);
        MainLayoutSizes sizes;
        sizes.sListView2Width = eventList;
        sizes.sPageControl1Width = palette;
        const QSize start = Lumavane::startMainWindowSize(sizes);
        QVERIFY(start.width() >= 689);
        QCOMPARE(start.height(), 475);
        const MainLayout l = computeMainLayout(start.width(), start.height(), sizes);
        QCOMPARE(l.sListView2.width(), std::max(eventList, 150));
        for (const QRect &panel : { l.sTreeView1, l.sListView2, l.sPageControl1 })
            QVERIFY2(l.sListView1.width() > panel.width(),
                qPrintable(
                    QStringLiteral("%1 beside %2").arg(l.sListView1.width()).arg(panel.width())));
        QVERIFY(l.sListView1.right() < l.sPageControl1.left());
    }

    // Whatever the frame, title bar and menu bar take from the outer size,
    // every control lies inside the client area, from the minimum size up.
    void staysInsideTheClientArea_data()
    {
        QTest::addColumn<int>("chromeWidth");
        QTest::addColumn<int>("chromeHeight");
        QTest::addColumn<int>("extraWidth");
        QTest::addColumn<int>("extraHeight");
        QTest::addColumn<int>("eventList"); // the widths the texts need
        QTest::addColumn<int>("palette");
        QTest::newRow("menu bar only, minimum") << 0 << 22 << 0 << 0 << 150 << 177;
        QTest::newRow("menu bar only, start size") << 0 << 22 << 48 << 252 << 150 << 177;
        QTest::newRow("thin frame, minimum") << 4 << 50 << 0 << 0 << 150 << 177;
        QTest::newRow("tall title bar, minimum") << 8 << 90 << 0 << 0 << 150 << 177;
        QTest::newRow("tall title bar, large") << 8 << 90 << 700 << 500 << 150 << 177;
        QTest::newRow("frame wider than the allowance") << 30 << 60 << 200 << 100 << 150 << 177;
        QTest::newRow("long event names, minimum") << 8 << 60 << 0 << 0 << 242 << 185;
        QTest::newRow("long event names, giving way") << 30 << 60 << 50 << 0 << 242 << 185;
        QTest::newRow("long event names, large") << 8 << 60 << 500 << 300 << 242 << 185;
    }
    void staysInsideTheClientArea()
    {
        QFETCH(int, chromeWidth);
        QFETCH(int, chromeHeight);
        QFETCH(int, extraWidth);
        QFETCH(int, extraHeight);
        QFETCH(int, eventList);
        QFETCH(int, palette);
        MainLayoutSizes sizes;
        sizes.sListView2Width = eventList;
        sizes.sPageControl1Width = palette;
        const QSize minimum = Lumavane::minimumMainWindowSize(chromeHeight, sizes);
        const int W = minimum.width() + extraWidth;
        const int H = minimum.height() + extraHeight;
        const QSize client(W - chromeWidth, H - chromeHeight);
        const MainLayout l = Lumavane::computeMainLayoutInside(W, H, client, sizes);

        const QRect area(QPoint(0, 0), client);
        const auto rects = l.rects();
        for (std::size_t i = 0; i < rects.size(); ++i)
            QVERIFY2(area.contains(rects[i]), qPrintable(QStringLiteral("control %1").arg(i)));
        const QList<QRect> eventPage = { l.sTreeView1, l.sBitBtn3, l.sBitBtn4, l.sBitBtn5,
            l.sBitBtn6, l.sBitBtn7, l.sBitBtn8, l.sListView1, l.sListView2, l.sPageControl1 };
        for (qsizetype i = 0; i < eventPage.size(); ++i) {
            for (qsizetype j = i + 1; j < eventPage.size(); ++j)
                QVERIFY2(!eventPage.at(i).intersects(eventPage.at(j)),
                    qPrintable(QStringLiteral("controls %1 and %2").arg(i).arg(j)));
        }
        // The tall controls reach the bottom; the buttons stay under the event list.
        for (const QRect &tall : { l.sTreeView1, l.sListView1, l.sPageControl1 })
            QCOMPARE(tall.bottom(), area.bottom());
        QCOMPARE(l.sBitBtn5.top(), l.sListView2.bottom() + 1);
        QCOMPARE(l.sBitBtn7.top(), l.sBitBtn5.bottom() + 1);
    }

    // Where the rules' places fit, they are kept.
    void keepsThePlacesThatFit_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QList<QRect>>("changed"); // the rects that differ, else empty

        // clang-format off
        QTest::newRow("as large as the window") << QSize(689, 475) << QSize(689, 475)
            << QList<QRect>{};
        // tree, grid, action list and palette end at the client area's bottom
        QTest::newRow("menu bar of 22") << QSize(689, 475) << QSize(689, 453)
            << QList<QRect>{{0, 0, 161, 453}, {171, 0, 504, 453}, {330, 0, 168, 453},
                            {498, 0, 177, 453}};
        // and the event list gives its buttons room: they move up 17
        QTest::newRow("title bar, menu bar and frame of 75") << QSize(689, 475) << QSize(681, 400)
            << QList<QRect>{{0, 0, 161, 400}, {171, 0, 504, 400}, {171, 344, 92, 28},
                            {263, 344, 58, 28}, {171, 372, 75, 28}, {246, 372, 75, 28},
                            {330, 0, 168, 400}, {171, 25, 150, 319}, {498, 0, 177, 400}};
        // clang-format on
    }
    void keepsThePlacesThatFit()
    {
        QFETCH(QSize, outer);
        QFETCH(QSize, client);
        QFETCH(QList<QRect>, changed);
        const auto rules = computeMainLayout(outer.width(), outer.height()).rects();
        const auto inside
            = Lumavane::computeMainLayoutInside(outer.width(), outer.height(), client).rects();
        QList<QRect> differ;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            if (inside[i] != rules[i])
                differ.append(inside[i]);
        }
        QCOMPARE(differ, changed);
    }
};

QTEST_APPLESS_MAIN(TestMainLayout)
#include "test_mainlayout.moc"
