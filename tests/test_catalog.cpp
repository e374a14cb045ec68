#include "events/catalog.h"

#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "project/pluginsettings.h"
#include "project/projectdocument.h"
#include "testsupport.h"

#include <QTest>

#include <memory>
#include <utility>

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
    // The Russian defaults, whatever a test loaded before.
    void init()
    {
        LanguageFile.reset();
        GetStringsLanguage();
    }

    void events_data();
    void events();
    void eventCategories();
    void cancellableEvents();
    void placeholders_data();
    void placeholders();
    void actionsAllowed_data();
    void actionsAllowed();
    void refusalMessages_data();
    void refusalMessages();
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
    void paletteTabs();
    void actionValuesRoundTrip_data();
    void actionValuesRoundTrip();
    void actionValuesOfOtherArguments();
    void ArgumentsCount_data();
    void ArgumentsCount();
    void getArgumentValue_data();
    void getArgumentValue();
    void writtenField();
    void argumentString_data();
    void argumentString();
    void readableActionLine_data();
    void readableActionLine();
    void listenerExamplesAreWhatTheDocumentMakes_data();
    void listenerExamplesAreWhatTheDocumentMakes();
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
    QTest::newRow("block break") << u"ev_11"_s << u"При Разрушении Блока"_s << u"onBlockBreak"_s
                                 << 14;
    QTest::newRow("block place") << u"ev_12"_s << u"При Установке Блока"_s << u"onBlockPlace"_s
                                 << 15;
    QTest::newRow("hurt") << u"ev_13"_s << u"При Уроне Игроку"_s << u"onPlayerHurt"_s << 17;
    QTest::newRow("drop") << u"ev_14"_s << u"При Выбрасывании Предмета"_s << u"onPlayerDropItem"_s
                          << 19;
    QTest::newRow("craft") << u"ev_15"_s << u"При Создании Предмета"_s << u"onCraftItem"_s << 20;
    QTest::newRow("ev_0") << u"ev_0"_s << QString() << QString() << 0;
    QTest::newRow("ev_16") << u"ev_16"_s << QString() << QString() << 0;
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
    QCOMPARE(eventIdsOf(EventCategory::Block), (QStringList { u"ev_11"_s, u"ev_12"_s }));
    QCOMPARE(eventIdsOf(EventCategory::Entity), QStringList { u"ev_13"_s });
    QCOMPARE(eventIdsOf(EventCategory::Inventory), (QStringList { u"ev_14"_s, u"ev_15"_s }));
    // Every event with a player is a handler of PocketMine's event class.
    const QList<std::pair<QString, QString>> classes = {
        { u"ev_4"_s, u"player\\PlayerJoinEvent"_s },
        { u"ev_5"_s, u"player\\PlayerQuitEvent"_s },
        { u"ev_6"_s, u"player\\PlayerChatEvent"_s },
        { u"ev_7"_s, u"player\\PlayerDeathEvent"_s },
        { u"ev_8"_s, u"player\\PlayerRespawnEvent"_s },
        { u"ev_11"_s, u"block\\BlockBreakEvent"_s },
        { u"ev_12"_s, u"block\\BlockPlaceEvent"_s },
        { u"ev_13"_s, u"entity\\EntityDamageEvent"_s },
        { u"ev_14"_s, u"player\\PlayerDropItemEvent"_s },
        { u"ev_15"_s, u"inventory\\CraftItemEvent"_s },
    };
    for (const auto &[id, eventClass] : classes) {
        QVERIFY(isPlayerEvent(id));
        QCOMPARE(eventClassFromId(id), u"pocketmine\\event\\"_s + eventClass);
    }
    for (const QString &id :
        { u"ev_1"_s, u"ev_2"_s, u"ev_3"_s, u"ev_9"_s, u"ev_10"_s, u"ev_16"_s, QString() }) {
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
    QVERIFY(isKnownEvent(u"ev_1"_s) && isKnownEvent(u"ev_8"_s) && isKnownEvent(u"ev_15"_s));
    QVERIFY(!isKnownEvent(u"ev_16"_s) && !isKnownEvent(u"ev_0"_s) && !isKnownEvent(QString()));
}

// PocketMine's events whose class is Cancellable; a plugin's own command is
// no event of the server's, and the join, quit, death and respawn events
// cannot be cancelled.
void TestCatalog::cancellableEvents()
{
    QStringList cancellable;
    for (int n = 0; n <= 16; ++n) {
        const QString id = u"ev_"_s + QString::number(n);
        if (isCancellableEvent(id))
            cancellable.append(id);
    }
    QCOMPARE(cancellable,
        (QStringList { u"ev_6"_s, u"ev_11"_s, u"ev_12"_s, u"ev_13"_s, u"ev_14"_s, u"ev_15"_s }));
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
    QTest::newRow("block break") << u"ev_11"_s << QStringList { u"{player}"_s, u"{block}"_s };
    QTest::newRow("block place") << u"ev_12"_s << QStringList { u"{player}"_s, u"{block}"_s };
    QTest::newRow("hurt") << u"ev_13"_s << QStringList { u"{player}"_s, u"{damage}"_s };
    QTest::newRow("drop") << u"ev_14"_s << QStringList { u"{player}"_s, u"{item}"_s };
    QTest::newRow("craft") << u"ev_15"_s << QStringList { u"{player}"_s };
    QTest::newRow("unknown") << u"ev_16"_s << QStringList();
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
    QTest::addColumn<QList<int>>("allowed"); // of the actions 0 to 15
    const QList<int> noPlayer
        = { MessageActionId, BroadcastActionId, CommandActionId, TextConditionId };
    // Everything but the reply; cancelling where PocketMine lets a plugin.
    const QList<int> player = { 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14 };
    const QList<int> cancellable = player + QList<int> { CancelActionId };
    QTest::newRow("enable") << u"ev_1"_s << noPlayer;
    QTest::newRow("disable") << u"ev_3"_s << noPlayer;
    QTest::newRow("timer") << u"ev_10"_s << noPlayer;
    QTest::newRow("join") << u"ev_4"_s << player;
    QTest::newRow("death") << u"ev_7"_s << player;
    QTest::newRow("chat") << u"ev_6"_s << cancellable;
    for (const char *id : { "ev_11", "ev_12", "ev_13", "ev_14", "ev_15" })
        QTest::newRow(id) << QString::fromLatin1(id) << cancellable;
    // A command is no event PocketMine lets a plugin cancel.
    QTest::newRow("command") << u"ev_9"_s
                             << QList<int> { 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14 };
    QTest::newRow("unknown") << u"ev_16"_s << QList<int>();
}

void TestCatalog::actionsAllowed()
{
    QFETCH(QString, id);
    QFETCH(QList<int>, allowed);
    for (int action = 0; action <= 15; ++action) {
        QVERIFY2(isActionAllowed(id, action) == allowed.contains(action),
            qPrintable(QString::number(action)));
        QVERIFY2(actionRefusalMessage(id, action).isEmpty()
                == (allowed.contains(action) || Lumavane::getActionName(action).isEmpty()),
            qPrintable(QString::number(action)));
    }
}

// Each names the action and the event, and says why.
void TestCatalog::refusalMessages_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("eventName");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancel in the join event")
        << u"ev_4"_s << CancelActionId << QString()
        << u"The event \"On player join\" cannot be cancelled: PocketMine lets plugins cancel only "
           u"the events \"On player chat\", \"On block break\", \"On block place\", \"On player "
           u"hurt\", \"On item drop\", \"On item craft\"."_s;
    QTest::newRow("cancel in a command")
        << u"ev_9"_s << CancelActionId << u"/rules"_s
        << u"The event \"/rules\" cannot be cancelled: PocketMine lets plugins cancel only the "
           u"events \"On player chat\", \"On block break\", \"On block place\", \"On player "
           u"hurt\", \"On item drop\", \"On item craft\"."_s;
    QTest::newRow("a title in a timer")
        << u"ev_10"_s << TitleActionId << u"Every 60 s"_s
        << u"The action \"Show the player a title\" works only in events with a player and in "
           u"commands; the event \"Every 60 s\" has no player."_s;
    QTest::newRow("a permission in the load event")
        << u"ev_2"_s << PermissionConditionId << QString()
        << u"The action \"Continue only if the player has a permission\" works only in events "
           u"with a player and in commands; the event \"On plugin load\" has no player."_s;
    QTest::newRow("a reply in the hurt event")
        << u"ev_13"_s << ReplyActionId << QString()
        << u"The action \"Reply to the one who used the command\" cannot be in the event \"On "
           u"player hurt\": timed events have no player, and only a command has someone to reply "
           u"to."_s;
    QTest::newRow("an unknown event")
        << u"ev_16"_s << CancelActionId << QString()
        << u"The event \"ev_16\" is not a known plugin event and is left out of the plugin."_s;
}

void TestCatalog::refusalMessages()
{
    QFETCH(QString, event);
    QFETCH(int, action);
    QFETCH(QString, eventName);
    QFETCH(QString, message);
    useEnglish();
    QCOMPARE(actionRefusalMessage(event, action, eventName), message);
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
    QTest::newRow("cancel, no values") << QString() << u"Отменить событие"_s << 7;
    QTest::newRow("has a permission")
        << QString() << u"Продолжить, только если у игрока есть право"_s + field(u"a.b"_s) << 8;
    QTest::newRow("lacks a permission")
        << QString() << u"Продолжить, только если у игрока нет права"_s + field(u"a.b"_s) << 14;
    QTest::newRow("effect, three values")
        << QString() << u"Дать игроку эффект"_s + field(u"speed"_s) + field(u"30"_s) + field(u"2"_s)
        << 12;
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
    for (const int id : { 0, 15, -1 })
        QCOMPARE(Lumavane::getActionName(id), QString());

    setLanguageString(u"fnct1", u"Print a message"_s);
    QCOMPARE(Lumavane::getActionName(MessageActionId), u"Print a message"_s);
}

void TestCatalog::actions_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("valueCaptions");
    QTest::addColumn<bool>("needsPlayer");
    QTest::addColumn<bool>("playersTab"); // on the palette's Players tab
    QTest::addColumn<bool>("condition");
    const QStringList message = { u"Сообщение"_s };
    QTest::newRow("message") << 1 << u"Вывести сообщение в консоль"_s << message << false << false
                             << false;
    QTest::newRow("to the player")
        << 2 << u"Отправить сообщение игроку"_s << message << true << true << false;
    QTest::newRow("broadcast") << 3 << u"Отправить сообщение всем"_s << message << false << true
                               << false;
    QTest::newRow("kick") << 4 << u"Кикнуть игрока"_s << QStringList { u"Причина"_s } << true
                          << true << false;
    QTest::newRow("command") << 5 << u"Выполнить команду сервера"_s << QStringList { u"Команда"_s }
                             << false << true << false;
    // Answers whoever used the command, player or console alike.
    QTest::newRow("reply") << 6 << u"Ответить использовавшему команду"_s << message << false
                           << false << false;
    QTest::newRow("cancel") << 7 << u"Отменить событие"_s << QStringList() << false << false
                            << false;
    // Asks whoever the event has: the console too, in a command.
    QTest::newRow("has a permission") << 8 << u"Продолжить, только если у игрока есть право"_s
                                      << QStringList { u"Право"_s } << false << false << true;
    QTest::newRow("text contains")
        << 9 << u"Продолжить, только если в тексте есть текст"_s
        << QStringList { u"Где искать"_s, u"Что найти"_s } << false << false << true;
    QTest::newRow("title") << 10 << u"Показать игроку заголовок"_s
                           << QStringList { u"Заголовок"_s, u"Подзаголовок"_s } << true << true
                           << false;
    QTest::newRow("popup") << 11 << u"Показать игроку всплывающее сообщение"_s << message << true
                           << true << false;
    QTest::newRow("effect") << 12 << u"Дать игроку эффект"_s
                            << QStringList { u"Эффект"_s, u"Секунды"_s, u"Уровень"_s } << true
                            << true << false;
    QTest::newRow("teleport") << 13 << u"Телепортировать игрока на точку появления мира"_s
                              << QStringList() << true << true << false;
    QTest::newRow("lacks a permission") << 14 << u"Продолжить, только если у игрока нет права"_s
                                        << QStringList { u"Право"_s } << false << false << true;
    QTest::newRow("none") << 0 << QString() << QStringList() << false << false << false;
    QTest::newRow("beyond") << 15 << QString() << QStringList() << false << false << false;
}

void TestCatalog::actions()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QStringList, valueCaptions);
    QFETCH(bool, needsPlayer);
    QFETCH(bool, playersTab);
    QFETCH(bool, condition);
    QCOMPARE(Lumavane::getActionName(id), name);
    QCOMPARE(actionNameKey(id), name.isEmpty() ? QString() : u"fnct%1"_s.arg(id));
    QCOMPARE(actionValueCount(id), valueCaptions.size());
    for (int n = 1; n <= valueCaptions.size(); ++n)
        QCOMPARE(actionValueCaption(id, n), valueCaptions[n - 1]);
    QCOMPARE(actionValueCaption(id), valueCaptions.value(0));
    QCOMPARE(actionValueCaption(id, 0), QString());
    QCOMPARE(actionValueCaption(id, int(valueCaptions.size()) + 1), QString());
    QCOMPARE(actionNeedsPlayer(id), needsPlayer);
    QCOMPARE(!name.isEmpty() && actionPaletteTab(id) == PaletteTab::Players, playersTab);
    QCOMPARE(isConditionAction(id), condition);
    // All but the console message need PocketMine 4; the reply needs a command, which does.
    QCOMPARE(actionNeedsApi4(id), !name.isEmpty() && id != MessageActionId && id != ReplyActionId);
    if (!name.isEmpty()) {
        QCOMPARE(actionIdFromName(name), id);
        QCOMPARE(Lumavane::getActionId(name + writeArgumentField(u"x"_s)), id);
        // The whole name, not a beginning of it.
        QCOMPARE(actionIdFromName(name + u" "_s), 0);
        QCOMPARE(actionIdFromName(name.chopped(1)), 0);
    }
}

// Every action on one tab, in palette order.
void TestCatalog::paletteTabs()
{
    QCOMPARE(paletteActionIds(PaletteTab::Messages), QList<int> { MessageActionId });
    QCOMPARE(paletteActionIds(PaletteTab::Players),
        (QList<int> { PlayerMessageActionId, BroadcastActionId, KickActionId, CommandActionId,
            TitleActionId, PopupActionId, EffectActionId, SpawnTeleportActionId }));
    QCOMPARE(paletteActionIds(PaletteTab::Commands), QList<int> { ReplyActionId });
    QCOMPARE(paletteActionIds(PaletteTab::Conditions),
        (QList<int> {
            CancelActionId, PermissionConditionId, NoPermissionConditionId, TextConditionId }));
    for (const PaletteTab tab : { PaletteTab::Messages, PaletteTab::Players, PaletteTab::Commands,
             PaletteTab::Conditions }) {
        for (const int id : paletteActionIds(tab))
            QCOMPARE(actionPaletteTab(id), tab);
    }
}

// One field a value, in order: what makeActionLine writes, actionValues reads.
void TestCatalog::actionValuesRoundTrip_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("arguments");
    QTest::newRow("cancel") << CancelActionId << QStringList() << QString();
    QTest::newRow("message") << MessageActionId << QStringList { u"Hi ]x :["_s }
                             << field(u"Hi ]x :["_s);
    QTest::newRow("effect") << EffectActionId << QStringList { u"jump_boost"_s, u"30"_s, u"2"_s }
                            << field(u"jump_boost"_s) + field(u"30"_s) + field(u"2"_s);
    QTest::newRow("title, empty subtitle")
        << TitleActionId << QStringList { u"Hi"_s, QString() } << field(u"Hi"_s) + field(QString());
    QTest::newRow("contains, placeholders")
        << TextConditionId << QStringList { u"{message}"_s, u"bad"_s }
        << field(u"{message}"_s) + field(u"bad"_s);
}

void TestCatalog::actionValuesRoundTrip()
{
    QFETCH(int, id);
    QFETCH(QStringList, values);
    QFETCH(QString, arguments);
    const QString line = makeActionLine(id, values);
    QCOMPARE(line, Lumavane::getActionName(id) + arguments);
    QCOMPARE(Lumavane::getActionId(line), id);
    QCOMPARE(Lumavane::argumentString(line), arguments);
    QCOMPARE(actionValues(id, arguments), values);
}

// Missing values read as empty ones, extra ones are left alone, and a
// typed U+2063 cannot break the fields.
void TestCatalog::actionValuesOfOtherArguments()
{
    QCOMPARE(actionValues(EffectActionId, field(u"speed"_s)),
        (QStringList { u"speed"_s, QString(), QString() }));
    QCOMPARE(
        actionValues(EffectActionId, QString()), (QStringList { QString(), QString(), QString() }));
    QCOMPARE(actionValues(PopupActionId, field(u"a"_s) + field(u"b"_s)), QStringList { u"a"_s });
    QCOMPARE(actionValues(CancelActionId, field(u"a"_s)), QStringList());
    QCOMPARE(makeActionLine(TitleActionId, { u"a\u2063b"_s }),
        Lumavane::getActionName(TitleActionId) + field(u"ab"_s) + field(QString()));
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
    QTest::newRow("no known action") << u"Other"_s + field(u"x"_s) << u"x\nOther"_s;
    QTest::newRow("no known action, no name") << field(u"x"_s) + field(u"y"_s) << u"x"_s;
    QTest::newRow("cancel") << u"Отменить событие"_s << u"Отменить событие"_s;
    const QString has = u"Продолжить, только если у игрока есть право"_s;
    QTest::newRow("has a permission") << has + field(u"spawn.build"_s)
                                      << u"только если у игрока есть право spawn.build\n"_s + has;
    const QString lacks = u"Продолжить, только если у игрока нет права"_s;
    QTest::newRow("lacks a permission") << lacks
            + field(u"spawn.build"_s) << u"только если у игрока нет права spawn.build\n"_s + lacks;
    // What a value holds is shown as it is, a placeholder's name too.
    const QString contains = u"Продолжить, только если в тексте есть текст"_s;
    QTest::newRow("text contains")
        << contains + field(u"{message}"_s) + field(u"{part} {text}"_s)
        << u"только если в \"{message}\" есть \"{part} {text}\"\n"_s + contains;
    const QString title = u"Показать игроку заголовок"_s;
    QTest::newRow("title and subtitle")
        << title + field(u"Hi"_s) + field(u"there"_s) << u"Hi / there\n"_s + title;
    QTest::newRow("title alone") << title + field(u"Hi"_s) + field(QString()) << u"Hi\n"_s + title;
    const QString effect = u"Дать игроку эффект"_s;
    QTest::newRow("effect") << effect + field(u"jump_boost"_s) + field(u"30"_s) + field(u"2"_s)
                            << u"Прыгучесть на 30 с, уровень 2\n"_s + effect;
    QTest::newRow("effect PocketMine does not have") << effect + field(u"bad_omen"_s)
            + field(u"5"_s) + field(u"1"_s) << u"bad_omen на 5 с, уровень 1\n"_s + effect;
}

void TestCatalog::readableActionLine()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(Lumavane::readableActionLine(line), shown);
}

Q_DECLARE_METATYPE(QList<Lumavane::ProjectDocument::Event>)

// examples/SpawnProtection.lvx keeps players without a permission from
// breaking and placing blocks; examples/BadWordFilter.lvx keeps a word out of
// the chat. Each a new project with its settings and events, saved.
void TestCatalog::listenerExamplesAreWhatTheDocumentMakes_data()
{
    using Event = ProjectDocument::Event;
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<Event>>("events");
    const QList<ProjectDocument::Action> protect
        = { actionWithValues(NoPermissionConditionId, { u"spawnprotection.build"_s }),
              actionWithValues(CancelActionId),
              actionWithValues(PopupActionId, { u"\u00a7cThe spawn is protected, {player}."_s }) };
    QTest::newRow("spawn protection")
        << u"SpawnProtection"_s
        << QList<Event> { { u"ev_11"_s, protect }, { u"ev_12"_s, protect } };
    QTest::newRow("bad-word filter")
        << u"BadWordFilter"_s
        << QList<Event> { { u"ev_6"_s,
               { actionWithValues(TextConditionId, { u"{message}"_s, u"idiot"_s }),
                   actionWithValues(CancelActionId),
                   actionWithValues(PlayerMessageActionId,
                       { u"\u00a7cPlease keep the chat friendly, {player}."_s }),
                   actionWithValues(
                       MessageActionId, { u"Kept out of the chat: {player}: {message}"_s }) } } };
}

void TestCatalog::listenerExamplesAreWhatTheDocumentMakes()
{
    QFETCH(QString, name);
    QFETCH(QList<ProjectDocument::Event>, events);
    ProjectDocument document;
    document.resetToNewProject();
    PluginSettings settings = PluginSettings::fromDocument(document);
    settings.name = name;
    settings.creator = u"Lumavane"_s;
    settings.main = name + u"\\Main"_s;
    settings.writeTo(document);
    QVERIFY(document.writeEvents(events));
    const QString example
        = QStringLiteral(LUMAVANE_TEST_DATA "/../../examples/") + name + u".lvx"_s;
    QCOMPARE(readFile(example), document.serialize());
}

QTEST_APPLESS_MAIN(TestCatalog)
#include "test_catalog.moc"
