#include "gui/textadvance.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRawFont>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;

// The widths must not depend on the font the machine has: each case holds
// whatever the font does, and the bound is checked against the real advance.
class TextAdvanceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exactOrAtLeastTheAdvance_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("latin") << u"On block break"_s;
        QTest::newRow("cyrillic") << u"При Выключении Плагина"_s;
        QTest::newRow("chinese") << u"当玩家破坏方块时"_s;
        QTest::newRow("mixed") << u"PHP 脚本 (Main.php)"_s;
        QTest::newRow("empty") << QString();
    }
    void exactOrAtLeastTheAdvance()
    {
        QFETCH(QString, text);
        const QFont font = QApplication::font();
        const QRawFont primary = QRawFont::fromFont(font);
        bool inFont = primary.isValid();
        for (const char32_t c : text.toUcs4())
            inFont = inFont && primary.supportsCharacter(c);

        const TextAdvance advance = TextAdvances(font).of(text);
        const int real = QFontMetrics(font).horizontalAdvance(text);
        QCOMPARE(advance.exact, inFont);
        if (advance.exact)
            QCOMPARE(advance.width, real);
        else
            QVERIFY2(advance.width >= real,
                qPrintable(u"bound %1 < advance %2"_s.arg(advance.width).arg(real)));
    }
};

QTEST_MAIN(TextAdvanceTest)
#include "test_textadvance.moc"
