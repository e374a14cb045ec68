#include "events/actionvalues.h"

#include "events/catalog.h"
#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "testsupport.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

Q_DECLARE_METATYPE(Lumavane::ActionValueKind)

class TestActionValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { useEnglish(); }

    void kinds_data();
    void kinds();
    void wholeNumbers_data();
    void wholeNumbers();
    void permissionNames_data();
    void permissionNames();
    void messages_data();
    void messages();
    void firstMessageOfTheValues();
    void validWithoutInterfaceStrings();
    void requiredAndDefaultValues_data();
    void requiredAndDefaultValues();
};

void TestActionValues::kinds_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("value");
    QTest::addColumn<ActionValueKind>("kind");
    using K = ActionValueKind;
    QTest::newRow("message") << MessageActionId << 1 << K::Text;
    QTest::newRow("title") << TitleActionId << 1 << K::Text;
    QTest::newRow("subtitle") << TitleActionId << 2 << K::Text;
    QTest::newRow("text to look in") << TextConditionId << 1 << K::Text;
    QTest::newRow("text to find") << TextConditionId << 2 << K::Text;
    QTest::newRow("has a permission") << PermissionConditionId << 1 << K::Permission;
    QTest::newRow("lacks a permission") << NoPermissionConditionId << 1 << K::Permission;
    QTest::newRow("effect") << EffectActionId << 1 << K::Effect;
    QTest::newRow("seconds") << EffectActionId << 2 << K::Seconds;
    QTest::newRow("level") << EffectActionId << 3 << K::Level;
    QTest::newRow("beyond the effect's values") << EffectActionId << 4 << K::Text;
    QTest::newRow("no such action") << 99 << 1 << K::Text;
}

void TestActionValues::kinds()
{
    QFETCH(int, action);
    QFETCH(int, value);
    QFETCH(ActionValueKind, kind);
    QCOMPARE(actionValueKind(action, value), kind);
}

void TestActionValues::wholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("number"); // -1: refused
    QTest::newRow("lowest") << u"1"_s << 1 << MaxEffectSeconds << 1;
    QTest::newRow("highest") << u"1000000"_s << 1 << MaxEffectSeconds << MaxEffectSeconds;
    QTest::newRow("above") << u"1000001"_s << 1 << MaxEffectSeconds << -1;
    QTest::newRow("zero") << u"0"_s << 1 << MaxEffectSeconds << -1;
    QTest::newRow("leading zeros") << u"007"_s << 1 << MaxEffectLevel << 7;
    QTest::newRow("level 255") << u"255"_s << 1 << MaxEffectLevel << 255;
    QTest::newRow("level 256") << u"256"_s << 1 << MaxEffectLevel << -1;
    QTest::newRow("sign") << u"+5"_s << 1 << MaxEffectLevel << -1;
    QTest::newRow("negative") << u"-5"_s << -10 << 10 << -1;
    QTest::newRow("blank") << u" 5"_s << 1 << MaxEffectLevel << -1;
    QTest::newRow("unit") << u"5s"_s << 1 << MaxEffectLevel << -1;
    QTest::newRow("fraction") << u"1.5"_s << 1 << MaxEffectLevel << -1;
    QTest::newRow("Arabic-Indic digit") << u"\u0665"_s << 1 << MaxEffectLevel << -1;
    QTest::newRow("empty") << QString() << 1 << MaxEffectLevel << -1;
    QTest::newRow("ten digits") << u"0000000001"_s << 1 << MaxEffectLevel << -1;
    QTest::newRow("past an int") << u"99999999999"_s << 1 << MaxEffectSeconds << -1;
}

void TestActionValues::wholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, number);
    QCOMPARE(
        parseWholeNumber(text, low, high), number < 0 ? std::nullopt : std::optional<int>(number));
}

void TestActionValues::permissionNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("one part") << u"vip"_s << true;
    QTest::newRow("dotted") << u"spawn.build"_s << true;
    QTest::newRow("PocketMine's") << u"pocketmine.group.operator"_s << true;
    QTest::newRow("digits, _ and -") << u"My_Plugin-2.use.9"_s << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("leading dot") << u".vip"_s << false;
    QTest::newRow("trailing dot") << u"vip."_s << false;
    QTest::newRow("two dots") << u"a..b"_s << false;
    QTest::newRow("dot alone") << u"."_s << false;
    QTest::newRow("blank") << u"spawn build"_s << false;
    QTest::newRow("semicolon") << u"a;b"_s << false;
    QTest::newRow("star") << u"spawn.*"_s << false;
    QTest::newRow("Cyrillic") << u"\u043f\u0440\u0430\u0432\u043e"_s << false;
    QTest::newRow("line break") << u"a\nb"_s << false;
}

void TestActionValues::permissionNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(isPermissionName(name), valid);
    QCOMPARE(isActionValueValid(PermissionConditionId, 1, name), valid);
    QCOMPARE(actionValueMessage(NoPermissionConditionId, 1, name).isEmpty(), valid);
}

void TestActionValues::messages_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: the value will do
    QTest::newRow("any text") << TitleActionId << 1 << QString() << QString();
    QTest::newRow("an effect") << EffectActionId << 1 << u"jump_boost"_s << QString();
    QTest::newRow("an effect as the game shows it")
        << EffectActionId << 1 << u"Jump Boost"_s
        << u"PocketMine has no effect \"Jump Boost\": type its PocketMine name, such as speed or "
           u"jump_boost."_s;
    QTest::newRow("an effect PocketMine 5 lacks")
        << EffectActionId << 1 << u"slow_falling"_s
        << u"PocketMine has no effect \"slow_falling\": type its PocketMine name, such as speed or "
           u"jump_boost."_s;
    QTest::newRow("seconds") << EffectActionId << 2 << u"30"_s << QString();
    QTest::newRow("too many seconds")
        << EffectActionId << 2 << u"1000001"_s
        << u"The duration \"1000001\" is not valid: it must be a whole number of seconds from 1 "
           u"to 1000000."_s;
    // What is typed stays as it is, also where it looks like a placeholder.
    QTest::newRow("seconds that look like a placeholder")
        << EffectActionId << 2 << u"{limit}"_s
        << u"The duration \"{limit}\" is not valid: it must be a whole number of seconds from 1 "
           u"to 1000000."_s;
    QTest::newRow("level 0")
        << EffectActionId << 3 << u"0"_s
        << u"The level \"0\" is not valid: it must be a whole number from 1 to 255."_s;
    QTest::newRow("no permission")
        << PermissionConditionId << 1 << QString()
        << u"The permission \"\" is not valid: it must be a name of Latin letters, digits, _ and "
           u"-, its parts separated by dots, such as spawn.build."_s;
}

void TestActionValues::messages()
{
    QFETCH(int, action);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(actionValueMessage(action, value, text), message);
    QCOMPARE(isActionValueValid(action, value, text), message.isEmpty());
}

void TestActionValues::firstMessageOfTheValues()
{
    QCOMPARE(actionValuesMessage(EffectActionId, { u"speed"_s, u"30"_s, u"2"_s }), QString());
    QCOMPARE(actionValuesMessage(EffectActionId, { u"speed"_s, u"x"_s, u"0"_s }),
        actionValueMessage(EffectActionId, 2, u"x"_s));
    // A missing value is an empty one.
    QCOMPARE(actionValuesMessage(EffectActionId, { u"speed"_s }),
        actionValueMessage(EffectActionId, 2, QString()));
    QVERIFY(!areActionValuesValid(EffectActionId, { u"speed"_s }));
    QVERIFY(areActionValuesValid(CancelActionId, {}));
    QVERIFY(areActionValuesValid(TextConditionId, { QString(), QString() }));
}

// What a build takes does not hang on the interface strings a message needs.
void TestActionValues::validWithoutInterfaceStrings()
{
    LanguageStrings.fill(QString());
    QVERIFY(!isActionValueValid(EffectActionId, 1, u"bad_omen"_s));
    QVERIFY(!areActionValuesValid(EffectActionId, { u"speed"_s, u"0"_s, u"1"_s }));
    QVERIFY(areActionValuesValid(EffectActionId, { u"speed"_s, u"1"_s, u"1"_s }));
}

void TestActionValues::requiredAndDefaultValues_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("start"); // what a new action's input starts with
    QTest::newRow("message") << MessageActionId << 1 << true << QString();
    QTest::newRow("title") << TitleActionId << 1 << true << QString();
    QTest::newRow("subtitle") << TitleActionId << 2 << false << QString();
    QTest::newRow("text to look in") << TextConditionId << 1 << true << QString();
    QTest::newRow("text to find") << TextConditionId << 2 << true << QString();
    QTest::newRow("permission") << NoPermissionConditionId << 1 << true << QString();
    QTest::newRow("effect") << EffectActionId << 1 << true << u"speed"_s;
    QTest::newRow("seconds") << EffectActionId << 2 << true << u"30"_s;
    QTest::newRow("level") << EffectActionId << 3 << true << u"1"_s;
    QTest::newRow("beyond the effect's values") << EffectActionId << 4 << false << QString();
    QTest::newRow("before the first value") << PopupActionId << 0 << false << QString();
    QTest::newRow("an action without values") << CancelActionId << 1 << false << QString();
}

void TestActionValues::requiredAndDefaultValues()
{
    QFETCH(int, action);
    QFETCH(int, value);
    QFETCH(bool, required);
    QFETCH(QString, start);
    QCOMPARE(isActionValueRequired(action, value), required);
    QCOMPARE(defaultActionValue(action, value), start);
    if (!start.isEmpty())
        QVERIFY(isActionValueValid(action, value, start));
}

QTEST_APPLESS_MAIN(TestActionValues)
#include "test_actionvalues.moc"
