#pragma once

#include "project/pluginsettings.h"
#include "project/projectdocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace Lumavane {

// The API major of today's PocketMine servers. Other majors still build,
// with a warning that names the servers they load on.
inline constexpr int CurrentApiMajor = 5;

// The file system's limits, in bytes of UTF-8 as it counts them: the longest
// name of a file or folder (NAME_MAX) and PATH_MAX, which counts the closing
// zero byte. PHP opens no path of PATH_MAX - 1 bytes, which the system takes.
inline constexpr qsizetype FileNameBytes = 255;
inline constexpr qsizetype PathMax = 4096;
inline constexpr qsizetype PathBytes = PathMax - 2; // the longest path the packer reads
// The most that the class's path in the archive, mainClassPath(), may take.
// Written into the build directory, it must fit PathBytes with that folder's
// path; a server that runs the plugin unpacked has it below its plugins
// folder (PHP reads an archive's entries at any length). The check knows
// neither folder (the build uses the program's folder or a temporary one,
// servers live anywhere), and its verdict must not change with them, so it
// leaves a quarter of PATH_MAX for them; the build checks its own folder.
inline constexpr qsizetype ArchivePathBytes = PathMax / 4 * 3;

// What a plugin can get wrong, as PocketMine's plugin loader (or PHP, for the
// main class) sees it; checked in this order.
enum class PluginRule {
    Name, // only A-Z a-z 0-9 and " _.-", no "pocketmine", "minecraft", "mojang"
    NameLength, // at most FileNameBytes: the server makes the plugin's data folder of it
    MainName, // every part of main a PHP identifier that PHP does not reserve; the class not
              // named like a class its file imports (PluginBase, Listener, ...)
    MainPartLength, // every namespace part a folder name, the class part a "<Class>.php"
                    // file name of at most FileNameBytes
    MainPathLength, // the class's path in the archive at most ArchivePathBytes
    MainNamespace, // main not in the pocketmine namespace
    Api, // major.minor.patch with an optional "-suffix"
    Load, // STARTUP or POSTWORLD, in any letter case
    PlayerApi, // events with a player and every action but the console message (and the
               // reply, which commands hold) only with API 4 or later
    ServerEventApi, // commands and timers only with API 4 or later
    CommandName, // a name the server takes as a command of this plugin, each one once
    CommandUsers, // a command for everyone or for operators, nobody else
    TimerInterval, // whole seconds from 1 to MaxTimerSeconds
    EventAction, // no player action in a timer, the reply only in a command, each action
                 // where its ActionScope lets it stand
    ActionValue, // each action's values as actionValuesMessage() takes them
    ApiMajor, // a major other than CurrentApiMajor: loads on those servers only
    UnknownEvent, // an event the catalog does not know: left out of the build
};

struct PluginProblem
{
    enum class Severity {
        Error, // the server would refuse the plugin, so none is built
        Warning, // the plugin builds, but the user should know
    };

    PluginRule rule;
    Severity severity;
    QString message; // in the current interface language, naming what is wrong
    // The attribute whose row of the settings fixes it ("name", "main", ...);
    // empty where no setting does.
    QStringView setting = {};
};

// Every problem of the plugin that settings and events make, by rule order.
QList<PluginProblem> checkPlugin(
    const PluginSettings &settings, const QList<ProjectDocument::Event> &events);

// A word that PHP reserves (keywords, compile-time constants, reserved
// class names), in any letter case.
bool isPhpReservedWord(QStringView word);

// The messages of the problems of that severity, in order.
QStringList problemMessages(const QList<PluginProblem> &problems, PluginProblem::Severity severity);
// Whether one of the problems is an error: PocketMine would refuse the plugin.
bool refusesPlugin(const QList<PluginProblem> &problems);

// Where the problem is fixed: the settings node and the row of its setting;
// empty where no setting fixes it.
QString whereToFix(const PluginProblem &problem);

// What the user reads when errors refuse the plugin: each error's message
// with where to fix it, then the language string closingKey, which says
// what became of the plugin (not built, or stored anyway).
QString refusalMessage(const QList<PluginProblem> &problems, QStringView closingKey);

} // namespace Lumavane
