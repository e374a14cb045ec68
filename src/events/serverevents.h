#pragma once

#include "project/projectdocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The plugin's commands and timers: their settings, kept in the attributes of
// their event elements, and the rules those settings follow.
namespace Lumavane {

// Who may use a command: the default of its permission on the server.
enum class CommandUsers {
    Everyone,
    Operators,
};

struct CommandSettings
{
    QString name; // as typed after "/"
    QString description;
    QString usage;
    CommandUsers users = CommandUsers::Everyone;

    friend bool operator==(const CommandSettings &, const CommandSettings &) = default;
};

// The longest interval: its ticks (20 a second) still fit a 32-bit integer.
inline constexpr int MaxTimerSeconds = 107374182;

ProjectDocument::Event makeCommandEvent(
    const CommandSettings &settings, const QList<ProjectDocument::Action> &actions = {});
// nullopt for another event, and for a command whose users attribute is
// neither "everyone" nor "operators" (only a hand-edited file has one).
std::optional<CommandSettings> commandSettings(const ProjectDocument::Event &event);
// The settings as stored, a users attribute of neither kind read as
// everyone: what a command's settings dialog starts from, for a hand-edited
// file too.
CommandSettings storedCommandSettings(const ProjectDocument::Event &event);
// The name and the users attribute as stored, whatever they hold.
QString commandName(const ProjectDocument::Event &event);
QString commandUsersText(const ProjectDocument::Event &event);

ProjectDocument::Event makeTimerEvent(
    int seconds, const QList<ProjectDocument::Action> &actions = {});
// nullopt for another event, and for a timer whose interval is not valid.
std::optional<int> timerSeconds(const ProjectDocument::Event &event);
// The interval as stored, for the message about a wrong one.
QString timerSecondsText(const ProjectDocument::Event &event);
// Whole seconds from 1 to MaxTimerSeconds, in decimal digits alone.
std::optional<int> parseTimerSeconds(QStringView text);
// What to tell the user about an interval that parseTimerSeconds refuses.
QString timerSecondsMessage(const QString &text);

// The event as the event list names it: "/rules" for a command, "Every 300
// s" for a timer, the display name for the other events.
QString eventCaption(const ProjectDocument::Event &event);

enum class CommandNameProblem {
    None,
    Empty,
    NotALabel, // the server would not register it, or players could not type it back
    ServerCommand, // a name or alias of one of PocketMine's own commands
    Duplicate, // another command of the plugin has it
};

// otherNames: the names of the plugin's other commands.
CommandNameProblem commandNameProblem(const QString &name, const QStringList &otherNames);
// What to tell the user about the name; empty for CommandNameProblem::None.
QString commandNameMessage(const QString &name, CommandNameProblem problem);
// The names and aliases of PocketMine's own commands.
const QStringList &serverCommandNames();

// What the server's command parser splits a command line at: what PHP's PCRE
// counts as white space in UTF-8.
bool isCommandBlank(char16_t c);

} // namespace Lumavane
