#include "i18n/placeholders.h"

#include "i18n/languagestrings.h"
#include "testsupport.h"

#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using TestSupport::setLanguageString;

class TestPlaceholders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setTextIntoVarInString_data();
    void setTextIntoVarInString();
    void setTextIntoVarInStringStopsGrowing();
    void languageTextStopsGrowing();
};

void TestPlaceholders::setTextIntoVarInString_data()
{
    QTest::addColumn<QString>("stro");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");

    QTest::newRow("msg3 default") << defaultLanguageString(u"msg3") << u"Имя Плагина"_s
                                  << u"Поле \"Имя Плагина\", не может быть пустым."_s;
    QTest::newRow("no placeholder")
        << u"Поле {Name} {nam} name"_s << u"x"_s << u"Поле {Name} {nam} name"_s;
    QTest::newRow("several occurrences") << u"{name}-{name}{name}"_s << u"ab"_s << u"ab-abab"_s;
    QTest::newRow("empty value") << u"a{name}b{name}"_s << QString() << u"ab"_s;
    QTest::newRow("new placeholder formed") << u"{{name}}"_s << u"name"_s << u"name"_s;
    QTest::newRow("nested twice") << u"{{{name}}}"_s << u"name"_s << u"name"_s;
    QTest::newRow("closed around a removed one") << u"{na{name}me}"_s << QString() << QString();
    QTest::newRow("value closing one on its left") << u"{n{name}"_s << u"ame}"_s << u"ame}"_s;
    QTest::newRow("path of a missing file")
        << u"file \"{name}\"."_s << u"/opt/Lumavane/bin/php/php"_s
        << u"file \"/opt/Lumavane/bin/php/php\"."_s;
    QTest::newRow("value holding the placeholder")
        << u"x{name}y{name}"_s << u"a{name}b"_s << u"xa{name}bya{name}b"_s;
    QTest::newRow("value that is the placeholder") << u"{name}"_s << u"{name}"_s << u"{name}"_s;
    // Copies of this value join into new placeholders without end when every pass
    // starts over; the placeholders made only of inserted text stay.
    QTest::newRow("value forming placeholders with itself")
        << u"{name}}"_s << u"}}{name{name"_s << u"}}{name}}{name{name"_s;
}

void TestPlaceholders::setTextIntoVarInString()
{
    QFETCH(QString, stro);
    QFETCH(QString, value);
    QFETCH(QString, result);

    QCOMPARE(Lumavane::setTextIntoVarInString(stro, u"name"_s, value), result);
}

void TestPlaceholders::setTextIntoVarInStringStopsGrowing()
{
    // Would be 10,000 x 1,000 characters.
    const QString stro = u"{name}"_s.repeated(10000);
    const QString value = u"x"_s.repeated(1000);
    const QString result = Lumavane::setTextIntoVarInString(stro, u"name"_s, value);
    // The first ones are replaced as long as the text fits, the rest stay.
    const qsizetype replaced = result.count(u'x') / 1000;
    QCOMPARE(result, value.repeated(replaced) + u"{name}"_s.repeated(10000 - replaced));
    QVERIFY(result.size() <= SubstitutionMaxLength);
    QVERIFY(result.size() + 1000 - 6 > SubstitutionMaxLength);
    // Replacements that do not grow the text go on.
    QCOMPARE(
        Lumavane::setTextIntoVarInString(stro + stro, u"name"_s, u"ab"_s), u"ab"_s.repeated(20000));
}

void TestPlaceholders::languageTextStopsGrowing()
{
    // A language file whose message would be 10,000 x 1,000 characters.
    QVERIFY(languageEntry(u"othr6"));
    const QString saved = languageString(u"othr6");
    const auto restore = qScopeGuard([&] { setLanguageString(u"othr6", saved); });
    setLanguageString(u"othr6", u"{name}{n}"_s.repeated(10000));
    const QString value = u"x"_s.repeated(1000);
    const QString result = languageText(u"othr6", { { u"name", value }, { u"n", u"-"_s } });
    // Filled in as long as the message fits, the rest stay; values that do
    // not grow it are filled in throughout.
    const qsizetype replaced = result.count(u'x') / 1000;
    QCOMPARE(result.count(u"{name}-"_s), 10000 - replaced);
    QCOMPARE(result.count(value + u"-"_s), replaced);
    QVERIFY(!result.contains(u"{n}"_s));
    QVERIFY(result.size() <= SubstitutionMaxLength);
    QVERIFY(result.size() + 1000 - 6 > SubstitutionMaxLength);
}

QTEST_APPLESS_MAIN(TestPlaceholders)
#include "test_placeholders.moc"
