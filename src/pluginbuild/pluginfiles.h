#pragma once

#include "project/pluginsettings.h"
#include "project/projectdocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Lumavane {

// `main` split at its last backslash; without one, both parts are the whole text.
struct MainClassName
{
    QString namespaceName;
    QString className;
};
MainClassName splitMain(const QString &main);
// The full name of the class the generated source declares, for plugin.yml
// and the metadata: "Main" alone becomes "Main\Main", since its source is
// src/Main/Main.php in namespace Main, where the server looks for it.
QString mainClassReference(const QString &main);
// Where the class's source lies in the build directory and in the archive:
// "src/" + the namespace, one folder a part, + "/<Class>.php".
QString mainClassPath(const MainClassName &main);

// Appends ".phar" unless the name ends in exactly ".phar" (case-sensitive).
QString normaliseTarget(const QString &target);

// The major API version (digits before the first dot) is 4 or more: the
// methods need PocketMine's ": void" return type, and the server has the
// listener API that player events and actions are built on.
bool isApi4OrLater(const QString &api);
// The major is 5 or more: the place event has no getBlock() there.
bool isApi5OrLater(const QString &api);

// The packing script's 39 lines. buildDirectory and archivePath are D and P
// with "/" separators; ansiFileNames keeps the conversion of both paths to
// the Windows-1251 code page.
QStringList packingScriptLines(const PluginSettings &info, const QString &buildDirectory,
    const QString &archivePath, bool ansiFileNames);
// The permission that guards a command: "<plugin name in lower case>.command.<name>".
QString commandPermission(const QString &pluginName, const QString &commandName);
// The permissions that the permission conditions check in the plugin's own
// namespace ("<plugin name in lower case>.", as its commands' are), once
// each, in document order: the plugin declares them for operators, so that
// someone has them. Others belong to PocketMine or to other plugins, and a
// plugin that declared one of those again would not load.
QStringList conditionPermissions(
    const PluginSettings &info, const QList<ProjectDocument::Event> &events);
// The seven settings; with command events also the commands, each with its
// description, usage and permission, and those permissions with their
// defaults, in document order; then the conditionPermissions() that are no
// command's, for operators.
QStringList pluginYmlLines(
    const PluginSettings &info, const QList<ProjectDocument::Event> &events = {});
// Events that share an id become the first of them, with the actions of all
// in document order, as the event script editor reads them: one method each.
// Commands and timers stay each on its own.
QList<ProjectDocument::Event> mergeEvents(const QList<ProjectDocument::Event> &events);
// The events a build makes of the document, merged; none when it lacks the
// events element.
QList<ProjectDocument::Event> pluginEvents(const ProjectDocument &document);
// The classes the main class imports with "use" lines, sorted: the class
// itself cannot have the name of one of them.
QStringList mainClassImports(const QList<ProjectDocument::Event> &events);
// The events in document order; events the catalog does not know are
// skipped. With an event with a player the class is its own listener:
// onEnable (made when the project has none) registers it first, and each
// such event is a handler (the hurt event's returns at once for an entity
// that is no player). Timers are repeating tasks that onEnable (made when
// the project has none) schedules after that, in document order. Commands
// share one onCommand method at the end of the class, which runs the actions
// of the command used. A condition that fails returns from its event's block
// (in a command with true). An action that an event does not allow, or whose
// values will not do, is skipped. Without player events, commands, timers
// and the actions of the Players tab, the lines are those of a plain plugin
// class.
QStringList mainClassLines(
    const MainClassName &main, const QString &api, const QList<ProjectDocument::Event> &events);

// The lines an event's method became, as indexes into the class's lines.
struct GeneratedMethod
{
    QString eventId;
    int firstLine; // "public function ..."
    int lastLine; // its closing "}"
    // For each action of the event, in order, its line; -1 for one that
    // makes none.
    QList<int> actionLines;
};
// mainClassLines with the lines each event's method became; the onEnable
// made for a listener without one has no event and no entry.
struct MainClassSource
{
    QStringList lines;
    QList<GeneratedMethod> methods;
};
MainClassSource mainClassSource(
    const MainClassName &main, const QString &api, const QList<ProjectDocument::Event> &events);

// UTF-8 without byte-order mark, CR LF after every line including the last.
QByteArray textFileBytes(const QStringList &lines);

} // namespace Lumavane
