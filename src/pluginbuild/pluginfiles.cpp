#include "pluginbuild/pluginfiles.h"

#include "events/catalog.h"
#include "pluginbuild/literals.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

// The stub: prints the plugin's metadata when the archive is run by itself.
constexpr char16_t Stub[]
    = uR"S(<?php if(extension_loaded("phar")){$phar = new \Phar(__FILE__);foreach($phar->getMetadata() as $key => $value){echo ucfirst($key).": ".(is_array($value) ? implode(", ", $value):$value)."\n";}} __HALT_COMPILER();)S";

// The event's player, in the handler of a player event.
QString player() { return u"$event->getPlayer()"_s; }

// The action's text as a PHP expression: the value as a literal, with the
// placeholder replaced at run time in a player event. In a command the words
// that hold it are quoted here and the name is escaped for those quotes, so
// that the server reads the arguments as typed, the whole name (PocketMine
// allows blanks) where the placeholder stood.
QString textExpression(const ProjectDocument::Action &action, bool playerEvent)
{
    const QString text = getArgumentValue(action.args, 1);
    if (!playerEvent || !text.contains(PlayerPlaceholder))
        return phpStringLiteral(text);
    const QString name = player() + u"->getName()"_s;
    const bool command = action.id == CommandActionId;
    return u"str_replace(%1, %2, %3)"_s.arg(phpStringLiteral(PlayerPlaceholder.toString()),
        command ? uR"(addcslashes(%1, '"\\'))"_s.arg(name) : name,
        phpStringLiteral(command ? quotePlaceholderWords(text, PlayerPlaceholder) : text));
}

// The PHP line of an action; empty for an action that makes none here.
QString actionLine(const ProjectDocument::Action &action, bool playerEvent)
{
    if (!action.id || (actionNeedsPlayer(*action.id) && !playerEvent))
        return {};
    const QString text = textExpression(action, playerEvent);
    switch (*action.id) {
    case MessageActionId:
        return u"$this->getLogger()->info(%1);"_s.arg(text);
    case PlayerMessageActionId:
        return player() + u"->sendMessage(%1);"_s.arg(text);
    case BroadcastActionId:
        return u"$this->getServer()->broadcastMessage(%1);"_s.arg(text);
    case KickActionId:
        return player() + u"->kick(%1);"_s.arg(text);
    case CommandActionId:
        return u"$this->getServer()->dispatchCommand(new ConsoleCommandSender($this->getServer(), "
               u"$this->getServer()->getLanguage()), %1);"_s.arg(text);
    default:
        return {};
    }
}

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

QStringList pluginYmlLines(const PluginSettings &info)
{
    // PocketMine reads the web site from "website", never from "site".
    return {
        u"name: "_s + yamlValue(info.name),
        u"main: "_s + yamlValue(mainClassReference(info.main)),
        u"version: "_s + yamlValue(info.version),
        u"api: "_s + yamlValue(info.api),
        u"author: "_s + yamlValue(info.creator),
        u"load: "_s + yamlValue(info.loading),
        u"website: "_s + yamlValue(info.site),
    };
}

QList<ProjectDocument::Event> mergeEvents(const QList<ProjectDocument::Event> &events)
{
    QList<ProjectDocument::Event> merged;
    // Where each id stands in merged: a file may hold 100,000 event elements.
    QHash<QString, qsizetype> positions;
    positions.reserve(events.size());
    for (const ProjectDocument::Event &event : events) {
        const auto first = positions.constFind(event.id);
        if (first == positions.cend()) {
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
        if (getFunctionNameFromId(event.id).isEmpty())
            continue;
        const QString eventClass = eventClassFromId(event.id);
        if (!eventClass.isEmpty())
            uses.append({ eventClass, u"pocketmine\\event\\Listener"_s });
        for (const ProjectDocument::Action &action : event.actions) {
            if (action.id == CommandActionId
                && !actionLine(action, !eventClass.isEmpty()).isEmpty())
                uses.append(u"pocketmine\\console\\ConsoleCommandSender"_s);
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

    MainClassSource source;
    QStringList &lines = source.lines;
    lines = { u"<?php "_s, QString(), u"namespace %1;"_s.arg(main.namespaceName), QString() };
    for (const QString &use : mainClassImports(events))
        lines.append(u"use %1;"_s.arg(use));
    lines.append({ QString(),
        u"class %1 extends PluginBase%2{"_s.arg(
            main.className, listener ? u" implements Listener"_s : QString()),
        QString() });

    const QString returnType = isApi4OrLater(api) ? u" : void"_s : QString();
    const auto appendLifeCycleMethod = [&](const QString &id) {
        lines.append(
            u"public function "_s + getFunctionNameFromId(id) + u"()"_s + returnType + u"{"_s);
        if (listener && id == EnableEventId)
            lines.append(
                u"$this->getServer()->getPluginManager()->registerEvents($this, $this);"_s);
    };
    if (listener && !enableEvent) {
        appendLifeCycleMethod(EnableEventId.toString());
        lines.append(u"}"_s);
    }
    for (const ProjectDocument::Event &event : events) {
        const QString method = getFunctionNameFromId(event.id);
        if (method.isEmpty())
            continue;
        GeneratedMethod generated { event.id, int(lines.size()), 0, {} };
        const QString eventClass = eventClassFromId(event.id);
        if (eventClass.isEmpty()) {
            appendLifeCycleMethod(event.id);
        } else {
            lines.append(u"public function %1(%2 $event) : void{"_s.arg(
                method, eventClass.mid(eventClass.lastIndexOf(u'\\') + 1)));
        }
        generated.actionLines.reserve(event.actions.size());
        for (const ProjectDocument::Action &action : event.actions) {
            const QString line = actionLine(action, !eventClass.isEmpty());
            generated.actionLines.append(line.isEmpty() ? -1 : int(lines.size()));
            if (!line.isEmpty())
                lines.append(line);
        }
        generated.lastLine = int(lines.size());
        lines.append(u"}"_s);
        source.methods.append(std::move(generated));
    }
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
