#include "app/mainlayout.h"

#include <QList>
#include <QTest>

using Lumavane::computeMainLayout;
using Lumavane::MainLayout;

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
        QTest::newRow("minimum, no window manager") << 22 << 0 << 0;
        QTest::newRow("minimum, with title bar") << 60 << 0 << 0;
        QTest::newRow("larger") << 60 << 200 << 100;
    }
    void minimumSizeKeepsControlsApart()
    {
        QFETCH(int, chrome);
        QFETCH(int, extraWidth);
        QFETCH(int, extraHeight);
        const QSize minimum = Lumavane::minimumMainWindowSize(chrome);
        QVERIFY(minimum.width() <= 689 && minimum.height() <= 475); // the start size fits
        const MainLayout l
            = computeMainLayout(minimum.width() + extraWidth, minimum.height() + extraHeight);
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

        const MainLayout tiny = computeMainLayout(300, 200);
        QVERIFY(tiny.sPageControl1.intersects(tiny.sListView2));
    }

    // Whatever the frame, title bar and menu bar take from the outer size,
    // every control lies inside the client area, from the minimum size up.
    void staysInsideTheClientArea_data()
    {
        QTest::addColumn<int>("chromeWidth");
        QTest::addColumn<int>("chromeHeight");
        QTest::addColumn<int>("extraWidth");
        QTest::addColumn<int>("extraHeight");
        QTest::newRow("menu bar only, minimum") << 0 << 22 << 0 << 0;
        QTest::newRow("menu bar only, start size") << 0 << 22 << 48 << 252;
        QTest::newRow("thin frame, minimum") << 4 << 50 << 0 << 0;
        QTest::newRow("tall title bar, minimum") << 8 << 90 << 0 << 0;
        QTest::newRow("tall title bar, large") << 8 << 90 << 700 << 500;
        QTest::newRow("frame wider than the allowance") << 30 << 60 << 200 << 100;
    }
    void staysInsideTheClientArea()
    {
        QFETCH(int, chromeWidth);
        QFETCH(int, chromeHeight);
        QFETCH(int, extraWidth);
        QFETCH(int, extraHeight);
        const QSize minimum = Lumavane::minimumMainWindowSize(chromeHeight);
        const int W = minimum.width() + extraWidth;
        const int H = minimum.height() + extraHeight;
        const QSize client(W - chromeWidth, H - chromeHeight);
        const MainLayout l = Lumavane::computeMainLayoutInside(W, H, client);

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
