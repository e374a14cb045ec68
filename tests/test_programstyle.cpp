// The program's style: Qt's, with the extension arrow of menu bars and tool
// bars from the program's own picture.

#include "gui/picture.h"
#include "gui/programstyle.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QStyleOption>
#include <QTest>
#include <QTransform>

using namespace Lumavane;
using namespace Qt::StringLiterals;

namespace {

QImage arrow() { return readPng(u":/icons/more.png"_s); }

QImage shown(const QIcon &icon)
{
    return icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Whether any of Qt's image format plugins is mapped into this process.
bool imagePluginLoaded()
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

class TestProgramStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setStyle(new ProgramStyle); }

    // First: nothing else in this process has read a picture yet.
    void aMenuBarLoadsNoImagePlugin()
    {
        QVERIFY(!imagePluginLoaded());
        QMenuBar bar;
        bar.addMenu(u"File"_s);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY(!imagePluginLoaded());
    }

    void extensionArrowsAreTheProgramsPicture()
    {
        QVERIFY(!arrow().isNull());
        QStyle *style = QApplication::style();
        QCOMPARE(shown(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)),
            premultiplied(arrow()));
        QCOMPARE(shown(style->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton)),
            premultiplied(arrow().transformed(QTransform().rotate(90))));
        QStyleOption rightToLeft;
        rightToLeft.direction = Qt::RightToLeft;
        QCOMPARE(
            shown(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft)),
            premultiplied(arrow().mirrored(true, false)));
    }

    void otherPicturesAreQts()
    {
        QStyle *style = QApplication::style();
        const QIcon ours = style->standardIcon(QStyle::SP_ArrowUp);
        const QIcon qts
            = static_cast<QProxyStyle *>(style)->baseStyle()->standardIcon(QStyle::SP_ArrowUp);
        QCOMPARE(ours.availableSizes(), qts.availableSizes());
        QCOMPARE(shown(ours), shown(qts));
    }
};

QTEST_MAIN(TestProgramStyle)
#include "test_programstyle.moc"
