#include "pluginbuild/pluginfiles.h"

#include "events/actionvalues.h"
#include "events/catalog.h"
#include "events/serverevents.h"
#include "pluginbuild/literals.h"

#include <QHash>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

// The stub: prints the plugin's metadata when the archive is run by itself.
constexpr char16_t Stub[]
    = uR"S(<?php if(extension_loaded("phar")){$phar = new \Phar(__FILE__);foreach($phar->getMetadata() as $key => $value){echo ucfirst($key).": ".(is_array($value) ? implode(", ", $value):$value)."\n";}} __HALT_COMPILER();)S";

// The server's ticks, in which effects last and tasks repeat.
constexpr int TicksPerSecond = 20;

// The event's player, in the handler of an event with a player.
QString player(const QString &eventId)
{
    return eventId == HurtEventId ? u"$player"_s : u"$event->getPlayer()"_s;
}

// What the console reads when a command's actions need a player. English, as
// the server's own messages are by default: the plugin's bytes follow the
// project alone, never the language the program happened to run in.
constexpr QStringView NeedsPlayerText = u"This command needs a player: use it in the game.";

// The plugin's target: PocketMine 5 took getBlock() from the place event.
struct Target
{
    QString eventId;
    bool api5 = true;
};

// The PHP expression the plugin puts in for a placeholder of the event.
QString placeholderValue(const QString &placeholder, const Target &target)
{
    if (placeholder == PlayerPlaceholder)
        return player(target.eventId) + u"->getName()"_s;
    if (placeholder == MessagePlaceholder)
        return u"$event->getMessage()"_s;
    if (placeholder == BlockPlaceholder) {
        // The handler finds the placed block's name first.
        return target.eventId == PlaceEventId && target.api5 ? u"$block"_s
                                                             : u"$event->getBlock()->getName()"_s;
    }
    if (placeholder == DamagePlaceholder)
        return u"(string) round($event->getFinalDamage(), 2)"_s;
    if (placeholder == ItemPlaceholder)
        return u"$event->getItem()->getName()"_s;
    if (placeholder == SenderPlaceholder)
        return u"$sender->getName()"_s;
    if (placeholder == ArgumentsPlaceholder)
        return u"implode(\" \", $args)"_s;
    // {1} to {9}: the argument, empty when it was not given.
    const int number = QStringView(placeholder).sliced(1, placeholder.size() - 2).toInt();
    return u"($args[%1] ?? \"\")"_s.arg(number - 1);
}

// A text of the action as a PHP expression: the value as a literal, with the
// event's placeholders replaced at run time, in one pass, so that no value
// put in is read again. In a command the words that hold one are quoted here
// and the value is escaped for those quotes, so that the server reads the
// arguments as typed, the whole value (a name may hold blanks) where the
// placeholder stood.
QString textExpression(const QString &text, int actionId, const Target &target)
{
    QStringList used;
    for (const QString &placeholder : eventPlaceholders(target.eventId)) {
        if (text.contains(placeholder))
            used.append(placeholder);
    }
    if (used.isEmpty())
        return phpStringLiteral(text);
    const bool command = actionId == CommandActionId;
    const auto value = [&](const QString &placeholder) {
        const QString expression = placeholderValue(placeholder, target);
        return command ? uR"(addcslashes(%1, '"\\'))"_s.arg(expression) : expression;
    };
    const QString literal = phpStringLiteral(command ? quotePlaceholderWords(text, used) : text);
    if (used.size() == 1) {
        return u"str_replace(%1, %2, %3)"_s.arg(
            phpStringLiteral(used.first()), value(used.first()), literal);
    }
    QStringList pairs;
    for (const QString &placeholder : used)
        pairs.append(u"%1 => %2"_s.arg(phpStringLiteral(placeholder), value(placeholder)));
    return u"strtr(%1, [%2])"_s.arg(literal, pairs.join(u", "_s));
}

// The action is part of the build: the event allows it and its values do.
bool isBuilt(const ProjectDocument::Action &action, const QString &eventId)
{
    return action.id && isActionAllowed(eventId, *action.id)
        && areActionValuesValid(*action.id, actionValues(*action.id, action.args));
}

// The action's texts (as the values that placeholders may stand in).
QStringList actionTexts(const ProjectDocument::Action &action)
{
    const int id = action.id.value_or(0);
    QStringList texts;
    const QStringList values = actionValues(id, action.args);
    for (int n = 1; n <= values.size(); ++n) {
        if (actionValueKind(id, n) == ActionValueKind::Text)
            texts.append(values[n - 1]);
    }
    return texts;
}

// The text as the plugin compares it: case-folded, as UTF-8.
QString caseFolded(const QString &expression)
{
    return u"mb_convert_case(%1, MB_CASE_FOLD, \"UTF-8\")"_s.arg(expression);
}

// What the plugin gives the player for the effect action's values.
QStringList effectLines(const QStringList &values, const QString &target)
{
    const int seconds = parseWholeNumber(values[1], 1, MaxEffectSeconds).value_or(1);
    const int level = parseWholeNumber(values[2], 1, MaxEffectLevel).value_or(1);
    // A server without the effect gives none, and nothing fails.
    return { u"$effect = StringToEffectParser::getInstance()->parse(%1);"_s.arg(
                 phpStringLiteral(values[0])),
        u"if($effect !== null){"_s,
        target
            + u"->getEffects()->add(new EffectInstance($effect, %1, %2));"_s
                  .arg(qint64(seconds) * TicksPerSecond)
                  .arg(level - 1),
        u"}"_s };
}

// The player to the default world's safe spawn; where the terrain there is
// not generated yet, to the spawn itself.
QStringList spawnTeleportLines(const QString &target)
{
    return { u"$world = $this->getServer()->getWorldManager()->getDefaultWorld();"_s,
        u"if($world !== null){"_s, u"try{"_s, u"$spawn = $world->getSafeSpawn();"_s,
        u"}catch(WorldException $e){"_s, u"$spawn = $world->getSpawnLocation();"_s, u"}"_s,
        target + u"->teleport($spawn);"_s, u"}"_s };
}

// The PHP lines of an action; none for an action that makes none here. In a
// command what needs a player acts on the one who used it, if a player did.
// A condition that fails leaves the event's block: its method, its task's
// closure, or its command's branch of onCommand, which has handled it.
QStringList actionLines(const ProjectDocument::Action &action, const Target &where)
{
    const QString &eventId = where.eventId;
    if (!isBuilt(action, eventId))
        return {};
    const int id = *action.id;
    const bool command = isCommandEvent(eventId);
    const QString target = command ? u"$sender"_s : player(eventId);
    const QStringList values = actionValues(id, action.args);
    const auto text = [&](int n) { return textExpression(values[n], id, where); };
    const auto stopIf = [&](const QString &condition) {
        return QStringList { u"if(%1){"_s.arg(condition),
            command ? u"return true;"_s : u"return;"_s, u"}"_s };
    };
    QStringList lines;
    switch (id) {
    case MessageActionId:
        lines = { u"$this->getLogger()->info(%1);"_s.arg(text(0)) };
        break;
    case PlayerMessageActionId:
    case ReplyActionId:
        lines = { target + u"->sendMessage(%1);"_s.arg(text(0)) };
        break;
    case BroadcastActionId:
        lines = { u"$this->getServer()->broadcastMessage(%1);"_s.arg(text(0)) };
        break;
    case KickActionId:
        lines = { target + u"->kick(%1);"_s.arg(text(0)) };
        break;
    case CommandActionId:
        lines = { u"$this->getServer()->dispatchCommand(new "
                  u"ConsoleCommandSender($this->getServer(), $this->getServer()->getLanguage()), "
                  u"%1);"_s.arg(text(0)) };
        break;
    case CancelActionId:
        lines = { u"$event->cancel();"_s };
        break;
    case PermissionConditionId:
        lines = stopIf(u"!"_s + target + u"->hasPermission(%1)"_s.arg(phpStringLiteral(values[0])));
        break;
    case NoPermissionConditionId:
        lines = stopIf(target + u"->hasPermission(%1)"_s.arg(phpStringLiteral(values[0])));
        break;
    case TextConditionId:
        // Both texts case-folded, any letter's case; an empty text is in any
        // text, an empty one too (where mb_stripos finds nothing).
        lines = stopIf(u"!str_contains(%1, %2)"_s.arg(caseFolded(text(0)), caseFolded(text(1))));
        break;
    case TitleActionId:
        lines = { target + u"->sendTitle(%1, %2);"_s.arg(text(0), text(1)) };
        break;
    case PopupActionId:
        lines = { target + u"->sendPopup(%1);"_s.arg(text(0)) };
        break;
    case EffectActionId:
        lines = effectLines(values, target);
        break;
    case SpawnTeleportActionId:
        lines = spawnTeleportLines(target);
        break;
    default:
        return {};
    }
    if (command && actionNeedsPlayer(id))
        return QStringList { u"if($sender instanceof Player){"_s } + lines + QStringList { u"}"_s };
    return lines;
}

// What a handler does before the event's actions: the hurt event's leaves
// every entity but a player; the place event's finds the name of the block
// placed (the first of them: a door or a bed places two) when an action
// needs it.
QStringList handlerStart(const ProjectDocument::Event &event, const Target &target)
{
    if (event.id == HurtEventId) {
        return { u"$player = $event->getEntity();"_s, u"if(!($player instanceof Player)){"_s,
            u"return;"_s, u"}"_s };
    }
    if (event.id != PlaceEventId || !target.api5)
        return {};
    const bool named = std::any_of(
        event.actions.cbegin(), event.actions.cend(), [&](const ProjectDocument::Action &action) {
            if (!isBuilt(action, event.id))
                return false;
            const QStringList texts = actionTexts(action);
            return std::any_of(texts.cbegin(), texts.cend(),
                [](const QString &text) { return text.contains(BlockPlaceholder); });
        });
    if (!named)
        return {};
    return { u"$block = \"\";"_s,
        u"foreach($event->getTransaction()->getBlocks() as [$x, $y, $z, $placed]){"_s,
        u"$block = $placed->getName();"_s, u"break;"_s, u"}"_s };
}

// Writes the methods of the main class and notes which lines each event and
// each of its actions became.
class MethodWriter
{
public:
    MethodWriter(MainClassSource &source, bool api5)
        : m_source(source)
        , m_api5(api5)
    {
    }

    // The actions of event between an opening and a closing line, noted as
    // a method unless noted is false; beforeActions writes what comes first.
    void appendEvent(const ProjectDocument::Event &event, const QString &opening,
        const QStringList &beforeClosing, const QString &closing, bool noted = true,
        const std::function<void()> &beforeActions = {})
    {
        QStringList &lines = m_source.lines;
        GeneratedMethod generated { event.id, int(lines.size()), 0, {} };
        lines.append(opening);
        if (beforeActions)
            beforeActions();
        generated.actionLines.reserve(event.actions.size());
        const Target target { event.id, m_api5 };
        for (const ProjectDocument::Action &action : event.actions) {
            const QStringList made = actionLines(action, target);
            generated.actionLines.append(made.isEmpty() ? -1 : int(lines.size()));
            lines.append(made);
        }
        lines.append(beforeClosing);
        generated.lastLine = int(lines.size());
        lines.append(closing);
        if (noted)
            m_source.methods.append(std::move(generated));
    }

    // The repeating tasks of the timers, as onEnable schedules them.
    void appendTimers(const QList<ProjectDocument::Event> &events)
    {
        for (const ProjectDocument::Event &event : events) {
            const std::optional<int> seconds = timerSeconds(event);
            if (!seconds)
                continue;
            appendEvent(event,
                u"$this->getScheduler()->scheduleRepeatingTask(new ClosureTask(function() : "
                u"void{"_s,
                {}, u"}), %1);"_s.arg(qint64(*seconds) * TicksPerSecond), false);
        }
    }

    // The method that runs the actions of the command used; the commands whose
    // settings it cannot read are left out, as the check refuses them.
    void appendOnCommand(const QList<ProjectDocument::Event> &events)
    {
        QStringList &lines = m_source.lines;
        lines.append(u"public function onCommand(CommandSender $sender, Command $command, "
                     u"string $label, array $args) : bool{"_s);
        for (const ProjectDocument::Event &event : events) {
            const std::optional<CommandSettings> settings = commandSettings(event);
            if (!settings)
                continue;
            QStringList beforeClosing;
            const bool needsPlayer = std::any_of(event.actions.cbegin(), event.actions.cend(),
                [&event](const ProjectDocument::Action &action) {
                    return isBuilt(action, event.id) && actionNeedsPlayer(*action.id);
                });
            if (needsPlayer) {
                beforeClosing = { u"if(!($sender instanceof Player)){"_s,
                    u"$sender->sendMessage(%1);"_s.arg(
                        phpStringLiteral(NeedsPlayerText.toString())),
                    u"}"_s };
            }
            beforeClosing.append(u"return true;"_s);
            appendEvent(event,
                u"if($command->getName() === %1){"_s.arg(phpStringLiteral(settings->name)),
                beforeClosing, u"}"_s, false);
        }
        lines.append({ u"return false;"_s, u"}"_s });
    }

    // The handler of an event with a player: what it does first, then the
    // event's actions.
    void appendHandler(const ProjectDocument::Event &event)
    {
        const QString eventClass = eventClassFromId(event.id);
        const QStringList start = handlerStart(event, { event.id, m_api5 });
        appendEvent(event,
            u"public function %1(%2 $event) : void{"_s.arg(
                getFunctionNameFromId(event.id), eventClass.mid(eventClass.lastIndexOf(u'\\') + 1)),
            {}, u"}"_s, true, [&] { m_source.lines.append(start); });
    }

private:
    MainClassSource &m_source;
    bool m_api5;
};

} // namespace

MainClassName splitMain(const QString &main)
{
    const qsizetype slash = main.lastIndexOf(u'\\');
    if (slash < 0)
        return { main, main };
    return { main.left(slash), main.mid(slash + 1) };
}

QString mainClassReference(const QString &main)
{
    return main.contains(u'\\') ? main : main + u'\\' + main;
}

QString mainClassPath(const MainClassName &main)
{
    return u"src/"_s + QString(main.namespaceName).replace(u'\\', u'/') + u'/' + main.className
        + u".php"_s;
}

QString normaliseTarget(const QString &target)
{
    if (target.endsWith(u".phar"_s, Qt::CaseSensitive))
        return target;
    return target + u".phar"_s;
}

namespace {

bool isApiMajorAtLeast(const QString &api, int major)
{
    const QStringView digits
        = QStringView(api).left(api.indexOf(u'.') < 0 ? api.size() : api.indexOf(u'.'));
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
    }
    // More digits than an int holds are certainly a version past any major.
    bool ok = false;
    const int number = digits.toInt(&ok);
    return !ok || number >= major;
}

} // namespace

bool isApi4OrLater(const QString &api) { return isApiMajorAtLeast(api, 4); }

bool isApi5OrLater(const QString &api) { return isApiMajorAtLeast(api, 5); }

QStringList packingScriptLines(const PluginSettings &info, const QString &buildDirectory,
    const QString &archivePath, bool ansiFileNames)
{
    const auto entry = [](QStringView key, const QString &value) {
        return u"\"%1\" => %2,"_s.arg(key, phpStringLiteral(value));
    };
    // Both paths are taken as they are. Only where file names are in the ANSI
    // code page are they converted; elsewhere lines 3 and 5 resolve the build
    // directory the way line 29 resolves its files, so that the names in the
    // archive are relative to the same prefix even when the path has a link.
    const QString dirLine = ansiFileNames ? u"$dir = iconv(\"UTF-8\", \"WINDOWS-1251\", $dir);"_s
                                          : u"$dir = realpath ($dir);"_s;
    const QString pathLine = ansiFileNames ? u"$path = iconv(\"UTF-8\", \"WINDOWS-1251\", $path);"_s
                                           : u"$path = (string) $path;"_s;
    return {
        u"<?php "_s,
        u"$dir = %1;"_s.arg(phpStringLiteral(buildDirectory)),
        dirLine,
        u"$path = %1;"_s.arg(phpStringLiteral(archivePath)),
        pathLine,
        u"$phar = new Phar ($path, FilesystemIterator::CURRENT_AS_FILEINFO | FilesystemIterator::KEY_AS_FILENAME);"_s,
        u"$phar -> setSignatureAlgorithm (Phar::SHA1);"_s,
        u"$phar->setStub('"_s + QString::fromUtf16(Stub) + u"');"_s,
        u"$phar -> setMetadata (["_s,
        entry(u"name", info.name),
        entry(u"version", info.version),
        entry(u"main", mainClassReference(info.main)),
        entry(u"api", info.api),
        u"\"depend\" => [],"_s,
        u"\"description\" => \\null,"_s,
        entry(u"authors", info.creator),
        entry(u"website", info.site),
        u"\"creationDate\" => time()"_s,
        u"]);"_s,
        u"$phar -> startBuffering ();"_s,
        u"foreach (new \\RecursiveIteratorIterator (new \\RecursiveDirectoryIterator ($dir)) as $absPath)"_s,
        u"{"_s,
        u"if (!is_file ($absPath))"_s,
        u"{"_s,
        u"continue;"_s,
        u"}"_s,
        // Only the script itself stays out, not every file of its name.
        u"if (realpath ($absPath) !== realpath (__FILE__))"_s,
        u"{"_s,
        u"$absPath = realpath ($absPath);"_s,
        u"$relPath = ltrim (substr ($absPath, strlen ($dir)), \"/\\\\\");"_s,
        u"$phar -> addFile ($absPath, $relPath);"_s,
        u"}"_s,
        u"}"_s,
        // While buffering, PHP 8 iterates no entries of the archive, so a loop
        // over them compresses nothing: compress the whole archive at once,
        // in the formats whose entries can be compressed (a tar's cannot).
        u"if (count ($phar) > 0 && ($phar -> isFileFormat (\\Phar::PHAR) || $phar -> isFileFormat (\\Phar::ZIP)))"_s,
        u"{"_s,
        u"$phar -> compressFiles (\\Phar::GZ);"_s,
        u"}"_s,
        u"$phar -> stopBuffering ();"_s,
        u"?>"_s,
    };
}

QString commandPermission(const QString &pluginName, const QString &commandName)
{
    return pluginName.toLower() + u".command."_s + commandName;
}

QStringList conditionPermissions(
    const PluginSettings &info, const QList<ProjectDocument::Event> &events)
{
    const QString own = info.name.toLower() + u'.';
    QStringList permissions;
    for (const ProjectDocument::Event &event : events) {
        for (const ProjectDocument::Action &action : event.actions) {
            const int id = action.id.value_or(0);
            if ((id != PermissionConditionId && id != NoPermissionConditionId)
                || !isBuilt(action, event.id))
                continue;
            const QString permission = actionValues(id, action.args).constFirst();
            if (permission.startsWith(own) && !permissions.contains(permission))
                permissions.append(permission);
        }
    }
    return permissions;
}

QStringList pluginYmlLines(const PluginSettings &info, const QList<ProjectDocument::Event> &events)
{
    // PocketMine reads the web site from "website", never from "site".
    QStringList lines = {
        u"name: "_s + yamlValue(info.name),
        u"main: "_s + yamlValue(mainClassReference(info.main)),
        u"version: "_s + yamlValue(info.version),
        u"api: "_s + yamlValue(info.api),
        u"author: "_s + yamlValue(info.creator),
        u"load: "_s + yamlValue(info.loading),
        u"website: "_s + yamlValue(info.site),
    };
    QList<std::pair<QString, CommandSettings>> commands;
    for (const ProjectDocument::Event &event : events) {
        if (const std::optional<CommandSettings> settings = commandSettings(event))
            commands.append({ commandPermission(info.name, settings->name), *settings });
    }
    QStringList conditions = conditionPermissions(info, events);
    for (const auto &[permission, command] : commands)
        conditions.removeAll(permission);
    if (!commands.isEmpty()) {
        lines.append(u"commands:"_s);
        for (const auto &[permission, command] : commands) {
            lines.append({ u"  %1:"_s.arg(yamlValue(command.name)),
                u"    description: "_s + yamlValue(command.description),
                u"    usage: "_s + yamlValue(command.usage),
                u"    permission: "_s + yamlValue(permission) });
        }
    }
    if (commands.isEmpty() && conditions.isEmpty())
        return lines;
    // A permission without a default takes the one of the entry before it.
    lines.append(u"permissions:"_s);
    for (const auto &[permission, command] : commands) {
        lines.append({ u"  %1:"_s.arg(yamlValue(permission)),
            command.users == CommandUsers::Operators ? u"    default: op"_s
                                                     : u"    default: true"_s });
    }
    for (const QString &permission : conditions)
        lines.append({ u"  %1:"_s.arg(yamlValue(permission)), u"    default: op"_s });
    return lines;
}

QList<ProjectDocument::Event> mergeEvents(const QList<ProjectDocument::Event> &events)
{
    QList<ProjectDocument::Event> merged;
    // Where each id stands in merged: a file may hold 100,000 event elements.
    QHash<QString, qsizetype> positions;
    positions.reserve(events.size());
    for (const ProjectDocument::Event &event : events) {
        // Each command and timer is an event of its own.
        const auto first = positions.constFind(event.id);
        if (first == positions.cend() || isServerEvent(event.id)) {
            if (first == positions.cend())
                positions.insert(event.id, merged.size());
            merged.append(event);
        } else {
            merged[*first].actions.append(event.actions);
        }
    }
    return merged;
}

QList<ProjectDocument::Event> pluginEvents(const ProjectDocument &document)
{
    return mergeEvents(document.events().value_or(QList<ProjectDocument::Event>()));
}

QStringList mainClassImports(const QList<ProjectDocument::Event> &events)
{
    QStringList uses = { u"pocketmine\\plugin\\PluginBase"_s };
    for (const ProjectDocument::Event &event : events) {
        if (!isKnownEvent(event.id))
            continue;
        const QString eventClass = eventClassFromId(event.id);
        if (!eventClass.isEmpty())
            uses.append({ eventClass, u"pocketmine\\event\\Listener"_s });
        const bool command = isCommandEvent(event.id);
        if (command)
            uses.append(
                { u"pocketmine\\command\\Command"_s, u"pocketmine\\command\\CommandSender"_s });
        if (isTimerEvent(event.id))
            uses.append(u"pocketmine\\scheduler\\ClosureTask"_s);
        // The hurt event's handler asks whether the entity is a player.
        if (event.id == HurtEventId)
            uses.append(u"pocketmine\\player\\Player"_s);
        for (const ProjectDocument::Action &action : event.actions) {
            if (!isBuilt(action, event.id))
                continue;
            if (action.id == CommandActionId)
                uses.append(u"pocketmine\\console\\ConsoleCommandSender"_s);
            if (command && actionNeedsPlayer(*action.id))
                uses.append(u"pocketmine\\player\\Player"_s);
            if (action.id == EffectActionId) {
                uses.append({ u"pocketmine\\entity\\effect\\EffectInstance"_s,
                    u"pocketmine\\entity\\effect\\StringToEffectParser"_s });
            }
            if (action.id == SpawnTeleportActionId)
                uses.append(u"pocketmine\\world\\WorldException"_s);
        }
    }
    uses.sort();
    uses.removeDuplicates();
    return uses;
}

QStringList mainClassLines(
    const MainClassName &main, const QString &api, const QList<ProjectDocument::Event> &events)
{
    return mainClassSource(main, api, events).lines;
}

MainClassSource mainClassSource(
    const MainClassName &main, const QString &api, const QList<ProjectDocument::Event> &events)
{
    const bool listener = std::any_of(events.cbegin(), events.cend(),
        [](const ProjectDocument::Event &event) { return isPlayerEvent(event.id); });
    const bool enableEvent = std::any_of(events.cbegin(), events.cend(),
        [](const ProjectDocument::Event &event) { return event.id == EnableEventId; });
    QList<ProjectDocument::Event> timers;
    QList<ProjectDocument::Event> commands;
    for (const ProjectDocument::Event &event : events) {
        if (isTimerEvent(event.id))
            timers.append(event);
        else if (isCommandEvent(event.id))
            commands.append(event);
    }

    MainClassSource source;
    QStringList &lines = source.lines;
    lines = { u"<?php "_s, QString(), u"namespace %1;"_s.arg(main.namespaceName), QString() };
    for (const QString &use : mainClassImports(events))
        lines.append(u"use %1;"_s.arg(use));
    lines.append({ QString(),
        u"class %1 extends PluginBase%2{"_s.arg(
            main.className, listener ? u" implements Listener"_s : QString()),
        QString() });

    MethodWriter writer(source, isApi5OrLater(api));
    const QString returnType = isApi4OrLater(api) ? u" : void"_s : QString();
    const auto lifeCycleOpening = [&](const QString &id) {
        return u"public function "_s + getFunctionNameFromId(id) + u"()"_s + returnType + u"{"_s;
    };
    // onEnable registers the listener and schedules the timers first.
    const auto appendEnableStart = [&] {
        if (listener)
            lines.append(
                u"$this->getServer()->getPluginManager()->registerEvents($this, $this);"_s);
        writer.appendTimers(timers);
    };
    if ((listener || !timers.isEmpty()) && !enableEvent) {
        lines.append(lifeCycleOpening(EnableEventId.toString()));
        appendEnableStart();
        lines.append(u"}"_s);
    }
    for (const ProjectDocument::Event &event : events) {
        if (!isKnownEvent(event.id) || isServerEvent(event.id))
            continue;
        if (isPlayerEvent(event.id)) {
            writer.appendHandler(event);
        } else if (event.id == EnableEventId) {
            writer.appendEvent(
                event, lifeCycleOpening(event.id), {}, u"}"_s, true, appendEnableStart);
        } else {
            writer.appendEvent(event, lifeCycleOpening(event.id), {}, u"}"_s);
        }
    }
    if (!commands.isEmpty())
        writer.appendOnCommand(commands);
    lines.append({ u"}"_s, QString(), u"?>"_s });
    return source;
}

QByteArray textFileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace Lumavane
