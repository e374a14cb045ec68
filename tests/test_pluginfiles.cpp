#include "events/catalog.h"
#include "events/serverevents.h"
#include "phprun.h"
#include "pluginbuild/pluginfiles.h"
#include "testsupport.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using TestSupport::actionWithValues;

using Event = ProjectDocument::Event;
using Action = ProjectDocument::Action;

namespace {

PluginSettings defaults()
{
    return { u"Plugin"_s, u"Plugin\\Main"_s, u"1.0.0"_s, u"1.0.0"_s, u"YourName"_s, u"POSTWORLD"_s,
        u"example.com"_s };
}

Action message(const QString &text) { return { MessageActionId, writeArgumentField(text) }; }

Action action(int id, const QString &text) { return { id, writeArgumentField(text) }; }

Event command(const QString &name, CommandUsers users, const QList<Action> &actions)
{
    return makeCommandEvent({ name, {}, {}, users }, actions);
}

QByteArray golden(const QString &name)
{
    QFile file(QStringLiteral(LUMAVANE_TEST_DATA "/build/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file");
}

// Messages that a naive copy into PHP source would break or change.
const QStringList TrickyTexts = {
    u"say \"hi\""_s,
    u"C:\\new\\"_s,
    u"$x {$y}"_s,
    u"a ] b :[ c"_s,
    u"\u00a7cRed \u00a7r\u00a7lBold"_s,
    u"\u041f\u0440\u0438\u0432\u0435\u0442"_s,
    u"?> <?php exit(3);"_s,
    u"'single'"_s,
};

} // namespace

class TestPluginFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goldenFiles_data();
    void goldenFiles();
    void scriptKeepsItsLinesWhateverTheValues();
    void mainClass_data();
    void mainClass();
    void phpAcceptsGeneratedSources_data();
    void phpAcceptsGeneratedSources();
    void runningTheClassLogsMessagesExactly();
    void targetNormalised_data();
    void targetNormalised();
    void mainSplit_data();
    void mainSplit();
    void eventsMerged_data();
    void eventsMerged();
    void pluginYmlDeclaresCommands_data();
    void pluginYmlDeclaresCommands();
    void voidReturnType_data();
    void voidReturnType();

private:
    QTemporaryDir m_dir;
};

void TestPluginFiles::goldenFiles_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QByteArray>("generated");
    QTest::addColumn<int>("lineCount");
    QTest::newRow("plugin.yml") << u"plugin.yml"_s << textFileBytes(pluginYmlLines(defaults()))
                                << 7;
    QTest::newRow("main class") << u"Main.php"_s
                                << textFileBytes(mainClassLines(splitMain(u"Plugin\\Main"_s),
                                       u"1.0.0"_s, { { u"ev_1"_s, { message(u"Hello"_s) } } }))
                                << 14;
    QTest::newRow("packing script")
        << u"compile.php"_s
        << textFileBytes(packingScriptLines(
               defaults(), u"/opt/Lumavane/compile"_s, u"/home/user/Plugins/My.phar"_s, false))
        << 39;
    QTest::newRow("packing script, ANSI file names")
        << u"compile-ansi.php"_s
        << textFileBytes(
               packingScriptLines(defaults(), u"C:/Tools/App/compile"_s, u"D:/Out/My.phar"_s, true))
        << 39;
}

void TestPluginFiles::goldenFiles()
{
    QFETCH(QString, golden);
    QFETCH(QByteArray, generated);
    QFETCH(int, lineCount);
    QCOMPARE(generated, ::golden(golden));
    QVERIFY(!generated.startsWith("\xEF\xBB\xBF"));
    QVERIFY(generated.endsWith("\r\n"));
    QCOMPARE(generated.count("\r\n"), lineCount);
    QCOMPARE(generated.count('\n'), lineCount);
}

void TestPluginFiles::scriptKeepsItsLinesWhateverTheValues()
{
    const QString text = u"a\r\nb\"c\\d$e"_s;
    const QStringList lines = packingScriptLines(
        { text, text, text, text, text, text, text }, u"/tmp/we\"ird\nname"_s, text, false);
    QCOMPARE(lines.size(), 39);
    for (const QString &line : lines)
        QVERIFY2(!line.contains(u'\n') && !line.contains(u'\r'), qPrintable(line));
    QCOMPARE(pluginYmlLines({ text, text, text, text, text, text, text }).size(), 7);
    // The stub: 211 characters between "$phar->setStub('" and "');".
    QVERIFY(lines.at(7).startsWith(u"$phar->setStub('<?php "_s)
        && lines.at(7).endsWith(u"__HALT_COMPILER();');"_s));
    QCOMPARE(lines.at(7).size(), qsizetype(16 + 211 + 3));
}

void TestPluginFiles::mainClass_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("api");
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QStringList>("expected");
    const QStringList head = { u"<?php "_s, QString(), u"namespace Plugin;"_s, QString(),
        u"use pocketmine\\plugin\\PluginBase;"_s, QString(), u"class Main extends PluginBase{"_s,
        QString() };
    const QStringList tail = { u"}"_s, QString(), u"?>"_s };

    QTest::newRow("no events: body of one empty line")
        << u"Plugin\\Main"_s << u"1.0.0"_s << QList<Event>() << head + tail;
    QTest::newRow("deep namespace") << u"a\\b\\C"_s << u"1.0.0"_s << QList<Event>()
                                    << QStringList { u"<?php "_s, QString(), u"namespace a\\b;"_s,
                                           QString(), u"use pocketmine\\plugin\\PluginBase;"_s,
                                           QString(), u"class C extends PluginBase{"_s, QString() }
            + tail;
    QTest::newRow("document order, other actions skipped")
        << u"Plugin\\Main"_s << u"1.0.0"_s
        << QList<Event> { { u"ev_3"_s,
                              { message(u"Bye"_s), { 2, writeArgumentField(u"x"_s) },
                                  { std::nullopt, u"y"_s } } },
               { u"ev_99"_s, { message(u"lost"_s) } }, { u"ev_1"_s, {} },
               { u"ev_2"_s, { message(u"one"_s), message(u"two"_s) } } }
        << head
            + QStringList { u"public function onDisable(){"_s,
                  u"$this->getLogger()->info(\"Bye\");"_s, u"}"_s, u"public function onEnable(){"_s,
                  u"}"_s, u"public function onLoad(){"_s, u"$this->getLogger()->info(\"one\");"_s,
                  u"$this->getLogger()->info(\"two\");"_s, u"}"_s }
            + tail;
    QTest::newRow("API 4: void methods")
        << u"Plugin\\Main"_s << u"4.0.0"_s
        << QList<Event> { { u"ev_1"_s, { message(u"Hi"_s) } }, { u"ev_3"_s, {} } }
        << head
            + QStringList { u"public function onEnable() : void{"_s,
                  u"$this->getLogger()->info(\"Hi\");"_s, u"}"_s,
                  u"public function onDisable() : void{"_s, u"}"_s }
            + tail;
    QTest::newRow("message escaped")
        << u"Plugin\\Main"_s << u"1.0.0"_s
        << QList<Event> { { u"ev_1"_s, { message(u"\u00a7c\"$a\\"_s) } } }
        << head
            + QStringList { u"public function onEnable(){"_s,
                  u"$this->getLogger()->info(\"\u00a7c\\\"\\$a\\\\\");"_s, u"}"_s }
            + tail;

    // The class as a listener: onEnable made to register it.
    const auto listenerHead = [](const QStringList &uses) {
        QStringList lines = { u"<?php "_s, QString(), u"namespace Plugin;"_s, QString() };
        for (const QString &use : uses)
            lines.append(u"use "_s + use + u";"_s);
        return lines
            + QStringList { QString(), u"class Main extends PluginBase implements Listener{"_s,
                  QString() };
    };
    const QString registerLine
        = u"$this->getServer()->getPluginManager()->registerEvents($this, $this);"_s;
    QTest::newRow("player event without an enable event")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { { u"ev_4"_s, { action(2, u"Welcome, {player}!"_s) } } }
        << listenerHead(
               { u"pocketmine\\event\\Listener"_s, u"pocketmine\\event\\player\\PlayerJoinEvent"_s,
                   u"pocketmine\\plugin\\PluginBase"_s })
            + QStringList { u"public function onEnable() : void{"_s, registerLine, u"}"_s,
                  u"public function onPlayerJoin(PlayerJoinEvent $event) : void{"_s,
                  u"$event->getPlayer()->sendMessage(str_replace(\"{player}\", "
                  u"$event->getPlayer()->getName(), \"Welcome, {player}!\"));"_s,
                  u"}"_s }
            + tail;
    QTest::newRow("registered first in the enable event, in its place")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { { u"ev_3"_s, { message(u"Bye"_s) } },
               { u"ev_5"_s, { action(4, u"no {player}"_s), action(3, u"left"_s) } },
               { u"ev_1"_s, { message(u"Hi {player}"_s) } }, { u"ev_7"_s, {} } }
        << listenerHead(
               { u"pocketmine\\event\\Listener"_s, u"pocketmine\\event\\player\\PlayerDeathEvent"_s,
                   u"pocketmine\\event\\player\\PlayerQuitEvent"_s,
                   u"pocketmine\\plugin\\PluginBase"_s })
            + QStringList { u"public function onDisable() : void{"_s,
                  u"$this->getLogger()->info(\"Bye\");"_s, u"}"_s,
                  u"public function onPlayerQuit(PlayerQuitEvent $event) : void{"_s,
                  u"$event->getPlayer()->kick(str_replace(\"{player}\", "
                  u"$event->getPlayer()->getName(), \"no {player}\"));"_s,
                  u"$this->getServer()->broadcastMessage(\"left\");"_s, u"}"_s,
                  u"public function onEnable() : void{"_s, registerLine,
                  u"$this->getLogger()->info(\"Hi {player}\");"_s, u"}"_s,
                  u"public function onPlayerDeath(PlayerDeathEvent $event) : void{"_s, u"}"_s }
            + tail;
    // No player: {player} is text, and what needs a player is left out.
    QTest::newRow("player actions on a plugin event")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { { u"ev_2"_s,
               { action(2, u"x"_s), action(3, u"All {player}"_s), action(4, u"y"_s),
                   action(5, u"say {player}"_s) } } }
        << QStringList { u"<?php "_s, QString(), u"namespace Plugin;"_s, QString(),
               u"use pocketmine\\console\\ConsoleCommandSender;"_s,
               u"use pocketmine\\plugin\\PluginBase;"_s, QString(),
               u"class Main extends PluginBase{"_s, QString(),
               u"public function onLoad() : void{"_s,
               u"$this->getServer()->broadcastMessage(\"All {player}\");"_s,
               u"$this->getServer()->dispatchCommand(new ConsoleCommandSender($this->getServer(), "
               u"$this->getServer()->getLanguage()), \"say {player}\");"_s,
               u"}"_s }
            + tail;
    const QStringList commandImports
        = { u"pocketmine\\command\\Command"_s, u"pocketmine\\command\\CommandSender"_s };
    const QString onCommand = u"public function onCommand(CommandSender $sender, Command $command, "
                              u"string $label, array $args) : bool{"_s;
    const QStringList needsPlayer = { u"if(!($sender instanceof Player)){"_s,
        u"$sender->sendMessage(\"This command needs a player: use it in the game.\");"_s, u"}"_s };
    // One method for every command, at the end; what needs a player acts on
    // the one who used it, when a player did.
    QTest::newRow("commands")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { command(u"rules"_s, CommandUsers::Everyone,
                              { action(ReplyActionId, u"Hi {sender}"_s),
                                  action(KickActionId, u"Bye {1}"_s),
                                  action(MessageActionId, u"{args}"_s) }),
               { u"ev_3"_s, { message(u"Bye"_s) } },
               command(u"\"x\""_s, CommandUsers::Operators, { action(BroadcastActionId, u"x"_s) }) }
        << QStringList { u"<?php "_s, QString(), u"namespace Plugin;"_s, QString(),
               u"use pocketmine\\command\\Command;"_s, u"use pocketmine\\command\\CommandSender;"_s,
               u"use pocketmine\\player\\Player;"_s, u"use pocketmine\\plugin\\PluginBase;"_s,
               QString(), u"class Main extends PluginBase{"_s, QString(),
               u"public function onDisable() : void{"_s, u"$this->getLogger()->info(\"Bye\");"_s,
               u"}"_s, onCommand, u"if($command->getName() === \"rules\"){"_s,
               u"$sender->sendMessage(str_replace(\"{sender}\", $sender->getName(), \"Hi "
               u"{sender}\"));"_s,
               u"if($sender instanceof Player){"_s,
               u"$sender->kick(str_replace(\"{1}\", ($args[0] ?? \"\"), \"Bye {1}\"));"_s, u"}"_s,
               u"$this->getLogger()->info(str_replace(\"{args}\", implode(\" \", $args), "
               u"\"{args}\"));"_s }
            + needsPlayer
            + QStringList { u"return true;"_s, u"}"_s,
                  u"if($command->getName() === \"\\\"x\\\"\"){"_s,
                  u"$this->getServer()->broadcastMessage(\"x\");"_s, u"return true;"_s, u"}"_s,
                  u"return false;"_s, u"}"_s }
            + tail;
    // onEnable made for them, or the enable event's: after the listener's
    // registration, before its actions.
    QTest::newRow("a timer without an enable event")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { makeTimerEvent(300,
               { action(BroadcastActionId, u"Vote!"_s), action(KickActionId, u"no"_s),
                   action(CommandActionId, u"save-all"_s) }) }
        << QStringList { u"<?php "_s, QString(), u"namespace Plugin;"_s, QString(),
               u"use pocketmine\\console\\ConsoleCommandSender;"_s,
               u"use pocketmine\\plugin\\PluginBase;"_s,
               u"use pocketmine\\scheduler\\ClosureTask;"_s, QString(),
               u"class Main extends PluginBase{"_s, QString(),
               u"public function onEnable() : void{"_s,
               u"$this->getScheduler()->scheduleRepeatingTask(new ClosureTask(function() : "
               u"void{"_s,
               u"$this->getServer()->broadcastMessage(\"Vote!\");"_s,
               u"$this->getServer()->dispatchCommand(new ConsoleCommandSender($this->getServer(), "
               u"$this->getServer()->getLanguage()), \"save-all\");"_s,
               u"}), 6000);"_s, u"}"_s }
            + tail;
    QTest::newRow("timers in the enable event")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { makeTimerEvent(1, { action(BroadcastActionId, u"tick"_s) }),
               { u"ev_4"_s, {} }, { u"ev_1"_s, { message(u"Hi"_s) } },
               makeTimerEvent(MaxTimerSeconds) }
        << listenerHead(
               { u"pocketmine\\event\\Listener"_s, u"pocketmine\\event\\player\\PlayerJoinEvent"_s,
                   u"pocketmine\\plugin\\PluginBase"_s, u"pocketmine\\scheduler\\ClosureTask"_s })
            + QStringList { u"public function onPlayerJoin(PlayerJoinEvent $event) : void{"_s,
                  u"}"_s, u"public function onEnable() : void{"_s, registerLine,
                  u"$this->getScheduler()->scheduleRepeatingTask(new ClosureTask(function() : "
                  u"void{"_s,
                  u"$this->getServer()->broadcastMessage(\"tick\");"_s, u"}), 20);"_s,
                  u"$this->getScheduler()->scheduleRepeatingTask(new ClosureTask(function() : "
                  u"void{"_s,
                  u"}), 2147483640);"_s, u"$this->getLogger()->info(\"Hi\");"_s, u"}"_s }
            + tail;
    // Only a hand-edited file holds them, and the check refuses it.
    QTest::newRow("commands and timers whose settings do not read")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { { u"ev_9"_s, { message(u"a"_s) }, { { u"name"_s, u"a"_s } } },
               { u"ev_10"_s, { message(u"b"_s) }, { { u"seconds"_s, u"0"_s } } } }
        << QStringList { u"<?php "_s, QString(), u"namespace Plugin;"_s, QString() }
            + QStringList { u"use pocketmine\\command\\Command;"_s,
                  u"use pocketmine\\command\\CommandSender;"_s,
                  u"use pocketmine\\plugin\\PluginBase;"_s,
                  u"use pocketmine\\scheduler\\ClosureTask;"_s, QString(),
                  u"class Main extends PluginBase{"_s, QString(),
                  u"public function onEnable() : void{"_s, u"}"_s, onCommand, u"return false;"_s,
                  u"}"_s }
            + tail;
    QTest::newRow("the reply outside a command")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { { u"ev_1"_s, { action(ReplyActionId, u"x"_s), message(u"y"_s) } } }
        << head
            + QStringList { u"public function onEnable() : void{"_s,
                  u"$this->getLogger()->info(\"y\");"_s, u"}"_s }
            + tail;
    QTest::newRow("several placeholders in one pass")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { command(u"a"_s, CommandUsers::Everyone,
               { action(CommandActionId, u"tell {sender} {2}:{1}"_s) }) }
        << QStringList { u"<?php "_s, QString(), u"namespace Plugin;"_s, QString() }
            + QStringList { u"use pocketmine\\command\\Command;"_s,
                  u"use pocketmine\\command\\CommandSender;"_s,
                  u"use pocketmine\\console\\ConsoleCommandSender;"_s,
                  u"use pocketmine\\plugin\\PluginBase;"_s, QString(),
                  u"class Main extends PluginBase{"_s, QString(), onCommand,
                  u"if($command->getName() === \"a\"){"_s,
                  u"$this->getServer()->dispatchCommand(new "
                  u"ConsoleCommandSender($this->getServer(), "
                  u"$this->getServer()->getLanguage()), strtr(\"tell \\\"{sender}\\\" "
                  u"\\\"{2}:{1}\\\"\", [\"{sender}\" => addcslashes($sender->getName(), "
                  u"'\"\\\\'), \"{1}\" => addcslashes(($args[0] ?? \"\"), '\"\\\\'), \"{2}\" "
                  u"=> addcslashes(($args[1] ?? \"\"), '\"\\\\')]));"_s,
                  u"return true;"_s, u"}"_s, u"return false;"_s, u"}"_s }
            + tail;
    QTest::newRow("command with the player's name")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { { u"ev_6"_s, { action(5, u"kick {player} spam"_s) } } }
        << listenerHead({ u"pocketmine\\console\\ConsoleCommandSender"_s,
               u"pocketmine\\event\\Listener"_s, u"pocketmine\\event\\player\\PlayerChatEvent"_s,
               u"pocketmine\\plugin\\PluginBase"_s })
            + QStringList { u"public function onEnable() : void{"_s, registerLine, u"}"_s,
                  u"public function onPlayerChat(PlayerChatEvent $event) : void{"_s,
                  u"$this->getServer()->dispatchCommand(new "
                  u"ConsoleCommandSender($this->getServer(), "
                  u"$this->getServer()->getLanguage()), str_replace(\"{player}\", "
                  u"addcslashes($event->getPlayer()->getName(), '\"\\\\'), "
                  u"\"kick \\\"{player}\\\" spam\"));"_s,
                  u"}"_s }
            + tail;
    // Cancelling and conditions: a condition that fails ends the handler.
    QTest::newRow("block break: cancelled unless the player may build")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { { u"ev_11"_s,
               { actionWithValues(NoPermissionConditionId, { u"plugin.build"_s }),
                   actionWithValues(CancelActionId, {}),
                   actionWithValues(PopupActionId, { u"No, {player}: {block} \"$x\""_s }) } } }
        << listenerHead(
               { u"pocketmine\\event\\Listener"_s, u"pocketmine\\event\\block\\BlockBreakEvent"_s,
                   u"pocketmine\\plugin\\PluginBase"_s })
            + QStringList { u"public function onEnable() : void{"_s, registerLine, u"}"_s,
                  u"public function onBlockBreak(BlockBreakEvent $event) : void{"_s,
                  u"if($event->getPlayer()->hasPermission(\"plugin.build\")){"_s, u"return;"_s,
                  u"}"_s, u"$event->cancel();"_s,
                  u"$event->getPlayer()->sendPopup(strtr(\"No, {player}: {block} \\\"\\$x\\\"\", "
                  u"[\"{player}\" => $event->getPlayer()->getName(), \"{block}\" => "
                  u"$event->getBlock()->getName()]));"_s,
                  u"}"_s }
            + tail;
    // Every entity's damage comes to the handler; it leaves all but players.
    QTest::newRow("hurt: a player's, with a title and an effect")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { { u"ev_13"_s,
               { actionWithValues(PermissionConditionId, { u"pocketmine.group.user"_s }),
                   actionWithValues(TitleActionId, { u"-{damage}"_s, QString() }),
                   actionWithValues(EffectActionId, { u"regeneration"_s, u"30"_s, u"2"_s }) } } }
        << listenerHead({ u"pocketmine\\entity\\effect\\EffectInstance"_s,
               u"pocketmine\\entity\\effect\\StringToEffectParser"_s,
               u"pocketmine\\event\\Listener"_s, u"pocketmine\\event\\entity\\EntityDamageEvent"_s,
               u"pocketmine\\player\\Player"_s, u"pocketmine\\plugin\\PluginBase"_s })
            + QStringList { u"public function onEnable() : void{"_s, registerLine, u"}"_s,
                  u"public function onPlayerHurt(EntityDamageEvent $event) : void{"_s,
                  u"$player = $event->getEntity();"_s, u"if(!($player instanceof Player)){"_s,
                  u"return;"_s, u"}"_s,
                  u"if(!$player->hasPermission(\"pocketmine.group.user\")){"_s, u"return;"_s,
                  u"}"_s,
                  u"$player->sendTitle(str_replace(\"{damage}\", (string) "
                  u"round($event->getFinalDamage(), 2), \"-{damage}\"), \"\");"_s,
                  u"$effect = StringToEffectParser::getInstance()->parse(\"regeneration\");"_s,
                  u"if($effect !== null){"_s,
                  u"$player->getEffects()->add(new EffectInstance($effect, 600, 1));"_s, u"}"_s,
                  u"}"_s }
            + tail;
    // PocketMine 5 names the blocks placed in the event's transaction.
    const QList<Event> place = { { u"ev_12"_s,
        { actionWithValues(TextConditionId, { u"{block}"_s, u"TNT"_s }),
            actionWithValues(CancelActionId, {}) } } };
    const QStringList placeImports = { u"pocketmine\\event\\Listener"_s,
        u"pocketmine\\event\\block\\BlockPlaceEvent"_s, u"pocketmine\\plugin\\PluginBase"_s };
    QTest::newRow("place, API 5: the block from the transaction")
        << u"Plugin\\Main"_s << u"5.0.0"_s << place
        << listenerHead(placeImports)
            + QStringList { u"public function onEnable() : void{"_s, registerLine, u"}"_s,
                  u"public function onBlockPlace(BlockPlaceEvent $event) : void{"_s,
                  u"$block = \"\";"_s,
                  u"foreach($event->getTransaction()->getBlocks() as [$x, $y, $z, $placed]){"_s,
                  u"$block = $placed->getName();"_s, u"break;"_s, u"}"_s,
                  u"if(!str_contains(mb_convert_case(str_replace(\"{block}\", $block, "
                  u"\"{block}\"), "
                  u"MB_CASE_FOLD, \"UTF-8\"), mb_convert_case(\"TNT\", MB_CASE_FOLD, \"UTF-8\"))){"_s,
                  u"return;"_s, u"}"_s, u"$event->cancel();"_s, u"}"_s }
            + tail;
    QTest::newRow("place, API 4: the event's block") << u"Plugin\\Main"_s << u"4.0.0"_s << place
                                                     << listenerHead(placeImports)
            + QStringList { u"public function onEnable() : void{"_s, registerLine, u"}"_s,
                  u"public function onBlockPlace(BlockPlaceEvent $event) : void{"_s,
                  u"if(!str_contains(mb_convert_case(str_replace(\"{block}\", "
                  u"$event->getBlock()->getName(), \"{block}\"), MB_CASE_FOLD, \"UTF-8\"), "
                  u"mb_convert_case(\"TNT\", MB_CASE_FOLD, \"UTF-8\"))){"_s,
                  u"return;"_s, u"}"_s, u"$event->cancel();"_s, u"}"_s }
            + tail;
    QTest::newRow("place without the block's name")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { { u"ev_12"_s, { actionWithValues(CancelActionId, {}) } } }
        << listenerHead(placeImports)
            + QStringList { u"public function onEnable() : void{"_s, registerLine, u"}"_s,
                  u"public function onBlockPlace(BlockPlaceEvent $event) : void{"_s,
                  u"$event->cancel();"_s, u"}"_s }
            + tail;
    // A condition ends only its own command's branch, which has handled the
    // command, and only its own timer's closure.
    QTest::newRow("conditions in a command and a timer")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { makeTimerEvent(5,
                              { actionWithValues(TextConditionId, { u"a"_s, u"b"_s }),
                                  action(BroadcastActionId, u"x"_s) }),
               command(u"spawn"_s, CommandUsers::Everyone,
                   { actionWithValues(PermissionConditionId, { u"plugin.spawn"_s }),
                       actionWithValues(SpawnTeleportActionId, {}),
                       action(ReplyActionId, u"Done"_s) }) }
        << QStringList { u"<?php "_s, QString(), u"namespace Plugin;"_s, QString(),
               u"use pocketmine\\command\\Command;"_s, u"use pocketmine\\command\\CommandSender;"_s,
               u"use pocketmine\\player\\Player;"_s, u"use pocketmine\\plugin\\PluginBase;"_s,
               u"use pocketmine\\scheduler\\ClosureTask;"_s,
               u"use pocketmine\\world\\WorldException;"_s, QString(),
               u"class Main extends PluginBase{"_s, QString(),
               u"public function onEnable() : void{"_s,
               u"$this->getScheduler()->scheduleRepeatingTask(new ClosureTask(function() : "
               u"void{"_s,
               u"if(!str_contains(mb_convert_case(\"a\", MB_CASE_FOLD, \"UTF-8\"), "
               u"mb_convert_case(\"b\", MB_CASE_FOLD, \"UTF-8\"))){"_s,
               u"return;"_s, u"}"_s, u"$this->getServer()->broadcastMessage(\"x\");"_s,
               u"}), 100);"_s, u"}"_s, onCommand, u"if($command->getName() === \"spawn\"){"_s,
               u"if(!$sender->hasPermission(\"plugin.spawn\")){"_s, u"return true;"_s, u"}"_s,
               u"if($sender instanceof Player){"_s,
               u"$world = $this->getServer()->getWorldManager()->getDefaultWorld();"_s,
               u"if($world !== null){"_s, u"try{"_s, u"$spawn = $world->getSafeSpawn();"_s,
               u"}catch(WorldException $e){"_s, u"$spawn = $world->getSpawnLocation();"_s, u"}"_s,
               u"$sender->teleport($spawn);"_s, u"}"_s, u"}"_s,
               u"$sender->sendMessage(\"Done\");"_s }
            + needsPlayer + QStringList { u"return true;"_s, u"}"_s, u"return false;"_s, u"}"_s }
            + tail;
    // Only a hand-edited file holds them, and the check refuses it.
    QTest::newRow("actions where they may not stand, or with values they may not have")
        << u"Plugin\\Main"_s << u"5.0.0"_s
        << QList<Event> { { u"ev_1"_s,
                              { actionWithValues(CancelActionId, {}),
                                  actionWithValues(TitleActionId, { u"a"_s }),
                                  message(u"kept"_s) } },
               { u"ev_4"_s,
                   { actionWithValues(EffectActionId, { u"bad_omen"_s, u"5"_s, u"1"_s }),
                       actionWithValues(EffectActionId, { u"speed"_s, u"0"_s, u"1"_s }),
                       actionWithValues(PermissionConditionId, { u"a b"_s }) } } }
        << listenerHead(
               { u"pocketmine\\event\\Listener"_s, u"pocketmine\\event\\player\\PlayerJoinEvent"_s,
                   u"pocketmine\\plugin\\PluginBase"_s })
            + QStringList { u"public function onEnable() : void{"_s, registerLine,
                  u"$this->getLogger()->info(\"kept\");"_s, u"}"_s,
                  u"public function onPlayerJoin(PlayerJoinEvent $event) : void{"_s, u"}"_s }
            + tail;
}

void TestPluginFiles::mainClass()
{
    QFETCH(QString, main);
    QFETCH(QString, api);
    QFETCH(QList<Event>, events);
    QFETCH(QStringList, expected);
    QCOMPARE(Lumavane::mainClassLines(Lumavane::splitMain(main), api, events), expected);

    // The same lines, with what each known event's method and action became.
    const MainClassSource source = mainClassSource(splitMain(main), api, events);
    QCOMPARE(source.lines, expected);
    QList<Event> known;
    // Commands and timers are blocks inside onCommand and onEnable, not methods.
    for (const Event &event : events) {
        if (!getFunctionNameFromId(event.id).isEmpty() && !isServerEvent(event.id))
            known.append(event);
    }
    QCOMPARE(source.methods.size(), known.size());
    const bool listener = std::any_of(
        events.cbegin(), events.cend(), [](const Event &event) { return isPlayerEvent(event.id); });
    for (qsizetype i = 0; i < known.size(); ++i) {
        const GeneratedMethod &method = source.methods.at(i);
        QCOMPARE(method.eventId, known.at(i).id);
        QVERIFY(expected.at(method.firstLine)
                    .startsWith(u"public function "_s + getFunctionNameFromId(method.eventId)));
        QCOMPARE(expected.at(method.lastLine), u"}"_s);
        QCOMPARE(method.actionLines.size(), known.at(i).actions.size());
        // The body is the actions' lines, in order; a listener registers first.
        QList<int> body;
        for (const int line : method.actionLines) {
            if (line >= 0)
                body.append(line);
        }
        // onEnable registers a listener and schedules the timers' tasks first;
        // the hurt event's handler leaves what is no player, the place
        // event's may name the block placed.
        int start = method.firstLine + 1;
        if (method.eventId == EnableEventId) {
            if (listener)
                ++start;
            while (expected.at(start).startsWith(u"$this->getScheduler()"_s)) {
                while (!expected.at(start).startsWith(u"}), "_s))
                    ++start;
                ++start;
            }
        } else if (method.eventId == u"ev_13"_s) {
            start += 4;
        } else if (method.eventId == u"ev_12"_s && expected.at(start) == u"$block = \"\";"_s) {
            start += 5;
        }
        // Each action's lines run to the next one's.
        QCOMPARE(body.isEmpty() ? method.lastLine : body.first(), start);
        QVERIFY(std::adjacent_find(body.cbegin(), body.cend(), std::greater_equal<int>())
            == body.cend());
        // Where every action makes one line or none, those lines are the body.
        if (std::all_of(known.at(i).actions.cbegin(), known.at(i).actions.cend(),
                [](const Action &action) { return !action.id || *action.id <= ReplyActionId; })) {
            QList<int> bodyLines;
            for (int line = start; line < method.lastLine; ++line)
                bodyLines.append(line);
            QCOMPARE(body, bodyLines);
        }
    }
}

void TestPluginFiles::phpAcceptsGeneratedSources_data()
{
    QTest::addColumn<QStringList>("lines");
    QList<Action> actions;
    for (const QString &text : TrickyTexts)
        actions.append(message(text));
    const QList<Event> events
        = { { u"ev_1"_s, actions }, { u"ev_2"_s, actions }, { u"ev_3"_s, {} } };
    QTest::newRow("class, API 1.0.0")
        << mainClassLines(splitMain(u"Plugin\\Main"_s), u"1.0.0"_s, events);
    QTest::newRow("class, API 4.0.0")
        << mainClassLines(splitMain(u"a\\b\\C"_s), u"4.0.0"_s, events);
    QList<Action> everyAction;
    for (const QString &text : TrickyTexts + QStringList { u"{player} \"{player}\""_s }) {
        for (int id = MessageActionId; id <= ReplyActionId; ++id)
            everyAction.append(action(id, text));
    }
    QList<Event> everyEvent;
    for (int n = 1; n <= 8; ++n)
        everyEvent.append({ u"ev_"_s + QString::number(n), everyAction });
    QList<Action> placeholders = everyAction;
    for (const QString &text : { u"{sender} {args} {1}{2} \"{3}\" {9}{10} {player} {message}"_s,
             u"$args[0] {$sender} \\{1}"_s }) {
        for (int id = MessageActionId; id <= ReplyActionId; ++id)
            placeholders.append(action(id, text));
    }
    for (const QString &name : { u"rules"_s, u"a$b"_s, u"x\"y"_s, u"?> <?php"_s })
        everyEvent.append(command(name, CommandUsers::Everyone, placeholders));
    everyEvent.append(makeTimerEvent(300, placeholders));
    everyEvent.append(makeTimerEvent(1));
    everyEvent[5].actions = placeholders; // the chat event, with its text
    QTest::newRow("listener, commands and timers, every event and action")
        << mainClassLines(splitMain(u"a\\b\\C"_s), u"5.0.0"_s, everyEvent);
    // The new events and actions, every value tricky, with every placeholder.
    QList<Action> listenerActions;
    for (const QString &text : TrickyTexts
            + QStringList {
                u"{player} {block} {damage} {item} {message} {sender} {args} {1}"_s, QString() }) {
        for (int id = MessageActionId; id <= NoPermissionConditionId; ++id)
            listenerActions.append(actionWithValues(id, { text, text, text }));
        listenerActions.append(
            actionWithValues(EffectActionId, { u"jump_boost"_s, u"1000000"_s, u"255"_s }));
        listenerActions.append(actionWithValues(PermissionConditionId, { u"a.b-c_d"_s }));
        listenerActions.append(actionWithValues(NoPermissionConditionId, { u"a.b-c_d"_s }));
    }
    QList<Event> listenerEvents;
    for (int n = 1; n <= 15; ++n)
        listenerEvents.append({ u"ev_"_s + QString::number(n), listenerActions });
    listenerEvents.append(command(u"x"_s, CommandUsers::Everyone, listenerActions));
    listenerEvents.append(makeTimerEvent(5, listenerActions));
    for (const QString &api : { u"5.0.0"_s, u"4.0.0"_s }) {
        QTest::addRow("every event with the listener actions, API %s", qPrintable(api))
            << mainClassLines(splitMain(u"a\\b\\C"_s), api, listenerEvents);
    }
    for (const QString &text : TrickyTexts) {
        QTest::newRow(qPrintable(u"script with "_s + text)) << packingScriptLines(
            { text, text, text, text, text, text, text }, u"/tmp/"_s + text, text, false);
    }
}

void TestPluginFiles::phpAcceptsGeneratedSources()
{
    QFETCH(QStringList, lines);
    const QString path = m_dir.filePath(u"lint.php"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(textFileBytes(lines));
    file.close();
    const PhpRun php = PhpRun::run({ u"-l"_s, path });
    QVERIFY2(php.exitCode == 0, (php.out + php.err).constData());
}

void TestPluginFiles::runningTheClassLogsMessagesExactly()
{
    QList<Action> actions;
    for (const QString &text : TrickyTexts)
        actions.append(message(text));
    const QString path = m_dir.filePath(u"Main.php"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(textFileBytes(
        mainClassLines(splitMain(u"Plugin\\Main"_s), u"5.0.0"_s, { { u"ev_1"_s, actions } })));
    file.close();

    // A stand-in for PocketMine's plugin base: its logger prints each message in hex.
    const QString bootstrap = uR"(
namespace pocketmine\plugin { class Logger { function info($m) { echo bin2hex($m), "\n"; } }
class PluginBase { function getLogger() { return new Logger(); } } }
namespace { require $argv[1]; (new \Plugin\Main())->onEnable(); })"_s;
    const PhpRun php = PhpRun::run({ u"-r"_s, bootstrap, path });
    QCOMPARE(php.err, QByteArray());
    QCOMPARE(php.exitCode, 0);
    QByteArray expected;
    for (const QString &text : TrickyTexts)
        expected += text.toUtf8().toHex() + '\n';
    QCOMPARE(php.out, expected);
}

void TestPluginFiles::targetNormalised_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("target");
    QTest::newRow("kept") << u"/out/My.phar"_s << u"/out/My.phar"_s;
    QTest::newRow("capitals") << u"/out/My.PHAR"_s << u"/out/My.PHAR.phar"_s;
    QTest::newRow("no extension") << u"/out/My"_s << u"/out/My.phar"_s;
    QTest::newRow("other extension") << u"/out/My.phar.bak"_s << u"/out/My.phar.bak.phar"_s;
    QTest::newRow("short") << u"phar"_s << u"phar.phar"_s;
}

void TestPluginFiles::targetNormalised()
{
    QFETCH(QString, chosen);
    QFETCH(QString, target);
    QCOMPARE(Lumavane::normaliseTarget(chosen), target);
}

void TestPluginFiles::mainSplit_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("namespaceName");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("path"); // of the class file in the build directory and archive
    QTest::newRow("one level") << u"Plugin\\Main"_s << u"Plugin"_s << u"Main"_s << u"Plugin\\Main"_s
                               << u"src/Plugin/Main.php"_s;
    QTest::newRow("two levels") << u"a\\b\\C"_s << u"a\\b"_s << u"C"_s << u"a\\b\\C"_s
                                << u"src/a/b/C.php"_s;
    // The source declares Main\Main, so that is what the server must be told.
    QTest::newRow("no backslash") << u"Main"_s << u"Main"_s << u"Main"_s << u"Main\\Main"_s
                                  << u"src/Main/Main.php"_s;
}

void TestPluginFiles::mainSplit()
{
    QFETCH(QString, main);
    QFETCH(QString, namespaceName);
    QFETCH(QString, className);
    QFETCH(QString, reference);
    QFETCH(QString, path);
    const MainClassName split = Lumavane::splitMain(main);
    QCOMPARE(split.namespaceName, namespaceName);
    QCOMPARE(split.className, className);
    QCOMPARE(Lumavane::mainClassReference(main), reference);
    QCOMPARE(Lumavane::mainClassPath(split), path);
}

void TestPluginFiles::eventsMerged_data()
{
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QList<Event>>("merged");
    const Action a = message(u"a"_s), b = message(u"b"_s), c = message(u"c"_s);
    QTest::newRow("none") << QList<Event>() << QList<Event>();
    QTest::newRow("distinct ids keep their order") << QList<Event> { { u"ev_3"_s, { a } },
        { u"ev_1"_s, { b } } } << QList<Event> { { u"ev_3"_s, { a } }, { u"ev_1"_s, { b } } };
    QTest::newRow("twice: at the first, actions in file order")
        << QList<Event> { { u"ev_1"_s, { a } }, { u"ev_2"_s, { b } }, { u"ev_1"_s, { c, a } } }
        << QList<Event> { { u"ev_1"_s, { a, c, a } }, { u"ev_2"_s, { b } } };
    QTest::newRow("unknown ids too")
        << QList<Event> { { u"x"_s, { a } }, { u"x"_s, {} } } << QList<Event> { { u"x"_s, { a } } };
    const Event rules = command(u"rules"_s, CommandUsers::Everyone, { a });
    const Event heal = command(u"heal"_s, CommandUsers::Everyone, { b });
    QTest::newRow("commands and timers each on its own")
        << QList<Event> { rules, makeTimerEvent(5, { a }), heal, makeTimerEvent(5, { c }) }
        << QList<Event> { rules, makeTimerEvent(5, { a }), heal, makeTimerEvent(5, { c }) };
}

void TestPluginFiles::eventsMerged()
{
    QFETCH(QList<Event>, events);
    QFETCH(QList<Event>, merged);
    const QList<Event> result = mergeEvents(events);
    QCOMPARE(result.size(), merged.size());
    for (qsizetype i = 0; i < result.size(); ++i) {
        QCOMPARE(result[i].id, merged[i].id);
        QCOMPARE(result[i].attributes, merged[i].attributes);
        QCOMPARE(result[i].actions.size(), merged[i].actions.size());
        for (qsizetype k = 0; k < result[i].actions.size(); ++k)
            QCOMPARE(result[i].actions[k].args, merged[i].actions[k].args);
    }
}

void TestPluginFiles::pluginYmlDeclaresCommands_data()
{
    QTest::addColumn<QString>("name"); // the plugin's
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QStringList>("lines"); // after the seven settings
    QTest::newRow("no commands") << u"Plugin"_s
                                 << QList<Event> { makeTimerEvent(5),
                                        { u"ev_1"_s, { message(u"x"_s) } } }
                                 << QStringList();
    QTest::newRow("for everyone and for operators, values quoted where YAML needs it")
        << u"My Plugin"_s
        << QList<Event> { makeCommandEvent({ u"rules"_s, u"Shows the rules"_s, u"/rules [page]"_s,
                              CommandUsers::Everyone }),
               makeTimerEvent(5),
               makeCommandEvent({ u"yes"_s, u"a: b"_s, QString(), CommandUsers::Operators }) }
        << QStringList { u"commands:"_s, u"  rules:"_s, u"    description: Shows the rules"_s,
               u"    usage: \"/rules [page]\""_s, u"    permission: my plugin.command.rules"_s,
               u"  \"yes\":"_s, u"    description: \"a: b\""_s, u"    usage: \"\""_s,
               u"    permission: my plugin.command.yes"_s, u"permissions:"_s,
               u"  my plugin.command.rules:"_s, u"    default: true"_s,
               u"  my plugin.command.yes:"_s, u"    default: op"_s };
    // Someone must have them: operators do. Any other permission is
    // PocketMine's or another plugin's, and declaring it again would keep the
    // plugin from loading.
    QTest::newRow("the permissions conditions check in the plugin's namespace")
        << u"SpawnGuard"_s
        << QList<Event> { { u"ev_11"_s,
                              { actionWithValues(
                                    NoPermissionConditionId, { u"spawnguard.build"_s }),
                                  actionWithValues(
                                      PermissionConditionId, { u"pocketmine.group.operator"_s }),
                                  actionWithValues(PermissionConditionId, { u"SpawnGuard.x"_s }),
                                  actionWithValues(PermissionConditionId, { u"spawnguard"_s }) } },
               { u"ev_4"_s,
                   { actionWithValues(PermissionConditionId, { u"spawnguard.build"_s }) } },
               makeCommandEvent({ u"heal"_s, QString(), QString(), CommandUsers::Everyone },
                   { actionWithValues(PermissionConditionId, { u"spawnguard.command.heal"_s }),
                       actionWithValues(PermissionConditionId, { u"spawnguard.heal.other"_s }) }),
               // Left out of the build, so not declared.
               { u"ev_1"_s,
                   { actionWithValues(PermissionConditionId, { u"spawnguard.enable"_s }) } },
               { u"ev_4"_s, { actionWithValues(PermissionConditionId, { u"spawnguard.a b"_s }) } } }
        << QStringList { u"commands:"_s, u"  heal:"_s, u"    description: \"\""_s,
               u"    usage: \"\""_s, u"    permission: spawnguard.command.heal"_s,
               u"permissions:"_s, u"  spawnguard.command.heal:"_s, u"    default: true"_s,
               u"  spawnguard.build:"_s, u"    default: op"_s, u"  spawnguard.heal.other:"_s,
               u"    default: op"_s };
    QTest::newRow("a condition's permission without commands")
        << u"Guard"_s
        << QList<Event> { { u"ev_12"_s,
               { actionWithValues(NoPermissionConditionId, { u"guard.build"_s }) } } }
        << QStringList { u"permissions:"_s, u"  guard.build:"_s, u"    default: op"_s };
    // A command whose users do not read is the check's to refuse.
    QTest::newRow("left out when its settings do not read")
        << u"Plugin"_s
        << QList<Event> { { u"ev_9"_s, {}, { { u"name"_s, u"a"_s }, { u"users"_s, u"all"_s } } } }
        << QStringList();
}

void TestPluginFiles::pluginYmlDeclaresCommands()
{
    QFETCH(QString, name);
    QFETCH(QList<Event>, events);
    QFETCH(QStringList, lines);
    PluginSettings info = defaults();
    info.name = name;
    const QStringList settings = pluginYmlLines(info);
    QCOMPARE(settings.size(), 7);
    QCOMPARE(pluginYmlLines(info, events), settings + lines);
}

void TestPluginFiles::voidReturnType_data()
{
    QTest::addColumn<QString>("api");
    QTest::addColumn<bool>("needed");
    QTest::newRow("1.0.0") << u"1.0.0"_s << false;
    QTest::newRow("3.99.0") << u"3.99.0"_s << false;
    QTest::newRow("4.0.0") << u"4.0.0"_s << true;
    QTest::newRow("5") << u"5"_s << true;
    QTest::newRow("10.0") << u"10.0"_s << true;
    QTest::newRow("huge") << u"99999999999999999999.0"_s << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot first") << u".4"_s << false;
    QTest::newRow("letter") << u"v4.0.0"_s << false;
}

void TestPluginFiles::voidReturnType()
{
    QFETCH(QString, api);
    QFETCH(bool, needed);
    QCOMPARE(Lumavane::isApi4OrLater(api), needed);
}

QTEST_APPLESS_MAIN(TestPluginFiles)
#include "test_pluginfiles.moc"
