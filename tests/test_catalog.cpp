#include "events/catalog.h"

#include "i18n/languagestrings.h"
#include "testsupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

namespace {

// Spelled out here rather than through writeArgumentField, so the test
// pins the encoding itself.
QString field(const QString &value) { return u"\u2063:["_s + value + u"]\u2063"_s; }

} // namespace

class TestCatalog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { GetStringsLanguage(); }

    void events_data();
    void events();
    void eventCategories();
    void placeholders_data();
    void placeholders();
    void actionsAllowed_data();
    void actionsAllowed();
    void roundTripInOtherLanguage();
    void duplicateNames_data();
    void duplicateNames();
    void eventNumber_data();
    void eventNumber();
    void getActionId_data();
    void getActionId();
    void getActionName();
    void actions_data();
    void actions();
    void ArgumentsCount_data();
    void ArgumentsCount();
    void getArgumentValue_data();
    void getArgumentValue();
    void writtenField();
    void argumentString_data();
    void argumentString();
    void readableActionLine_data();
    void readableActionLine();
};

void TestCatalog::events_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("image");
    QTest::newRow("enable") << u"ev_1"_s << u"При Включении Плагина"_s << u"onEnable"_s << 1;
    QTest::newRow("load") << u"ev_2"_s << u"При Загрузке Плагина"_s << u"onLoad"_s << 3;
    QTest::newRow("disable") << u"ev_3"_s << u"При Выключении Плагина"_s << u"onDisable"_s << 2;
    QTest::newRow("join") << u"ev_4"_s << u"При Входе Игрока"_s << u"onPlayerJoin"_s << 5;
    QTest::newRow("quit") << u"ev_5"_s << u"При Выходе Игрока"_s << u"onPlayerQuit"_s << 6;
    QTest::newRow("chat") << u"ev_6"_s << u"При Сообщении Игрока в Чат"_s << u"onPlayerChat"_s << 7;
    QTest::newRow("death") << u"ev_7"_s << u"При Смерти Игрока"_s << u"onPlayerDeath"_s << 8;
    QTest::newRow("respawn") << u"ev_8"_s << u"При Возрождении Игрока"_s << u"onPlayerRespawn"_s
                             << 9;
    // Commands share one method; timers are closures, no method of their own.
    QTest::newRow("command") << u"ev_9"_s << u"При Использовании Команды"_s << u"onCommand"_s << 11;
    QTest::newRow("timer") << u"ev_10"_s << u"Каждые N Секунд"_s << QString() << 12;
    QTest::newRow("ev_0") << u"ev_0"_s << QString() << QString() << 0;
    QTest::newRow("ev_11") << u"ev_11"_s << QString() << QString() << 0;
    QTest::newRow("upper case") << u"EV_1"_s << QString() << QString() << 0;
    QTest::newRow("trailing blank") << u"ev_1 "_s << QString() << QString() << 0;
    QTest::newRow("empty") << QString() << QString() << QString() << 0;
}

void TestCatalog::events()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, function);
    QFETCH(int, image);

    QCOMPARE(getEventFromId(id), name);
    QCOMPARE(getFunctionNameFromId(id), function);
    QCOMPARE(getImageIdFromId(id), image);
    if (!name.isEmpty())
        QCOMPARE(getEventId(name), id);
}

void TestCatalog::eventCategories()
{
    QCOMPARE(eventIdsOf(EventCategory::Plugin), (QStringList { u"ev_1"_s, u"ev_2"_s, u"ev_3"_s }));
    const QStringList player = { u"ev_4"_s, u"ev_5"_s, u"ev_6"_s, u"ev_7"_s, u"ev_8"_s };
    QCOMPARE(eventIdsOf(EventCategory::Player), player);
    const QStringList classes = { u"PlayerJoinEvent"_s, u"PlayerQuitEvent"_s, u"PlayerChatEvent"_s,
        u"PlayerDeathEvent"_s, u"PlayerRespawnEvent"_s };
    for (qsizetype i = 0; i < player.size(); ++i) {
        QVERIFY(isPlayerEvent(player[i]));
        QCOMPARE(eventClassFromId(player[i]), u"pocketmine\\event\\player\\"_s + classes[i]);
    }
    for (const QString &id :
        { u"ev_1"_s, u"ev_2"_s, u"ev_3"_s, u"ev_9"_s, u"ev_10"_s, QString() }) {
        QVERIFY(!isPlayerEvent(id));
        QCOMPARE(eventClassFromId(id), QString());
    }
    QCOMPARE(eventIdsOf(EventCategory::Server), (QStringList { u"ev_9"_s, u"ev_10"_s }));
    QVERIFY(isCommandEvent(u"ev_9"_s) && !isTimerEvent(u"ev_9"_s));
    QVERIFY(isTimerEvent(u"ev_10"_s) && !isCommandEvent(u"ev_10"_s));
    for (const QString &id : { u"ev_9"_s, u"ev_10"_s })
        QVERIFY(isServerEvent(id) && isKnownEvent(id));
    for (const QString &id : { u"ev_1"_s, u"ev_4"_s, u"ev_11"_s, u"ev_09"_s, QString() }) {
        QVERIFY(!isServerEvent(id));
        QVERIFY(!isCommandEvent(id) && !isTimerEvent(id));
    }
    QVERIFY(isKnownEvent(u"ev_1"_s) && isKnownEvent(u"ev_8"_s));
    QVERIFY(!isKnownEvent(u"ev_11"_s) && !isKnownEvent(u"ev_0"_s) && !isKnownEvent(QString()));
}

void TestCatalog::placeholders_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("placeholders");
    QTest::newRow("plugin event") << u"ev_1"_s << QStringList();
    QTest::newRow("join") << u"ev_4"_s << QStringList { u"{player}"_s };
    QTest::newRow("chat") << u"ev_6"_s << QStringList { u"{player}"_s, u"{message}"_s };
    QTest::newRow("respawn") << u"ev_8"_s << QStringList { u"{player}"_s };
    QTest::newRow("command") << u"ev_9"_s
                             << QStringList { u"{sender}"_s, u"{args}"_s, u"{1}"_s, u"{2}"_s,
                                    u"{3}"_s, u"{4}"_s, u"{5}"_s, u"{6}"_s, u"{7}"_s, u"{8}"_s,
                                    u"{9}"_s };
    QTest::newRow("timer") << u"ev_10"_s << QStringList();
    QTest::newRow("unknown") << u"ev_11"_s << QStringList();
}

void TestCatalog::placeholders()
{
    QFETCH(QString, id);
    QFETCH(QStringList, placeholders);
    QCOMPARE(eventPlaceholders(id), placeholders);
}

void TestCatalog::actionsAllowed_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QList<int>>("allowed"); // of the actions 0 to 7
    const QList<int> noPlayer = { MessageActionId, BroadcastActionId, CommandActionId };
    QTest::newRow("enable") << u"ev_1"_s << noPlayer;
    QTest::newRow("disable") << u"ev_3"_s << noPlayer;
    QTest::newRow("timer") << u"ev_10"_s << noPlayer;
    QTest::newRow("join") << u"ev_4"_s << QList<int> { 1, 2, 3, 4, 5 };
    QTest::newRow("chat") << u"ev_6"_s << QList<int> { 1, 2, 3, 4, 5 };
    QTest::newRow("command") << u"ev_9"_s << QList<int> { 1, 2, 3, 4, 5, 6 };
    QTest::newRow("unknown") << u"ev_11"_s << QList<int>();
}

void TestCatalog::actionsAllowed()
{
    QFETCH(QString, id);
    QFETCH(QList<int>, allowed);
    for (int action = 0; action <= 7; ++action)
        QVERIFY2(isActionAllowed(id, action) == allowed.contains(action),
            qPrintable(QString::number(action)));
}

void TestCatalog::roundTripInOtherLanguage()
{
    setLanguageString(u"evnt1", u"On Plugin Enable"_s);
    setLanguageString(u"evnt2", u"On Plugin Load"_s);
    setLanguageString(u"evnt3", u"On Plugin Disable"_s);

    for (const QString &id : { u"ev_1"_s, u"ev_2"_s, u"ev_3"_s })
        QCOMPARE(getEventId(getEventFromId(id)), id);
    QCOMPARE(getEventFromId(u"ev_2"_s), u"On Plugin Load"_s);
    // The names follow the current language only.
    QCOMPARE(getEventId(u"При Загрузке Плагина"_s), QString());
    QCOMPARE(getEventId(u"on plugin load"_s), QString());
    QCOMPARE(getEventId(QString()), QString());
}

void TestCatalog::duplicateNames_data()
{
    QTest::addColumn<QStringList>("names"); // evnt1, evnt2, evnt3
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::newRow("second and third")
        << QStringList { u"A"_s, u"B"_s, u"B"_s } << u"B"_s << u"ev_2"_s;
    QTest::newRow("first and third")
        << QStringList { u"A"_s, u"B"_s, u"A"_s } << u"A"_s << u"ev_1"_s;
    QTest::newRow("all three") << QStringList { u"A"_s, u"A"_s, u"A"_s } << u"A"_s << u"ev_1"_s;
}

void TestCatalog::duplicateNames()
{
    QFETCH(QStringList, names);
    QFETCH(QString, name);
    QFETCH(QString, id);
    setLanguageString(u"evnt1", names[0]);
    setLanguageString(u"evnt2", names[1]);
    setLanguageString(u"evnt3", names[2]);
    QCOMPARE(getEventId(name), id);
}

void TestCatalog::eventNumber_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("number"); // -1: no number, an error instead
    QTest::newRow("ev_1") << u"ev_1"_s << 1;
    QTest::newRow("ev_2") << u"ev_2"_s << 2;
    QTest::newRow("ev_3") << u"ev_3"_s << 3;
    QTest::newRow("lowest slot") << u"ev_0"_s << 0;
    QTest::newRow("highest slot") << u"ev_100"_s << 100;
    QTest::newRow("empty id") << u""_s << -1;
    QTest::newRow("prefix only") << u"ev_"_s << -1;
    QTest::newRow("letter") << u"ev_x"_s << -1;
    QTest::newRow("trailing letter") << u"ev_1x"_s << -1;
    QTest::newRow("blank") << u"ev_ 1"_s << -1;
    QTest::newRow("beyond the slots") << u"ev_101"_s << -1;
    QTest::newRow("negative") << u"ev_-1"_s << -1;
    QTest::newRow("too large for int") << u"ev_99999999999"_s << -1;
}

void TestCatalog::eventNumber()
{
    QFETCH(QString, id);
    QFETCH(int, number);

    QString error;
    const std::optional<int> result = Lumavane::eventNumber(id, &error);
    if (number >= 0) {
        QCOMPARE(result, std::optional<int>(number));
        QVERIFY(error.isEmpty());
    } else {
        QVERIFY(!result);
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(u'"' + id + u'"'), qPrintable(error));
    }
    // Without a place for the error text it still answers.
    QCOMPARE(Lumavane::eventNumber(id), result);
}

void TestCatalog::getActionId_data()
{
    QTest::addColumn<QString>("fnct1"); // empty: the default
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("id");

    const QString name = u"Вывести сообщение в консоль"_s;
    QTest::newRow("message") << QString() << name + field(u"Hello"_s) << 1;
    QTest::newRow("empty message") << QString() << name + field(QString()) << 1;
    QTest::newRow("message with markers") << QString() << name + field(u"a]b :[c"_s) << 1;
    QTest::newRow("name alone") << QString() << name << 1;
    QTest::newRow("name and text") << QString() << name + u" and more"_s << 1;
    QTest::newRow("shorter line") << QString() << name.left(5) << 0;
    QTest::newRow("empty line") << QString() << QString() << 0;
    QTest::newRow("other case") << QString() << name.toUpper() + field(u"Hello"_s) << 0;
    QTest::newRow("field first") << QString() << field(u"Hello"_s) + name << 0;
    QTest::newRow("other language")
        << u"Print a message"_s << u"Print a message"_s + field(u"Hi"_s) << 1;
    QTest::newRow("default name in other language")
        << u"Print a message"_s << name + field(u"Hi"_s) << 0;
    QTest::newRow("message to the player")
        << QString() << u"Отправить сообщение игроку"_s + field(u"Hi"_s) << 2;
    QTest::newRow("broadcast") << QString() << u"Отправить сообщение всем"_s + field(u"Hi"_s) << 3;
    QTest::newRow("kick") << QString() << u"Кикнуть игрока"_s + field(u"Bye"_s) << 4;
    QTest::newRow("command") << QString() << u"Выполнить команду сервера"_s + field(u"say"_s) << 5;
    QTest::newRow("reply") << QString() << u"Ответить использовавшему команду"_s + field(u"Hi"_s)
                           << 6;
    // A name that begins another does not take the other's lines.
    QTest::newRow("longer name that begins with fnct1")
        << u"Отправить сообщение"_s << u"Отправить сообщение игроку"_s + field(u"Hi"_s) << 2;
    QTest::newRow("fnct1 that begins a longer name")
        << u"Отправить сообщение"_s << u"Отправить сообщение"_s + field(u"Hi"_s) << 1;
}

void TestCatalog::getActionId()
{
    QFETCH(QString, fnct1);
    QFETCH(QString, line);
    QFETCH(int, id);
    if (!fnct1.isEmpty())
        setLanguageString(u"fnct1", fnct1);
    QCOMPARE(Lumavane::getActionId(line), id);
}

void TestCatalog::getActionName()
{
    QCOMPARE(Lumavane::getActionName(1), u"Вывести сообщение в консоль"_s);
    for (const int id : { 0, 7, -1 })
        QCOMPARE(Lumavane::getActionName(id), QString());

    setLanguageString(u"fnct1", u"Print a message"_s);
    QCOMPARE(Lumavane::getActionName(MessageActionId), u"Print a message"_s);
}

void TestCatalog::actions_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("valueCaption");
    QTest::addColumn<bool>("needsPlayer");
    QTest::addColumn<bool>("playersTab");
    QTest::newRow("message") << 1 << u"Вывести сообщение в консоль"_s << u"Сообщение"_s << false
                             << false;
    QTest::newRow("to the player")
        << 2 << u"Отправить сообщение игроку"_s << u"Сообщение"_s << true << true;
    QTest::newRow("broadcast") << 3 << u"Отправить сообщение всем"_s << u"Сообщение"_s << false
                               << true;
    QTest::newRow("kick") << 4 << u"Кикнуть игрока"_s << u"Причина"_s << true << true;
    QTest::newRow("command") << 5 << u"Выполнить команду сервера"_s << u"Команда"_s << false
                             << true;
    // Answers whoever used the command, player or console alike.
    QTest::newRow("reply") << 6 << u"Ответить использовавшему команду"_s << u"Сообщение"_s << false
                           << false;
    QTest::newRow("none") << 0 << QString() << QString() << false << false;
    QTest::newRow("beyond") << 7 << QString() << QString() << false << false;
}

void TestCatalog::actions()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, valueCaption);
    QFETCH(bool, needsPlayer);
    QFETCH(bool, playersTab);
    QCOMPARE(Lumavane::getActionName(id), name);
    QCOMPARE(actionValueCaption(id), valueCaption);
    QCOMPARE(actionNeedsPlayer(id), needsPlayer);
    QCOMPARE(isPlayersTabAction(id), playersTab);
    if (!name.isEmpty()) {
        QCOMPARE(actionIdFromName(name), id);
        QCOMPARE(Lumavane::getActionId(name + writeArgumentField(u"x"_s)), id);
        // The whole name, not a beginning of it.
        QCOMPARE(actionIdFromName(name + u" "_s), 0);
        QCOMPARE(actionIdFromName(name.chopped(1)), 0);
    }
}

void TestCatalog::ArgumentsCount_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one field") << field(u"a"_s) << 1;
    QTest::newRow("two fields") << field(u"a"_s) + field(u"b"_s) << 2;
    QTest::newRow("three separators") << u"\u2063x\u2063y\u2063"_s << 1;
    QTest::newRow("one separator") << u"\u2063"_s << 0;
    QTest::newRow("action line") << u"Вывести сообщение в консоль"_s + field(u"Hi"_s) << 1;
    QTest::newRow("no separator") << u":[a]"_s << 0;
}

void TestCatalog::ArgumentsCount()
{
    QFETCH(QString, arguments);
    QFETCH(int, count);
    QCOMPARE(Lumavane::ArgumentsCount(arguments), count);
}

void TestCatalog::getArgumentValue_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("Id");
    QTest::addColumn<QString>("value");

    const QString line = u"Вывести сообщение в консоль"_s + field(u"Hello"_s);
    QTest::newRow("line, first") << line << 1 << u"Hello"_s;
    QTest::newRow("line, beyond the count") << line << 2 << u"Hello"_s;
    QTest::newRow("line, zero") << line << 0 << QString();
    QTest::newRow("line, negative") << line << -1 << QString();

    const QString two = field(u"a"_s) + field(u"b"_s);
    QTest::newRow("two, first") << two << 1 << u"a"_s;
    QTest::newRow("two, second") << two << 2 << u"b"_s;
    QTest::newRow("two, third") << two << 3 << u"b"_s;

    QTest::newRow("empty value") << field(QString()) << 1 << QString();
    QTest::newRow("empty value, then b") << field(QString()) + field(u"b"_s) << 2 << u"b"_s;
    for (const int id : { 0, 1, 2 })
        QTest::addRow("empty arguments, %d", id) << QString() << id << QString();

    QTest::newRow("bracket inside") << field(u"a]b"_s) << 1 << u"a]b"_s;
    QTest::newRow("opening text inside") << field(u"x:[y"_s) << 1 << u"x:[y"_s;
    QTest::newRow("closing marker inside") << field(u"a]\u2063b"_s) << 1 << u"a"_s;

    // An opening marker without a closing one gives nothing for its place.
    QTest::newRow("unclosed") << u"\u2063:[abc"_s << 1 << QString();
    QTest::newRow("unclosed after a value") << field(u"a"_s) + u"\u2063:[b"_s << 2 << QString();
    QTest::newRow("unclosed twice") << u"\u2063:[\u2063:[\u2063:[b"_s << 2 << QString();
    // A value runs to the first closing marker, even one of a later field.
    QTest::newRow("unclosed, then a field")
        << u"\u2063:[x"_s + field(u"b"_s) << 2 << u"x\u2063:[b"_s;
    QTest::newRow("separator without text") << u"\u2063:["_s << 1 << QString();
    QTest::newRow("text without markers") << u"Hello"_s << 1 << QString();
    QTest::newRow("text before the field") << u"junk]\u2063"_s + field(u"v"_s) << 1 << u"v"_s;
}

void TestCatalog::getArgumentValue()
{
    QFETCH(QString, arguments);
    QFETCH(int, Id);
    QFETCH(QString, value);
    QCOMPARE(Lumavane::getArgumentValue(arguments, Id), value);
}

void TestCatalog::writtenField()
{
    const QString name = Lumavane::getActionName(MessageActionId);
    const QString line = name + writeArgumentField(u"Hello"_s);
    QCOMPARE(line, name + u"\u2063:[Hello]\u2063"_s);
    QCOMPARE(Lumavane::getActionId(line), MessageActionId);
    QCOMPARE(Lumavane::ArgumentsCount(line), 1);
    QCOMPARE(Lumavane::getArgumentValue(line, 1), u"Hello"_s);
    QCOMPARE(writeArgumentField(QString()), u"\u2063:[]\u2063"_s);
}

void TestCatalog::argumentString_data()
{
    QTest::addColumn<QString>("name"); // fnct1
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("arguments");
    const QString name = u"Вывести сообщение в консоль"_s;
    QTest::newRow("action line") << name << name + field(u"Hi"_s) << field(u"Hi"_s);
    QTest::newRow("two fields") << name << name + field(u"a"_s) + field(u"b"_s)
                                << field(u"a"_s) + field(u"b"_s);
    QTest::newRow("name only") << name << name << QString();
    QTest::newRow("arguments without separator") << name << name + u"plain"_s << u"plain"_s;
    QTest::newRow("empty") << name << QString() << QString();
    QTest::newRow("no action's name") << name << field(u"x"_s) << field(u"x"_s);
    QTest::newRow("separator in the name")
        << u"Print\u2063x"_s << u"Print\u2063x"_s + field(u"Hello"_s) << field(u"Hello"_s);
    QTest::newRow("field in the name")
        << u"Say\u2063:[it]\u2063"_s << u"Say\u2063:[it]\u2063"_s + field(u"Hello"_s)
        << field(u"Hello"_s);
    QTest::newRow("empty name") << QString() << field(u"x"_s) << field(u"x"_s);
}

void TestCatalog::argumentString()
{
    QFETCH(QString, name);
    QFETCH(QString, line);
    QFETCH(QString, arguments);
    setLanguageString(u"fnct1", name);
    QCOMPARE(Lumavane::argumentString(line), arguments);
}

void TestCatalog::readableActionLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    const QString name = u"Вывести сообщение в консоль"_s;
    QTest::newRow("message first") << name + field(u"§cHi"_s) << u"§cHi\n"_s + name;
    QTest::newRow("first of two values") << name + field(u"a"_s) + field(u"b"_s) << u"a\n"_s + name;
    QTest::newRow("empty message") << name + field(QString()) << u"\n"_s + name;
    QTest::newRow("no values") << name << name;
    QTest::newRow("no known action") << u"Other"_s + field(u"x"_s) << u"Other"_s + field(u"x"_s);
}

void TestCatalog::readableActionLine()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(Lumavane::readableActionLine(line), shown);
}

QTEST_APPLESS_MAIN(TestCatalog)
#include "test_catalog.moc"
