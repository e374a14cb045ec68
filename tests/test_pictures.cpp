// The pictures of the tree, the menu, the events and the actions, read from
// the program's resources as the PNG files they are.

#include "events/catalog.h"
#include "events/ui/eventimages.h"
#include "gui/imagelist.h"
#include "gui/picture.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <algorithm>

using namespace Lumavane;

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyListedPictureIsThere()
    {
        for (int i = 0; i < ImageList1Count; ++i)
            QVERIFY2(ImageList1(i).availableSizes().contains(QSize(16, 16)),
                qPrintable(QString::number(i)));
        for (int i = 0; i < EventImageCount; ++i)
            QVERIFY2(eventImage(i).availableSizes().contains(QSize(16, 16)),
                qPrintable(QString::number(i)));
        // The palette shows an action at 24 x 24, the action list at 16 x 16.
        for (int i = 0; i < LastActionId; ++i)
            QCOMPARE(
                actionImage(i).availableSizes(), QList<QSize>({ QSize(16, 16), QSize(24, 24) }));
        QCOMPARE(picture(u"copy").size(), QSize(16, 16));
    }

    void theWindowIconHasTheSmallSizesOfThePackagedOne()
    {
        QList<QSize> packaged;
        const QDir icons(QStringLiteral(LUMAVANE_TEST_DATA "/../../packaging/icons"));
        for (const QString &file : icons.entryList({ QStringLiteral("*.png") })) {
            const QImage image(icons.filePath(file));
            if (image.width() <= 64)
                packaged.append(image.size());
        }
        QCOMPARE(packaged.size(), 6);
        const QIcon icon = programIcon(programIconPictures());
        QList<QSize> sizes = icon.availableSizes();
        const auto byWidth = [](QSize a, QSize b) { return a.width() < b.width(); };
        std::sort(packaged.begin(), packaged.end(), byWidth);
        std::sort(sizes.begin(), sizes.end(), byWidth);
        QCOMPARE(sizes, packaged);
        // The very pictures the package installs.
        for (const QSize size : sizes)
            QCOMPARE(
                icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                QImage(icons.filePath(QStringLiteral("lumavane-%1.png").arg(size.width())))
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void anIndexOrNameWithoutPictureGivesNone()
    {
        QVERIFY(ImageList1(-1).isNull());
        QVERIFY(ImageList1(ImageList1Count).isNull());
        QVERIFY(eventImage(EventImageCount).isNull());
        QVERIFY(actionImage(-1).isNull());
        QVERIFY(actionImage(LastActionId).isNull());
        QVERIFY(picture(u"no-such-picture").isNull());
        QVERIFY(pictureIcon(u"no-such-picture").isNull());
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
