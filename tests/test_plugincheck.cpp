#include "common/savefile.h"
#include "events/catalog.h"
#include "events/serverevents.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "phprun.h"
#include "pluginbuild/plugincheck.h"
#include "pluginbuild/pluginfiles.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

using Event = ProjectDocument::Event;
using Rules = QList<PluginRule>;
Q_DECLARE_METATYPE(Lumavane::PluginRule)

namespace {

PluginSettings validSettings()
{
    return { u"Greeter"_s, u"Greeter\\Main"_s, u"1.0.0"_s, u"5.0.0"_s, u"YourName"_s,
        u"POSTWORLD"_s, u"example.com"_s };
}

// validSettings() with the named settings changed: setting, value, setting, value ...
PluginSettings changed(const QStringList &changes)
{
    PluginSettings settings = validSettings();
    for (qsizetype i = 0; i + 1 < changes.size(); i += 2) {
        QString *field = changes[i] == u"name"_s ? &settings.name
            : changes[i] == u"main"_s            ? &settings.main
            : changes[i] == u"api"_s             ? &settings.api
            : changes[i] == u"loading"_s         ? &settings.loading
                                                 : nullptr;
        if (!field)
            qFatal("no such setting in the test");
        *field = changes[i + 1];
    }
    return settings;
}

Rules rulesOf(const QList<PluginProblem> &problems)
{
    Rules rules;
    for (const PluginProblem &problem : problems)
        rules.append(problem.rule);
    return rules;
}

bool refuses(PluginRule rule)
{
    return rule != PluginRule::ApiMajor && rule != PluginRule::UnknownEvent;
}

bool isLengthRule(PluginRule rule)
{
    return rule == PluginRule::NameLength || rule == PluginRule::MainPartLength
        || rule == PluginRule::MainPathLength;
}

// Makes in root what the server makes of the name: its data folder in
// plugin_data, with "_" for each blank. True when the system made it.
bool makeDataFolder(const QTemporaryDir &root, const QString &name)
{
    const QString folder = root.filePath(u"plugin_data"_s);
    return QDir().mkpath(folder) && QDir(folder).mkdir(QString(name).replace(u' ', u'_'));
}

// Makes in root what the build makes of main, the class's folders and file,
// in a build directory of the length that the check leaves for it, and has
// PHP read the file back as the packer does. True when all of that worked.
bool makeBuildFiles(const QTemporaryDir &root, const QString &main)
{
    const QString buildDirectory = folderOfBytes(root.path(), PathBytes - ArchivePathBytes - 1);
    if (buildDirectory.toUtf8().size() != PathBytes - ArchivePathBytes - 1)
        qFatal("the build directory is not as long as it should be");
    const QString file = buildDirectory + u'/' + mainClassPath(splitMain(main));
    const QByteArray source = "<?php\n";
    if (!QDir().mkpath(QFileInfo(file).path()) || !saveToFile(file, source))
        return false;
    const PhpRun php = PhpRun::run({ u"-r"_s,
        uR"(exit(realpath($argv[1]) !== false && file_get_contents($argv[1]) === "<?php\n" ? 0 : 1);)"_s,
        file });
    return php.exitCode == 0;
}

} // namespace

class TestPluginCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { GetStringsLanguage(); }

    void rules_data();
    void rules();
    void unknownEventsReportedOnce();
    void playerFeaturesNeedApi4_data();
    void playerFeaturesNeedApi4();
    void serverEventsNeedApi4_data();
    void serverEventsNeedApi4();
    void commandsAndTimers_data();
    void commandsAndTimers();
    void commandAndTimerMessages();
    void listenerActions_data();
    void listenerActions();
    void listenerActionMessages();
    void messagesNameTheValues();
    void messagesNameTheOffendingPart_data();
    void messagesNameTheOffendingPart();
    void refusalSaysWhereToFixAndWhatBecameOfIt();
    void mainAgainstPhp_data();
    void mainAgainstPhp();
    void lengthLimits_data();
    void lengthLimits();
    void lengthMessagesNameTheLimits();
};

void TestPluginCheck::rules_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<Rules>("broken"); // the rules named, in order; none: the plugin passes

    const auto row = [](const char *name, const QStringList &changes, const Rules &broken) {
        QTest::newRow(name) << changes << broken;
    };
    row("valid", {}, {});

    row("name with blank, dot, hyphen, underscore", { u"name"_s, u"My Plugin_1.0-beta"_s }, {});
    row("name in Russian", { u"name"_s, u"Мой плагин"_s }, { PluginRule::Name });
    row("name with Minecraft", { u"name"_s, u"MinecraftGreeter"_s }, { PluginRule::Name });
    row("name with POCKETMINE", { u"name"_s, u"my-POCKETMINE"_s }, { PluginRule::Name });
    row("name Mojang", { u"name"_s, u"Mojang"_s }, { PluginRule::Name });
    row("name empty", { u"name"_s, QString() }, { PluginRule::Name });
    row("name with !", { u"name"_s, u"Plugin!"_s }, { PluginRule::Name });
    row("name with tab", { u"name"_s, u"My\tPlugin"_s }, { PluginRule::Name });
    // PHP's "$" would let the line break pass; what follows it is no name.
    row("name with final line break", { u"name"_s, u"Plugin\n"_s }, { PluginRule::Name });

    row("main deep", { u"main"_s, u"a\\b\\C"_s }, {});
    row("main without namespace", { u"main"_s, u"Main"_s }, {});
    row("main of underscores and digits", { u"main"_s, u"_x\\_1"_s }, {});
    row("main named like the packing script", { u"main"_s, u"Tools\\compile"_s }, {});
    row("main soft-reserved Enum", { u"main"_s, u"Plugin\\Enum"_s }, {});
    row("main starting like a keyword", { u"main"_s, u"Plugin\\Classes"_s }, {});
    row("main PocketMinePlugin namespace", { u"main"_s, u"PocketMinePlugin\\Main"_s }, {});
    row("main hyphen in namespace", { u"main"_s, u"My-Plugin\\Main"_s }, { PluginRule::MainName });
    row("main digit first", { u"main"_s, u"1a\\Main"_s }, { PluginRule::MainName });
    row("main hyphen in class", { u"main"_s, u"Plugin\\Main-2"_s }, { PluginRule::MainName });
    row("main keyword class", { u"main"_s, u"Plugin\\Class"_s }, { PluginRule::MainName });
    row("main keyword list", { u"main"_s, u"Plugin\\List"_s }, { PluginRule::MainName });
    row("main reserved mixed", { u"main"_s, u"Plugin\\Mixed"_s }, { PluginRule::MainName });
    row("main reserved in namespace", { u"main"_s, u"List\\Main"_s }, { PluginRule::MainName });
    row("main relative namespace", { u"main"_s, u"namespace\\Main"_s }, { PluginRule::MainName });
    row("main empty part", { u"main"_s, u"Plugin\\\\Main"_s }, { PluginRule::MainName });
    row("main leading backslash", { u"main"_s, u"\\Plugin\\Main"_s }, { PluginRule::MainName });
    row("main parent folders", { u"main"_s, u"..\\..\\Evil"_s }, { PluginRule::MainName });
    row("main slashes", { u"main"_s, u"Plugin/../Main"_s }, { PluginRule::MainName });
    row("main empty", { u"main"_s, QString() }, { PluginRule::MainName });
    row("main Cyrillic", { u"main"_s, u"Plugin\\Главный"_s }, { PluginRule::MainName });
    // The class file imports PocketMine's PluginBase under that name.
    row("main PluginBase", { u"main"_s, u"Plugin\\PluginBase"_s }, { PluginRule::MainName });
    row("main pluginbase alone", { u"main"_s, u"pluginbase"_s }, { PluginRule::MainName });
    row("main PluginBase as namespace", { u"main"_s, u"PluginBase\\Main"_s }, {});
    row("main pocketmine", { u"main"_s, u"pocketmine\\Main"_s }, { PluginRule::MainNamespace });
    row("main PocketMine", { u"main"_s, u"PocketMine\\Main"_s }, { PluginRule::MainNamespace });
    // Built as pocketmine\pocketmine.
    row("main pocketmine alone", { u"main"_s, u"pocketmine"_s }, { PluginRule::MainNamespace });
    row("main pocketmine and keyword", { u"main"_s, u"pocketmine\\class"_s },
        { PluginRule::MainName, PluginRule::MainNamespace });

    row("api with suffix", { u"api"_s, u"5.1.2-beta"_s }, {});
    row("api with leading zero", { u"api"_s, u"05.0.0"_s }, {});
    row("api 5", { u"api"_s, u"5"_s }, { PluginRule::Api });
    row("api 5..0", { u"api"_s, u"5..0"_s }, { PluginRule::Api });
    row("api 5.0", { u"api"_s, u"5.0"_s }, { PluginRule::Api });
    row("api v5.0.0", { u"api"_s, u"v5.0.0"_s }, { PluginRule::Api });
    row("api trailing blank", { u"api"_s, u"5.0.0 "_s }, { PluginRule::Api });
    row("api final line break", { u"api"_s, u"5.0.0\n"_s }, { PluginRule::Api });
    row("api fullwidth digit", { u"api"_s, u"\uff15.0.0"_s }, { PluginRule::Api });
    row("api empty", { u"api"_s, QString() }, { PluginRule::Api });
    row("api 1.0.0", { u"api"_s, u"1.0.0"_s }, { PluginRule::ApiMajor });
    row("api 3.0.0", { u"api"_s, u"3.0.0"_s }, { PluginRule::ApiMajor });
    row("api 4.12.0", { u"api"_s, u"4.12.0"_s }, { PluginRule::ApiMajor });
    row("api 6.0.0", { u"api"_s, u"6.0.0"_s }, { PluginRule::ApiMajor });

    row("load in lower case", { u"loading"_s, u"startup"_s }, {});
    row("load in mixed case", { u"loading"_s, u"PostWorld"_s }, {});
    row("load empty", { u"loading"_s, QString() }, { PluginRule::Load });
    row("load yes", { u"loading"_s, u"yes"_s }, { PluginRule::Load });
    row("load with blank", { u"loading"_s, u" STARTUP"_s }, { PluginRule::Load });

    row("everything wrong, in rule order",
        { u"api"_s, u"3"_s, u"main"_s, u"pocketmine\\1a"_s, u"loading"_s, u"x"_s, u"name"_s,
            u"Мой"_s },
        { PluginRule::Name, PluginRule::MainName, PluginRule::MainNamespace, PluginRule::Api,
            PluginRule::Load });
}

void TestPluginCheck::rules()
{
    QFETCH(QStringList, changes);
    QFETCH(Rules, broken);
    const QList<PluginProblem> problems = checkPlugin(changed(changes), {});
    QCOMPARE(rulesOf(problems), broken);
    for (const PluginProblem &problem : problems) {
        QCOMPARE(problem.severity,
            refuses(problem.rule) ? PluginProblem::Severity::Error
                                  : PluginProblem::Severity::Warning);
        QVERIFY(!problem.message.isEmpty());
    }
}

void TestPluginCheck::unknownEventsReportedOnce()
{
    const QList<Event> events = { { u"ev_1"_s, {} }, { u"ev_99"_s, {} }, { u"ev_1"_s, {} },
        { u"foo"_s, {} }, { u"ev_99"_s, {} }, { u"ev_3"_s, {} } };
    const QList<PluginProblem> problems = checkPlugin(changed({ u"api"_s, u"4.0.0"_s }), events);
    QCOMPARE(rulesOf(problems),
        (Rules { PluginRule::ApiMajor, PluginRule::UnknownEvent, PluginRule::UnknownEvent }));
    QCOMPARE(problemMessages(problems, PluginProblem::Severity::Error), QStringList());
    const QString unknown = languageString(u"chck5");
    QCOMPARE(problemMessages(problems, PluginProblem::Severity::Warning),
        (QStringList { setTextIntoVarInString(
                           setTextIntoVarInString(languageString(u"chck6"), u"major"_s, u"4"_s),
                           u"version"_s, u"4.0.0"_s),
            setTextIntoVarInString(unknown, u"id"_s, u"ev_99"_s),
            setTextIntoVarInString(unknown, u"id"_s, u"foo"_s) }));
}

void TestPluginCheck::playerFeaturesNeedApi4_data()
{
    QTest::addColumn<QString>("api");
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<Rules>("broken");

    const auto action = [](int id) {
        return ProjectDocument::Action { id, writeArgumentField(u"x"_s) };
    };
    const Rules old = { PluginRule::PlayerApi, PluginRule::ApiMajor };
    QTest::newRow("player event, API 3") << u"3.0.0"_s << QList<Event> { { u"ev_4"_s, {} } } << old;
    QTest::newRow("player event, API 1")
        << u"1.0.0"_s << QList<Event> { { u"ev_7"_s, { action(KickActionId) } } } << old;
    // The other new actions stand only in events with a player and in
    // commands, which need API 4 themselves.
    for (const int id : { PlayerMessageActionId, BroadcastActionId, KickActionId, CommandActionId,
             TextConditionId }) {
        QTest::addRow("action %d on a plugin event, API 3", id)
            << u"3.99.0"_s
            << QList<Event> { { u"ev_1"_s, { action(MessageActionId), action(id) } } } << old;
    }
    for (const char *id : { "ev_11", "ev_12", "ev_13", "ev_14", "ev_15" })
        QTest::addRow("%s, API 3", id)
            << u"3.0.0"_s << QList<Event> { { QString::fromLatin1(id), {} } } << old;
    QTest::newRow("a title in a command, API 3")
        << u"3.0.0"_s
        << QList<Event> { makeCommandEvent({ u"hi"_s, {}, {}, CommandUsers::Everyone },
               { { TitleActionId, writeArgumentField(u"x"_s) + writeArgumentField(u"y"_s) } }) }
        << Rules { PluginRule::PlayerApi, PluginRule::ServerEventApi, PluginRule::ApiMajor };
    QTest::newRow("message actions only, API 3")
        << u"3.0.0"_s << QList<Event> { { u"ev_1"_s, { action(MessageActionId) } } }
        << Rules { PluginRule::ApiMajor };
    QTest::newRow("left out with an unknown event")
        << u"3.0.0"_s << QList<Event> { { u"ev_99"_s, { action(BroadcastActionId) } } }
        << Rules { PluginRule::ApiMajor, PluginRule::UnknownEvent };
    QTest::newRow("API 4") << u"4.0.0"_s
                           << QList<Event> { { u"ev_4"_s, { action(PlayerMessageActionId) } } }
                           << Rules { PluginRule::ApiMajor };
    QTest::newRow("API 5") << u"5.0.0"_s
                           << QList<Event> { { u"ev_8"_s, { action(CommandActionId) } } }
                           << Rules {};
    QTest::newRow("API not valid")
        << u"3"_s << QList<Event> { { u"ev_4"_s, {} } } << Rules { PluginRule::Api };
}

void TestPluginCheck::playerFeaturesNeedApi4()
{
    QFETCH(QString, api);
    QFETCH(QList<Event>, events);
    QFETCH(Rules, broken);
    useEnglish();
    const QList<PluginProblem> problems = checkPlugin(changed({ u"api"_s, api }), events);
    QCOMPARE(rulesOf(problems), broken);
    if (broken.contains(PluginRule::PlayerApi)) {
        QCOMPARE(problems.first().severity, PluginProblem::Severity::Error);
        QCOMPARE(problems.first().message,
            u"Player, block, entity and inventory events and every action but the console "
            u"message need API 4.0.0 or later (PocketMine 4 and 5); the plugin's API is %1."_s.arg(
                api));
    }
}

void TestPluginCheck::serverEventsNeedApi4_data()
{
    QTest::addColumn<QString>("api");
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<Rules>("broken");
    const Event rules = makeCommandEvent({ u"rules"_s, {}, {}, CommandUsers::Everyone });
    const Rules old = { PluginRule::ServerEventApi, PluginRule::ApiMajor };
    QTest::newRow("command, API 3") << u"3.0.0"_s << QList<Event> { rules } << old;
    QTest::newRow("timer, API 3.99") << u"3.99.0"_s << QList<Event> { makeTimerEvent(5) } << old;
    QTest::newRow("both, API 1") << u"1.0.0"_s << QList<Event> { makeTimerEvent(5), rules } << old;
    QTest::newRow("API 4") << u"4.0.0"_s << QList<Event> { rules, makeTimerEvent(5) }
                           << Rules { PluginRule::ApiMajor };
    QTest::newRow("API 5") << u"5.0.0"_s << QList<Event> { rules, makeTimerEvent(5) } << Rules {};
}

void TestPluginCheck::serverEventsNeedApi4()
{
    QFETCH(QString, api);
    QFETCH(QList<Event>, events);
    QFETCH(Rules, broken);
    const QList<PluginProblem> problems = checkPlugin(changed({ u"api"_s, api }), events);
    QCOMPARE(rulesOf(problems), broken);
    if (broken.contains(PluginRule::ServerEventApi)) {
        QCOMPARE(problems.first().severity, PluginProblem::Severity::Error);
        QCOMPARE(problems.first().message,
            setTextIntoVarInString(languageString(u"chck11"), u"api"_s, api));
    }
}

// What only a hand-edited file can hold: the dialogs refuse it first.
void TestPluginCheck::commandsAndTimers_data()
{
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<Rules>("broken");

    const auto action = [](int id) {
        return ProjectDocument::Action { id, writeArgumentField(u"x"_s) };
    };
    const auto command = [&](const QString &name, const QList<int> &actions = {}) {
        QList<ProjectDocument::Action> list;
        for (const int id : actions)
            list.append(action(id));
        return makeCommandEvent({ name, {}, {}, CommandUsers::Everyone }, list);
    };
    const auto timer = [&](const QList<int> &actions) {
        QList<ProjectDocument::Action> list;
        for (const int id : actions)
            list.append(action(id));
        return makeTimerEvent(300, list);
    };
    const auto events = [](const char *name, const QList<Event> &list, const Rules &broken) {
        QTest::newRow(name) << list << broken;
    };
    using R = PluginRule;
    events("valid",
        { command(u"rules"_s, { ReplyActionId, KickActionId, PlayerMessageActionId }),
            command(u"heal"_s), timer({ MessageActionId, BroadcastActionId, CommandActionId }) },
        {});
    events("no name", { command(QString()) }, { R::CommandName });
    events("a blank in the name", { command(u"my rules"_s) }, { R::CommandName });
    events("a server command", { command(u"say"_s) }, { R::CommandName });
    events("twice", { command(u"rules"_s), command(u"heal"_s), command(u"rules"_s) },
        { R::CommandName });
    events("three times", { command(u"rules"_s), command(u"rules"_s), command(u"rules"_s) },
        { R::CommandName, R::CommandName });
    events("users neither everyone nor operators",
        { { u"ev_9"_s, {}, { { u"name"_s, u"rules"_s }, { u"users"_s, u"all"_s } } } },
        { R::CommandUsers });
    events("no attributes at all", { { u"ev_9"_s, {} } }, { R::CommandName, R::CommandUsers });
    events(
        "seconds zero", { { u"ev_10"_s, {}, { { u"seconds"_s, u"0"_s } } } }, { R::TimerInterval });
    events("no seconds", { { u"ev_10"_s, {} } }, { R::TimerInterval });
    events("a kick in a timer", { timer({ BroadcastActionId, KickActionId, KickActionId }) },
        { R::EventAction });
    events("a player message and a kick in a timer",
        { timer({ PlayerMessageActionId, KickActionId }) }, { R::EventAction, R::EventAction });
    events("a reply in a timer", { timer({ ReplyActionId }) }, { R::EventAction });
    events("a reply in the enable event", { { u"ev_1"_s, { action(ReplyActionId) } } },
        { R::EventAction });
    events("a reply in a player event", { { u"ev_4"_s, { action(ReplyActionId) } } },
        { R::EventAction });
    // Left out of the build as they always were.
    events("a kick in the enable event", { { u"ev_1"_s, { action(KickActionId) } } }, {});
    events("an action the program does not know", { timer({ 99 }), command(u"a"_s, { 0 }) }, {});
    events("a reply in an unknown event", { { u"ev_99"_s, { action(ReplyActionId) } } },
        { R::UnknownEvent });
}

void TestPluginCheck::commandsAndTimers()
{
    QFETCH(QList<Event>, events);
    QFETCH(Rules, broken);
    const QList<PluginProblem> problems = checkPlugin(validSettings(), events);
    QCOMPARE(rulesOf(problems), broken);
    for (const PluginProblem &problem : problems) {
        QCOMPARE(problem.severity,
            refuses(problem.rule) ? PluginProblem::Severity::Error
                                  : PluginProblem::Severity::Warning);
        QVERIFY(!problem.message.isEmpty());
    }
}

void TestPluginCheck::commandAndTimerMessages()
{
    useEnglish();
    const ProjectDocument::Action kick { KickActionId, writeArgumentField(u"x"_s) };
    const QList<Event> events = {
        makeCommandEvent({ u"Rules"_s, {}, {}, CommandUsers::Everyone }),
        { u"ev_9"_s, {}, { { u"name"_s, u"heal"_s }, { u"users"_s, u"admins"_s } } },
        makeCommandEvent({ u"heal"_s, {}, {}, CommandUsers::Operators }),
        { u"ev_10"_s, { kick }, { { u"seconds"_s, u"5 min"_s } } },
        makeTimerEvent(300, { kick }),
    };
    QCOMPARE(problemMessages(checkPlugin(changed({ u"api"_s, u"3.0.0"_s }), events),
                 PluginProblem::Severity::Error),
        (QStringList {
            u"Player, block, entity and inventory events and every action but the console "
            u"message need API 4.0.0 or later (PocketMine 4 and 5); the plugin's API is 3.0.0."_s,
            u"Plugin commands and timed events need API 4.0.0 or later (PocketMine 4 and 5); the "
            u"plugin's API is 3.0.0."_s,
            u"The command name \"Rules\" does not work in PocketMine: it must not hold blanks, "
            u"control characters, capital Latin letters or the characters : ; \" \\, begin with / "
            u"or be a whole number."_s,
            u"The plugin already has a command /heal."_s,
            u"The command /heal says who may use it as \"admins\", but that can only be everyone "
            u"or operators."_s,
            u"The interval \"5 min\" is not valid: it must be a whole number of seconds from 1 to "
            u"107374182."_s,
            u"The action \"Kick the player\" cannot be in the event \"Every 5 min s\": timed "
            u"events have no player, and only a command has someone to reply to."_s,
            u"The action \"Kick the player\" cannot be in the event \"Every 300 s\": timed events "
            u"have no player, and only a command has someone to reply to."_s }));
}

// Cancelling, conditions and the actions on the player, where the event
// lets them stand and with the values the dialogs take; only a hand-edited
// file breaks the rules.
void TestPluginCheck::listenerActions_data()
{
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<Rules>("broken");
    using R = PluginRule;
    const auto effect = [&](const QString &name, const QString &seconds, const QString &level) {
        return actionWithValues(EffectActionId, { name, seconds, level });
    };
    const auto events = [](const char *name, const QList<Event> &list, const Rules &broken) {
        QTest::newRow(name) << list << broken;
    };
    const ProjectDocument::Action cancel = actionWithValues(CancelActionId, {});
    const ProjectDocument::Action spawn = actionWithValues(SpawnTeleportActionId, {});
    events("every action in the block break event",
        { { u"ev_11"_s,
            { actionWithValues(PermissionConditionId, { u"spawn.build"_s }),
                actionWithValues(NoPermissionConditionId, { u"a-b_c.D9"_s }),
                actionWithValues(TextConditionId, { u"{block}"_s, QString() }), cancel,
                actionWithValues(TitleActionId, { u"a"_s, QString() }),
                actionWithValues(PopupActionId, { u"b"_s }), effect(u"speed"_s, u"1"_s, u"1"_s),
                effect(u"darkness"_s, u"1000000"_s, u"255"_s), spawn } } },
        {});
    events("cancel in every cancellable event",
        { { u"ev_6"_s, { cancel } }, { u"ev_12"_s, { cancel } }, { u"ev_13"_s, { cancel } },
            { u"ev_14"_s, { cancel } }, { u"ev_15"_s, { cancel } } },
        {});
    events("cancel in the join event", { { u"ev_4"_s, { cancel } } }, { R::EventAction });
    events("cancel in a command",
        { makeCommandEvent({ u"a"_s, {}, {}, CommandUsers::Everyone }, { cancel }) },
        { R::EventAction });
    events("cancel in the enable event, twice", { { u"ev_1"_s, { cancel, cancel } } },
        { R::EventAction });
    events("what needs a player in a command",
        { makeCommandEvent({ u"a"_s, {}, {}, CommandUsers::Everyone },
            { spawn, actionWithValues(PermissionConditionId, { u"a.b"_s }) }) },
        {});
    events("a text condition in a timer and the load event",
        { makeTimerEvent(5, { actionWithValues(TextConditionId, { u"a"_s, u"b"_s }) }),
            { u"ev_2"_s, { actionWithValues(TextConditionId, { u"a"_s, u"b"_s }) } } },
        {});
    events("a teleport in a timer", { makeTimerEvent(5, { spawn }) }, { R::EventAction });
    events("a permission in the disable event",
        { { u"ev_3"_s, { actionWithValues(PermissionConditionId, { u"a.b"_s }) } } },
        { R::EventAction });
    events("an effect PocketMine does not have",
        { { u"ev_4"_s, { effect(u"bad_omen"_s, u"5"_s, u"1"_s) } } }, { R::ActionValue });
    events("an effect of no seconds and level 256",
        { { u"ev_4"_s,
            { effect(u"speed"_s, u"0"_s, u"1"_s), effect(u"speed"_s, u"1"_s, u"256"_s) } } },
        { R::ActionValue, R::ActionValue });
    events("an effect without values", { { u"ev_4"_s, { { EffectActionId, QString() } } } },
        { R::ActionValue });
    events("a permission with a blank",
        { { u"ev_4"_s, { actionWithValues(NoPermissionConditionId, { u"spawn build"_s }) } } },
        { R::ActionValue });
    events("an empty permission, in a place it may not stand either",
        { { u"ev_1"_s, { actionWithValues(PermissionConditionId, { QString() }) } } },
        { R::EventAction, R::ActionValue });
    events("left out with an unknown event",
        { { u"ev_99"_s, { cancel, effect(u"x"_s, u"0"_s, u"0"_s) } } }, { R::UnknownEvent });
}

void TestPluginCheck::listenerActions()
{
    QFETCH(QList<Event>, events);
    QFETCH(Rules, broken);
    const QList<PluginProblem> problems = checkPlugin(validSettings(), events);
    QCOMPARE(rulesOf(problems), broken);
    for (const PluginProblem &problem : problems) {
        QCOMPARE(problem.severity,
            refuses(problem.rule) ? PluginProblem::Severity::Error
                                  : PluginProblem::Severity::Warning);
        QVERIFY(!problem.message.isEmpty());
    }
}

void TestPluginCheck::listenerActionMessages()
{
    useEnglish();
    const QList<Event> events = {
        { u"ev_7"_s, { actionWithValues(CancelActionId, {}) } },
        makeTimerEvent(60, { actionWithValues(PopupActionId, { u"x"_s }) }),
        { u"ev_8"_s,
            { actionWithValues(EffectActionId, { u"speed"_s, u"60 s"_s, u"2"_s }),
                actionWithValues(EffectActionId, { u"Speed"_s, u"60"_s, u"0"_s }),
                actionWithValues(PermissionConditionId, { u".vip"_s }) } },
    };
    QCOMPARE(problemMessages(checkPlugin(validSettings(), events), PluginProblem::Severity::Error),
        (QStringList {
            u"The event \"On player death\" cannot be cancelled: PocketMine lets plugins cancel "
            u"only the events \"On player chat\", \"On block break\", \"On block place\", \"On "
            u"player hurt\", \"On item drop\", \"On item craft\"."_s,
            u"The action \"Show the player a popup\" works only in events with a player and in "
            u"commands; the event \"Every 60 s\" has no player."_s,
            u"The action \"Give the player an effect\" in the event \"On player respawn\": The "
            u"duration \"60 s\" is not valid: it must be a whole number of seconds from 1 to "
            u"1000000."_s,
            u"The action \"Give the player an effect\" in the event \"On player respawn\": "
            u"PocketMine has no effect \"Speed\": type its PocketMine name, such as speed or "
            u"jump_boost."_s,
            u"The action \"Continue only if the player has a permission\" in the event \"On "
            u"player respawn\": The permission \".vip\" is not valid: it must be a name of Latin "
            u"letters, digits, _ and -, its parts separated by dots, such as spawn.build."_s }));
}

void TestPluginCheck::messagesNameTheValues()
{
    useEnglish();
    const QList<PluginProblem> problems
        = checkPlugin(changed({ u"name"_s, u"Мой плагин"_s, u"main"_s, u"My-Plugin\\Main-2"_s,
                          u"api"_s, u"003.0.0"_s }),
            {});
    QCOMPARE(problemMessages(problems, PluginProblem::Severity::Error),
        (QStringList {
            u"The plugin name \"Мой плагин\" is not allowed by PocketMine: it may hold only Latin "
            u"letters, digits, blanks and the characters _ . - and must not contain pocketmine, "
            u"minecraft or mojang. The name contains characters that are not allowed: \"М\", "
            u"\"о\", \"й\", \"п\", \"л\", \"а\", \"г\", \"и\", \"н\"."_s,
            u"The main class \"My-Plugin\\Main-2\" is not a PHP class name: \"My-Plugin\" holds "
            u"characters other than Latin letters, digits and _: \"-\"; \"Main-2\" holds "
            u"characters other than Latin letters, digits and _: \"-\". Every part between "
            u"backslashes must begin with a Latin letter or _, hold only Latin letters, digits and "
            u"_, and not be a word that PHP reserves (such as class, list, int or mixed)."_s }));
    QCOMPARE(problemMessages(problems, PluginProblem::Severity::Warning),
        QStringList { u"API 003.0.0: loads only on PocketMine 3.x servers"_s });
}

// Each message says what exactly is wrong, and the problem which row of the
// settings fixes it.
void TestPluginCheck::messagesNameTheOffendingPart_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QString>("reason"); // what the first problem's message says
    QTest::addColumn<QString>("setting");
    QTest::newRow("a restricted word, as written")
        << QStringList { u"name"_s, u"My PocketMine tools"_s } << QList<Event>()
        << u"The name contains \"PocketMine\"."_s << u"name"_s;
    QTest::newRow("two restricted words")
        << QStringList { u"name"_s, u"MOJANGminecraft"_s } << QList<Event>()
        << u"The name contains \"minecraft\". The name contains \"MOJANG\"."_s << u"name"_s;
    QTest::newRow("an empty name") << QStringList { u"name"_s, QString() } << QList<Event>()
                                   << u"The name is empty."_s << u"name"_s;
    QTest::newRow("characters that do not show, and each once")
        << QStringList { u"name"_s, u"a\tb\tc!!"_s } << QList<Event>()
        << u"The name contains characters that are not allowed: U+0009, \"!\"."_s << u"name"_s;
    QTest::newRow("a reserved word")
        << QStringList { u"main"_s, u"Plugin\\List"_s } << QList<Event>()
        << u": \"List\" is a reserved word of PHP."_s << u"main"_s;
    QTest::newRow("a digit first")
        << QStringList { u"main"_s, u"1st\\Main"_s } << QList<Event>()
        << u": \"1st\" does not begin with a Latin letter or _."_s << u"main"_s;
    QTest::newRow("an empty part")
        << QStringList { u"main"_s, u"Plugin\\\\Main"_s } << QList<Event>()
        << u": an empty part (two backslashes in a row, or one at the start or the end)."_s
        << u"main"_s;
    QTest::newRow("a letter outside Latin")
        << QStringList { u"main"_s, u"Pl\u00fcgin\\Main"_s } << QList<Event>()
        << u": \"Pl\u00fcgin\" holds characters other than Latin letters, digits and _: "
           u"\"\u00fc\"."_s
        << u"main"_s;
    QTest::newRow("an imported class")
        << QStringList { u"main"_s, u"Plugin\\PluginBase"_s } << QList<Event>()
        << u": \"PluginBase\" is the name of the class pocketmine\\plugin\\PluginBase that the "
           u"plugin's file imports."_s
        << u"main"_s;
    QTest::newRow("the load phase") << QStringList { u"loading"_s, u"LATER"_s } << QList<Event>()
                                    << u"POSTWORLD"_s << u"loading"_s;
    QTest::newRow("player events on API 3")
        << QStringList { u"api"_s, u"3.0.0"_s } << QList<Event> { { u"ev_4"_s, {} } }
        << u"the plugin's API is 3.0.0."_s << u"api"_s;
    QTest::newRow("an unknown event")
        << QStringList() << QList<Event> { { u"ev_99"_s, {} } } << u"\"ev_99\""_s << QString();
}

void TestPluginCheck::messagesNameTheOffendingPart()
{
    QFETCH(QStringList, changes);
    QFETCH(QList<Event>, events);
    QFETCH(QString, reason);
    QFETCH(QString, setting);
    useEnglish();
    const QList<PluginProblem> problems = checkPlugin(changed(changes), events);
    QVERIFY(!problems.isEmpty());
    const PluginProblem &problem = problems.first();
    QVERIFY2(problem.message.contains(reason), qPrintable(problem.message));
    QCOMPARE(problem.setting.toString(), setting);
    const QString caption = setting.isEmpty() ? QString()
        : setting == u"name"_s                ? u"Plugin name"_s
        : setting == u"main"_s                ? u"Main class"_s
        : setting == u"api"_s                 ? u"API"_s
                                              : u"Load"_s;
    QCOMPARE(whereToFix(problem),
        caption.isEmpty() ? QString()
                          : u"Fix it in \"Plugin settings\", row \"%1\"."_s.arg(caption));
}

// A refusal names every error with its row, then what became of the plugin;
// warnings are no part of it.
void TestPluginCheck::refusalSaysWhereToFixAndWhatBecameOfIt()
{
    useEnglish();
    const QList<PluginProblem> problems = checkPlugin(
        changed({ u"name"_s, u"Mojang"_s, u"api"_s, u"5"_s }), { { u"ev_99"_s, {} } });
    QCOMPARE(problems.size(), 3);
    QCOMPARE(refusalMessage(problems, u"chck23"),
        problems.at(0).message + u"\nFix it in \"Plugin settings\", row \"Plugin name\".\n\n"_s
            + problems.at(1).message + u"\nFix it in \"Plugin settings\", row \"API\".\n\n"_s
            + u"Nothing was built; an archive already at that place is left as it was."_s);
}

// What the check lets through, PHP compiles as the generated class; what
// PHP refuses, the check refuses first.
void TestPluginCheck::mainAgainstPhp_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("compiles"); // php -l of the generated class
    QTest::addColumn<QList<Event>>("events");

    const QList<Event> greeting
        = { { u"ev_1"_s, { { MessageActionId, writeArgumentField(u"Hi"_s) } } } };
    const auto row
        = [&](const QString &main, bool accepted, bool compiles, const QList<Event> &events = {}) {
              const QString name = events.isEmpty() ? main : main + u" in "_s + events.first().id;
              QTest::newRow(qPrintable(name))
                  << main << accepted << compiles << (events.isEmpty() ? greeting : events);
          };
    for (const QString &main : { u"Greeter\\Main"_s, u"a\\b\\C"_s, u"Main"_s, u"_x\\_1"_s,
             u"Tools\\compile"_s, u"Plugin\\Enum"_s, u"Plugin\\Resource"_s, u"Plugin\\From"_s,
             u"Plugin\\Classes"_s, u"PLUGIN\\MAIN"_s, u"A\\B\\C\\D\\E\\F"_s })
        row(main, true, true);
    for (const QString &word : { u"Class"_s, u"List"_s, u"fn"_s, u"readonly"_s, u"static"_s,
             u"int"_s, u"Mixed"_s, u"self"_s, u"parent"_s, u"void"_s, u"never"_s, u"iterable"_s,
             u"__CLASS__"_s, u"die"_s, u"match"_s, u"yield"_s, u"NULL"_s, u"__halt_compiler"_s })
        row(u"Plugin\\"_s + word, false, false);
    for (const QString &main : { u"My-Plugin\\Main"_s, u"1a\\Main"_s, u"Plugin\\Main-2"_s,
             u"namespace\\Main"_s, u"Plugin\\\\Main"_s, u"..\\..\\Evil"_s })
        row(main, false, false);
    // Valid names, but the name of a class the file imports.
    for (const QString &main :
        { u"Plugin\\PluginBase"_s, u"Plugin\\PLUGINBASE"_s, u"PluginBase"_s })
        row(main, false, false);
    row(u"PluginBase\\Main"_s, true, true);
    // The listener's imports, only where the class file has them.
    const QList<Event> join = { { u"ev_4"_s, {} } };
    const QList<Event> quit = { { u"ev_5"_s, {} } };
    const QList<Event> command
        = { { u"ev_1"_s, { { CommandActionId, writeArgumentField(u"say hi"_s) } } } };
    row(u"Plugin\\Listener"_s, false, false, join);
    row(u"Plugin\\LISTENER"_s, false, false, quit);
    row(u"Plugin\\PlayerJoinEvent"_s, false, false, join);
    row(u"Plugin\\ConsoleCommandSender"_s, false, false, command);
    row(u"Plugin\\Listener"_s, true, true, command);
    // The classes that commands and timers import.
    const QList<Event> rules = { makeCommandEvent({ u"rules"_s, {}, {}, CommandUsers::Everyone },
        { { KickActionId, writeArgumentField(u"x"_s) } }) };
    const QList<Event> reply = { makeCommandEvent({ u"rules"_s, {}, {}, CommandUsers::Everyone },
        { { ReplyActionId, writeArgumentField(u"x"_s) } }) };
    const QList<Event> timer = { makeTimerEvent(5) };
    row(u"Plugin\\Command"_s, false, false, rules);
    row(u"Plugin\\CommandSender"_s, false, false, reply);
    row(u"Plugin\\Player"_s, false, false, rules);
    row(u"Plugin\\Player"_s, true, true, reply);
    row(u"Plugin\\ClosureTask"_s, false, false, timer);
    row(u"Plugin\\Command"_s, true, true, timer);
    row(u"Plugin\\PlayerJoinEvent"_s, true, true, quit);
    // PHP 8 takes these, PHP 7 (the servers of API 3) did not; the server refuses the last.
    row(u"List\\Main"_s, false, true);
    row(u"Plugin\\Int\\Main"_s, false, true);
    row(u"pocketmine\\Main"_s, false, true);
}

void TestPluginCheck::mainAgainstPhp()
{
    QFETCH(QString, main);
    QFETCH(bool, accepted);
    QFETCH(bool, compiles);
    QFETCH(QList<Event>, events);
    QCOMPARE(problemMessages(
                 checkPlugin(changed({ u"main"_s, main }), events), PluginProblem::Severity::Error)
                 .isEmpty(),
        accepted);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"Main.php"_s);
    QVERIFY(writeFile(path, textFileBytes(mainClassLines(splitMain(main), u"5.0.0"_s, events))));
    const PhpRun php = PhpRun::run({ u"-l"_s, path });
    QVERIFY2((php.exitCode == 0) == compiles, (php.out + php.err).constData());
}

// What the length rules let through, the file system (and PHP, which packs
// it) takes; what they refuse, it does not.
void TestPluginCheck::lengthLimits_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<Rules>("broken");

    const auto row
        = [](const char *name, const QString &setting, const QString &value, const Rules &broken) {
              QTest::newRow(name) << QStringList { setting, value } << broken;
          };
    const QString name = u"name"_s;
    const QString main = u"main"_s;
    row("name at the limit", name, QString(255, u'a'), {});
    row("name past the limit", name, QString(256, u'a'), { PluginRule::NameLength });
    row("name with blanks at the limit", name, u"My Plugin "_s + QString(245, u'x'), {});
    // Counted as the file system counts it: 127 letters of two bytes fit, 128 do not.
    row("name in Russian within the limit", name, QString(127, u'я'), { PluginRule::Name });
    row("name in Russian past the limit", name, QString(128, u'я'),
        { PluginRule::Name, PluginRule::NameLength });

    // The class is the file <Class>.php.
    row("class at the limit", main, u"Plugin\\"_s + QString(251, u'C'), {});
    row("class past the limit", main, u"Plugin\\"_s + QString(252, u'C'),
        { PluginRule::MainPartLength });
    // Built as <main>\<main>: a folder and a file of that name.
    row("main alone at the limit", main, QString(251, u'M'), {});
    row("main alone past the limit", main, QString(252, u'M'), { PluginRule::MainPartLength });
    row("namespace at the limit", main, QString(255, u'N') + u"\\Main"_s, {});
    row("namespace past the limit", main, QString(256, u'N') + u"\\Main"_s,
        { PluginRule::MainPartLength });
    row("inner namespace part past the limit", main,
        u"Plugin\\"_s + QString(256, u'N') + u"\\Sub\\Main"_s, { PluginRule::MainPartLength });

    row("path at the limit", main, mainWithClassPathBytes(ArchivePathBytes), {});
    row("path past the limit", main, mainWithClassPathBytes(ArchivePathBytes + 1),
        { PluginRule::MainPathLength });
    row("parts and path past the limits", main,
        QString(300, u'N') + u'\\' + mainWithClassPathBytes(ArchivePathBytes),
        { PluginRule::MainPartLength, PluginRule::MainPathLength });
}

void TestPluginCheck::lengthLimits()
{
    QFETCH(QStringList, changes);
    QFETCH(Rules, broken);
    const PluginSettings settings = changed(changes);
    const QList<PluginProblem> problems = checkPlugin(settings, {});
    QCOMPARE(rulesOf(problems), broken);
    for (const PluginProblem &problem : problems)
        QCOMPARE(problem.severity, PluginProblem::Severity::Error);

    const bool tooLong = std::ranges::any_of(broken, isLengthRule);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const bool made = changes.first() == u"name"_s ? makeDataFolder(root, settings.name)
                                                   : makeBuildFiles(root, settings.main);
    QCOMPARE(made, !tooLong);
}

void TestPluginCheck::lengthMessagesNameTheLimits()
{
    useEnglish();
    const QList<PluginProblem> problems = checkPlugin(
        changed({ u"name"_s, QString(300, u'a'), u"main"_s,
            QString(40, u'N') + u'\\' + QString(256, u'M') + u"\\Short\\"_s + QString(252, u'C') }),
        {});
    QCOMPARE(problemMessages(problems, PluginProblem::Severity::Error),
        (QStringList {
            u"The plugin name takes 300 bytes, but at most 255 are allowed: the server makes the "
            u"plugin's data folder of that name, and a folder name cannot be longer than 255 "
            u"bytes."_s,
            u"Parts of the main class are too long: \"%1\", \"%2\". Every namespace part becomes "
            u"a folder and the class a file ending in .php, and a folder or file name cannot be "
            u"longer than 255 bytes: a namespace part may take at most 255 bytes, the class at "
            u"most 251."_s.arg(QString(32, u'M') + u'\u2026', QString(32, u'C') + u'\u2026') }));

    const QList<PluginProblem> path
        = checkPlugin(changed({ u"main"_s, mainWithClassPathBytes(3100) }), {});
    QCOMPARE(problemMessages(path, PluginProblem::Severity::Error),
        QStringList { u"The path of the main class's file in the plugin (src/, the namespace "
                      u"folders and the class file) takes 3100 bytes, but at most 3072 are "
                      u"allowed: three quarters of the system's path limit of 4096 bytes; the "
                      u"rest is kept for the folder the build runs in and the server's plugins "
                      u"folder."_s });
}

QTEST_APPLESS_MAIN(TestPluginCheck)
#include "test_plugincheck.moc"
