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
};

QTEST_APPLESS_MAIN(TestMainLayout)
#include "test_mainlayout.moc"
