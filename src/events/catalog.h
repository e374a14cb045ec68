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

// The action ids: the message action, then those of the Players tab.
inline constexpr int MessageActionId = 1;
inline constexpr int PlayerMessageActionId = 2; // a message to the event's player
inline constexpr int BroadcastActionId = 3; // a message to everyone on the server
inline constexpr int KickActionId = 4; // the event's player kicked, with a reason
inline constexpr int CommandActionId = 5; // a command run as the server console
inline constexpr int LastActionId = CommandActionId;

// The enable event: a listener registers itself there.
inline constexpr QStringView EnableEventId = u"ev_1";

// In the texts of player events, the name of the event's player.
inline constexpr QStringView PlayerPlaceholder = u"{player}";

// The categories of the event chooser that hold events.
enum class EventCategory {
    Plugin, // the plugin's life cycle: methods of the main class
    Player, // PocketMine's player events: handlers of a listener
};

// Events: display names follow the current interface strings.
QString getEventId(const QString &name);
QString getEventFromId(const QString &id);
// The language key of an event's display name ("evnt1"); empty for an
// unknown id.
QString eventNameKey(const QString &id);
// 1 for ev_1, 3 for ev_2, 2 for ev_3, 5 to 9 for ev_4 to ev_8; 0 (the
// plugin events' category picture) otherwise.
int getImageIdFromId(const QString &id);
QString getFunctionNameFromId(const QString &id);
// The ids of a category's events, in catalog order.
QStringList eventIdsOf(EventCategory category);
// A player event has a player, so the actions that need one work there.
bool isPlayerEvent(const QString &id);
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
// An action of the palette's Players tab: every action but the message action.
bool isPlayersTabAction(int id);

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
