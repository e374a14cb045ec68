#include "pluginbuild/pluginfiles.h"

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

// The event's player, in the handler of a player event.
QString player() { return u"$event->getPlayer()"_s; }

// What the console reads when a command's actions need a player. English, as
// the server's own messages are by default: the plugin's bytes follow the
// project alone, never the language the program happened to run in.
constexpr QStringView NeedsPlayerText = u"This command needs a player: use it in the game.";

// The PHP expression the plugin puts in for a placeholder of the event.
QString placeholderValue(const QString &placeholder)
{
    if (placeholder == PlayerPlaceholder)
        return player() + u"->getName()"_s;
    if (placeholder == MessagePlaceholder)
        return u"$event->getMessage()"_s;
    if (placeholder == SenderPlaceholder)
        return u"$sender->getName()"_s;
    if (placeholder == ArgumentsPlaceholder)
        return u"implode(\" \", $args)"_s;
    // {1} to {9}: the argument, empty when it was not given.
    const int number = QStringView(placeholder).sliced(1, placeholder.size() - 2).toInt();
    return u"($args[%1] ?? \"\")"_s.arg(number - 1);
}

// The action's text as a PHP expression: the value as a literal, with the
// event's placeholders replaced at run time, in one pass, so that no value
// put in is read again. In a command the words that hold one are quoted here
// and the value is escaped for those quotes, so that the server reads the
// arguments as typed, the whole value (a name may hold blanks) where the
// placeholder stood.
QString textExpression(const ProjectDocument::Action &action, const QString &eventId)
{
    const QString text = getArgumentValue(action.args, 1);
    QStringList used;
    for (const QString &placeholder : eventPlaceholders(eventId)) {
        if (text.contains(placeholder))
            used.append(placeholder);
    }
    if (used.isEmpty())
        return phpStringLiteral(text);
    const bool command = action.id == CommandActionId;
    const auto value = [command](const QString &placeholder) {
        const QString expression = placeholderValue(placeholder);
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

// The PHP lines of an action; none for an action that makes none here. In a
// command what needs a player acts on the one who used it, if a player did.
QStringList actionLines(const ProjectDocument::Action &action, const QString &eventId)
{
    if (!action.id || !isActionAllowed(eventId, *action.id))
        return {};
    const bool command = isCommandEvent(eventId);
    const QString target = command ? u"$sender"_s : player();
    const QString text = textExpression(action, eventId);
    QString line;
    switch (*action.id) {
    case MessageActionId:
        line = u"$this->getLogger()->info(%1);"_s.arg(text);
        break;
    case PlayerMessageActionId:
    case ReplyActionId:
        line = target + u"->sendMessage(%1);"_s.arg(text);
        break;
    case BroadcastActionId:
        line = u"$this->getServer()->broadcastMessage(%1);"_s.arg(text);
        break;
    case KickActionId:
        line = target + u"->kick(%1);"_s.arg(text);
        break;
    case CommandActionId:
        line = u"$this->getServer()->dispatchCommand(new ConsoleCommandSender($this->getServer(), "
               u"$this->getServer()->getLanguage()), %1);"_s.arg(text);
        break;
    default:
        return {};
    }
    if (command && actionNeedsPlayer(*action.id))
        return { u"if($sender instanceof Player){"_s, line, u"}"_s };
    return { line };
}

// Writes the methods of the main class and notes which lines each event and
// each of its actions became.
class MethodWriter
{
public:
    explicit MethodWriter(MainClassSource &source)
        : m_source(source)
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
        for (const ProjectDocument::Action &action : event.actions) {
            const QStringList made = actionLines(action, event.id);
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
        constexpr int TicksPerSecond = 20;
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
                [](const ProjectDocument::Action &action) {
                    return actionNeedsPlayer(action.id.value_or(0));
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

private:
    MainClassSource &m_source;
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

bool isApi4OrLater(const QString &api)
{
    const QStringView major
        = QStringView(api).left(api.indexOf(u'.') < 0 ? api.size() : api.indexOf(u'.'));
    if (major.isEmpty())
        return false;
    for (const QChar c : major) {
        if (c < u'0' || c > u'9')
            return false;
    }
    // More digits than an int holds are certainly a version of 4 or more.
    bool ok = false;
    const int number = major.toInt(&ok);
    return !ok || number >= 4;
}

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
    if (commands.isEmpty())
        return lines;
    lines.append(u"commands:"_s);
    for (const auto &[permission, command] : commands) {
        lines.append({ u"  %1:"_s.arg(yamlValue(command.name)),
            u"    description: "_s + yamlValue(command.description),
            u"    usage: "_s + yamlValue(command.usage),
            u"    permission: "_s + yamlValue(permission) });
    }
    // A permission without a default takes the one of the entry before it.
    lines.append(u"permissions:"_s);
    for (const auto &[permission, command] : commands) {
        lines.append({ u"  %1:"_s.arg(yamlValue(permission)),
            command.users == CommandUsers::Operators ? u"    default: op"_s
                                                     : u"    default: true"_s });
    }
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
        for (const ProjectDocument::Action &action : event.actions) {
            if (actionLines(action, event.id).isEmpty())
                continue;
            if (action.id == CommandActionId)
                uses.append(u"pocketmine\\console\\ConsoleCommandSender"_s);
            if (command && actionNeedsPlayer(*action.id))
                uses.append(u"pocketmine\\player\\Player"_s);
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

    MethodWriter writer(source);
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
        const QString eventClass = eventClassFromId(event.id);
        if (!eventClass.isEmpty()) {
            writer.appendEvent(event,
                u"public function %1(%2 $event) : void{"_s.arg(getFunctionNameFromId(event.id),
                    eventClass.mid(eventClass.lastIndexOf(u'\\') + 1)),
                {}, u"}"_s);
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
