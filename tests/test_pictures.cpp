// The pictures of the tree, the menu, the events and the actions, read from
// the program's resources as the PNG files they are.

#include "eventeditorfixture.h"
#include "events/catalog.h"
#include "events/ui/eventimages.h"
#include "events/ui/eventpagewidths.h"
#include "gui/imagelist.h"
#include "gui/picture.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <algorithm>

using namespace Lumavane;
using EventEditorTest::allActionIds;
using namespace Qt::StringLiterals;

namespace {

// Pictures of a list drawn apart: no two of them alike.
void verifyAllDiffer(const QList<QIcon> &icons, QSize size)
{
    for (qsizetype i = 0; i < icons.size(); ++i) {
        for (qsizetype j = i + 1; j < icons.size(); ++j)
            QVERIFY2(icons[i].pixmap(size).toImage() != icons[j].pixmap(size).toImage(),
                qPrintable(u"%1 and %2"_s.arg(i).arg(j)));
    }
}

} // namespace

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
        for (const int id : allActionIds())
            QCOMPARE(actionImage(id - 1).availableSizes(),
                QList<QSize>({ QSize(16, 16), QSize(24, 24) }));
        QCOMPARE(picture(u"copy").size(), QSize(16, 16));
    }

    // Each event, each category of the chooser and each action has a
    // picture of its own; an event's row shows its own.
    void everyEventAndActionHasItsOwnPicture()
    {
        QList<QIcon> events;
        for (int i = 0; i < EventImageCount; ++i)
            events.append(eventImage(i));
        verifyAllDiffer(events, QSize(16, 16));
        QList<int> rows;
        for (int n = 1; n <= 15; ++n) {
            const int image = getImageIdFromId(u"ev_%1"_s.arg(n));
            QVERIFY2(!rows.contains(image), qPrintable(QString::number(n)));
            rows.append(image);
        }
        QList<QIcon> actions;
        for (const int id : allActionIds())
            actions.append(actionImage(id - 1));
        verifyAllDiffer(actions, QSize(16, 16));
        verifyAllDiffer(actions, QSize(24, 24));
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
        QVERIFY(actionImage(allActionIds().last()).isNull());
        QVERIFY(picture(u"no-such-picture").isNull());
        QVERIFY(pictureIcon(u"no-such-picture").isNull());
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
