#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Lumavane {

// Argument string markers; U+2063 is INVISIBLE SEPARATOR.
inline constexpr char16_t ArgumentSeparator = u'\u2063';
inline constexpr char16_t OpeningMarker[] = u"\u2063:[";
inline constexpr char16_t ClosingMarker[] = u"]\u2063";

// The action ids: the message action, those of the Players tab, then that
// of the Commands tab.
inline constexpr int MessageActionId = 1;
inline constexpr int PlayerMessageActionId = 2; // a message to the event's player
inline constexpr int BroadcastActionId = 3; // a message to everyone on the server
inline constexpr int KickActionId = 4; // the event's player kicked, with a reason
inline constexpr int CommandActionId = 5; // a command run as the server console
inline constexpr int ReplyActionId = 6; // a message to whoever used the command
// The palette shows the actions from MessageActionId to this one.
inline constexpr int LastActionId = ReplyActionId;

// The enable event: a listener registers itself there, timers start there.
inline constexpr QStringView EnableEventId = u"ev_1";
// A command of the plugin and a timer: a project may hold several of each,
// every one an event of its own, set apart by the event element's attributes.
inline constexpr QStringView CommandEventId = u"ev_9";
inline constexpr QStringView TimerEventId = u"ev_10";

// Placeholders, filled in by the plugin when the event happens. In player
// events the name of the event's player, in the chat event also the text.
inline constexpr QStringView PlayerPlaceholder = u"{player}";
inline constexpr QStringView MessagePlaceholder = u"{message}";
// In command events the name of whoever used it, all its arguments joined
// by one blank, and {1} to {9}, one argument each (empty when missing).
inline constexpr QStringView SenderPlaceholder = u"{sender}";
inline constexpr QStringView ArgumentsPlaceholder = u"{args}";
inline constexpr int ArgumentPlaceholderCount = 9;

// The categories of the event chooser that hold events.
enum class EventCategory {
    Plugin, // the plugin's life cycle: methods of the main class
    Player, // PocketMine's player events: handlers of a listener
    Server, // the plugin's commands and timers
};

// Events: display names follow the current interface strings.
QString getEventId(const QString &name);
QString getEventFromId(const QString &id);
// 1 for ev_1, 3 for ev_2, 2 for ev_3, 5 to 9 for ev_4 to ev_8, 11 for
// commands, 12 for timers; 0 (the plugin events' category picture) otherwise.
int getImageIdFromId(const QString &id);
// The method an event's actions go to: "onCommand" for command events,
// empty for timers (closures in onEnable) and for ids the catalog lacks.
QString getFunctionNameFromId(const QString &id);
// The catalog has the event.
bool isKnownEvent(const QString &id);
// The ids of a category's events, in catalog order.
QStringList eventIdsOf(EventCategory category);
// A player event has a player, so the actions that need one work there.
bool isPlayerEvent(const QString &id);
bool isCommandEvent(const QString &id);
bool isTimerEvent(const QString &id);
// Commands and timers: each event of the project is one of its own.
bool isServerEvent(const QString &id);
// The placeholders the texts of the event's actions may hold.
QStringList eventPlaceholders(const QString &id);
// The PocketMine class of a player event, with its namespace; empty for
// any other id.
QString eventClassFromId(const QString &id);
// The number after "ev_" as an index into EventsList (0..100); nullopt, with
// *error set, when it is no such number.
std::optional<int> eventNumber(const QString &id, QString *error = nullptr);

// Actions.
// The action whose display name the line begins with (the longest such
// name, where one name begins another); 0 for none.
int getActionId(const QString &strs);
QString getActionName(int id);
// The action whose display name is exactly name; 0 for none.
int actionIdFromName(const QString &name);
// The caption of the action's one value ("Message", "Reason", ...).
QString actionValueCaption(int id);
// Sending to or kicking the event's player needs a player event.
bool actionNeedsPlayer(int id);
// An action of the palette's Players tab: those from sending to the player
// to running a server command.
bool isPlayersTabAction(int id);
// Whether the action may stand in the event. What needs a player, where
// there is one: in player events, and in command events, where it acts on
// a player who used the command; the reply only in command events; in
// timer events only what needs no player.
bool isActionAllowed(const QString &eventId, int actionId);

// Argument strings.
int ArgumentsCount(const QString &arguments);
QString getArgumentValue(const QString &arguments, int Id);
// One field: opening marker + value + closing marker.
QString writeArgumentField(const QString &value);
// A typed value as a field can hold it: U+2063 delimits the fields, so it
// is dropped and every other character kept.
QString storableArgumentValue(const QString &typed);
// What follows the display name of the line's action; the whole line when
// it begins with no action's name. Not the first U+2063: a display name may
// hold one, and stored arguments need not.
QString argumentString(const QString &line);

// What the action list shows for a line: its first value, then on a second
// line the action's display name; a line of no known action as it is.
QString readableActionLine(const QString &line);

} // namespace Lumavane
