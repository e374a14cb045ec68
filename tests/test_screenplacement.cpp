#include "app/screenplacement.h"

#include <QTest>

using Lumavane::placeOnScreen;

class TestScreenPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeFrameLiesOnTheArea_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");

        const QRect start(450, 320, 689, 475);
        QTest::newRow("fits: stays") << start << QRect(0, 0, 1280, 800) << start;
        QTest::newRow("ends exactly at the edge")
            << QRect(591, 325, 689, 475) << QRect(0, 0, 1280, 800) << QRect(591, 325, 689, 475);
        QTest::newRow("below the bottom: up")
            << QRect(450, 320, 689, 500) << QRect(0, 0, 1280, 800) << QRect(450, 300, 689, 500);
        QTest::newRow("above a top panel: down")
            << QRect(450, 0, 689, 475) << QRect(0, 27, 1280, 773) << QRect(450, 27, 689, 475);
        QTest::newRow("past the right and the bottom")
            << start << QRect(0, 0, 800, 600) << QRect(111, 125, 689, 475);
        QTest::newRow("left of and above the area")
            << QRect(-50, -20, 689, 475) << QRect(0, 0, 1280, 800) << QRect(0, 0, 689, 475);
        QTest::newRow("a second screen to the right")
            << start << QRect(1280, 0, 1024, 768) << QRect(1280, 293, 689, 475);
        QTest::newRow("larger than the area: as large as it")
            << start << QRect(0, 24, 640, 456) << QRect(0, 24, 640, 456);
        QTest::newRow("wider only") << start << QRect(0, 0, 600, 900) << QRect(0, 320, 600, 475);
        QTest::newRow("no screen: stays") << start << QRect() << start;
    }
    void wholeFrameLiesOnTheArea()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(placeOnScreen(frame, available), placed);
        if (!available.isEmpty())
            QVERIFY(available.contains(placed));
    }

    // A remembered frame comes back only where it is wholly on a screen now.
    void rememberedFrameFitsTheScreens_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QList<QRect>>("screens"); // their available areas
        QTest::addColumn<bool>("fits");

        const QSize minimum(640, 400);
        const QList<QRect> one { QRect(0, 27, 1280, 773) };
        const QList<QRect> two { QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080) };
        QTest::newRow("on the screen") << QRect(100, 100, 900, 500) << one << true;
        QTest::newRow("the whole area") << QRect(0, 27, 1280, 773) << one << true;
        QTest::newRow("under a top panel") << QRect(100, 10, 900, 500) << one << false;
        QTest::newRow("past the right edge") << QRect(500, 100, 900, 500) << one << false;
        QTest::newRow("left of the screen") << QRect(-40, 100, 900, 500) << one << false;
        QTest::newRow("on a screen that is gone") << QRect(1400, 100, 900, 500) << one << false;
        QTest::newRow("on the second screen") << QRect(1400, 100, 900, 500) << two << true;
        QTest::newRow("across two screens") << QRect(1000, 100, 900, 500) << two << false;
        QTest::newRow("larger than the screen") << QRect(0, 27, 1300, 773) << one << false;
        QTest::newRow("smaller than the minimum")
            << QRect(100, 100, minimum.width() - 1, 500) << one << false;
        QTest::newRow("no frame") << QRect() << one << false;
        QTest::newRow("no screen") << QRect(100, 100, 900, 500) << QList<QRect>() << false;
    }
    void rememberedFrameFitsTheScreens()
    {
        QFETCH(QRect, frame);
        QFETCH(QList<QRect>, screens);
        QFETCH(bool, fits);
        QCOMPARE(Lumavane::fitsTheScreens(frame, screens, QSize(640, 400)), fits);
    }
};

QTEST_APPLESS_MAIN(TestScreenPlacement)
#include "test_screenplacement.moc"
