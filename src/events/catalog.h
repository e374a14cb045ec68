#pragma once

#include <QList>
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
// What a listener event's actions can do to the event and its player.
inline constexpr int CancelActionId = 7; // the event cancelled
inline constexpr int PermissionConditionId = 8; // the rest only if the player has a permission
inline constexpr int TextConditionId = 9; // the rest only if a text contains a text
inline constexpr int TitleActionId = 10; // a title and subtitle on the player's screen
inline constexpr int PopupActionId = 11; // a popup above the player's hotbar
inline constexpr int EffectActionId = 12; // an effect given to the player
inline constexpr int SpawnTeleportActionId = 13; // the player to the default world's spawn
inline constexpr int NoPermissionConditionId = 14; // the rest only if the player lacks one

// The enable event: a listener registers itself there, timers start there.
inline constexpr QStringView EnableEventId = u"ev_1";
// A command of the plugin and a timer: a project may hold several of each,
// every one an event of its own, set apart by the event element's attributes.
inline constexpr QStringView CommandEventId = u"ev_9";
inline constexpr QStringView TimerEventId = u"ev_10";
// Events whose handlers the build writes apart: placing a block (its block
// is read another way under API 5) and any entity's damage (its player
// is known only once it is one).
inline constexpr QStringView PlaceEventId = u"ev_12";
inline constexpr QStringView HurtEventId = u"ev_13";

// Placeholders, filled in by the plugin when the event happens. In player
// events the name of the event's player, in the chat event also the text.
inline constexpr QStringView PlayerPlaceholder = u"{player}";
inline constexpr QStringView MessagePlaceholder = u"{message}";
// The name of the block broken or placed, the damage the player takes, the
// name of the item dropped.
inline constexpr QStringView BlockPlaceholder = u"{block}";
inline constexpr QStringView DamagePlaceholder = u"{damage}";
inline constexpr QStringView ItemPlaceholder = u"{item}";
// In command events the name of whoever used it, all its arguments joined
// by one blank, and {1} to {9}, one argument each (empty when missing).
inline constexpr QStringView SenderPlaceholder = u"{sender}";
inline constexpr QStringView ArgumentsPlaceholder = u"{args}";
inline constexpr int ArgumentPlaceholderCount = 9;

// The categories of the event chooser that hold events.
enum class EventCategory {
    Plugin, // the plugin's life cycle: methods of the main class
    Player, // PocketMine's player events: handlers of a listener
    Block, // a player breaks or places a block: handlers too
    Entity, // a player is hurt: a handler of every entity's damage
    Inventory, // a player drops or crafts an item: handlers too
    Server, // the plugin's commands and timers
};

// The tabs of the action palette.
enum class PaletteTab {
    Messages, // the console message
    Players, // what acts on the player or the server
    Commands, // the reply to who used the command
    Conditions, // cancelling the event and what stops its actions
};

// Where an action may stand.
enum class ActionScope {
    Anywhere,
    Player, // on the event's player: events with one, and commands a player used
    Sender, // on whoever the event has: events with a player, and commands
    Command, // on whoever used the command: command events only
    Cancellable, // on the event itself: events PocketMine lets plugins cancel
};

// Events: display names follow the current interface strings.
QString getEventId(const QString &name);
QString getEventFromId(const QString &id);
// The language key of an event's display name ("evnt1"); empty for an
// unknown id.
QString eventNameKey(const QString &id);
// The event's picture: 1 for ev_1, 3 for ev_2, 2 for ev_3, 5 to 9 for ev_4
// to ev_8, 11 for commands, 12 for timers, 14 and 15 for the block events,
// 17 for ev_13, 19 and 20 for the inventory events; 0 (the plugin events'
// category picture) for an id the catalog lacks.
int getImageIdFromId(const QString &id);
// The method an event's actions go to: "onCommand" for command events,
// empty for timers (closures in onEnable) and for ids the catalog lacks.
QString getFunctionNameFromId(const QString &id);
// The catalog has the event.
bool isKnownEvent(const QString &id);
// The ids of a category's events, in catalog order.
QStringList eventIdsOf(EventCategory category);
// An event of PocketMine's with a player, handled by the plugin as a
// listener (the player, block, entity and inventory events): the actions
// that need a player work there.
bool isPlayerEvent(const QString &id);
// PocketMine lets a plugin cancel the event.
bool isCancellableEvent(const QString &id);
bool isCommandEvent(const QString &id);
bool isTimerEvent(const QString &id);
// Commands and timers: each event of the project is one of its own.
bool isServerEvent(const QString &id);
// The placeholders the texts of the event's actions may hold.
QStringList eventPlaceholders(const QString &id);
// The PocketMine class of an event with a player, with its namespace; empty
// for any other id.
QString eventClassFromId(const QString &id);
// The number after "ev_" as an index into EventsList (0..100); nullopt, with
// *error set, when it is no such number.
std::optional<int> eventNumber(const QString &id, QString *error = nullptr);

// Actions.
// The action whose display name the line begins with (the longest such
// name, where one name begins another); 0 for none.
int getActionId(const QString &strs);
QString getActionName(int id);
// The language key of an action's display name ("fnct1"); empty for an
// unknown id.
QString actionNameKey(int id);
// The action whose display name is exactly name; 0 for none.
int actionIdFromName(const QString &name);
// How many values the action takes (0 to 3), each a field of its argument
// string, in order.
int actionValueCount(int id);
// The caption of the action's value at the 1-based position ("Message",
// "Reason", ...); empty beyond its values.
QString actionValueCaption(int id, int value = 1);
// Sending to or kicking the event's player, and the others of
// ActionScope::Player, need a player: in a command they act on a player who
// used it and are skipped for the console.
bool actionNeedsPlayer(int id);
ActionScope actionScope(int id);
// The two conditions: when theirs fails, the rest of the event's actions
// do not run.
bool isConditionAction(int id);
// What PocketMine 3 cannot build: every action but the console message and
// the reply (which only a command holds, and commands need API 4 anyway).
bool actionNeedsApi4(int id);
// The tab of the palette the action belongs on.
PaletteTab actionPaletteTab(int id);
// The actions of a tab, in palette order; every action is on one tab.
QList<int> paletteActionIds(PaletteTab tab);
// Whether the action may stand in the event, by its ActionScope. What needs
// a player, where there is one: in player events, and in command events,
// where it acts on a player who used the command; the reply only in command
// events; in timer events only what needs nobody.
bool isActionAllowed(const QString &eventId, int actionId);
// Why the action may not stand in the event, for the user, who knows the
// event as eventName (its display name when empty); empty when it may, and
// for an action the catalog lacks.
QString actionRefusalMessage(const QString &eventId, int actionId, const QString &eventName = {});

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
// The same for a line whose action id (getActionId) is known.
QString argumentString(const QString &line, int id);

// The action line of the values: the display name, then a field for each
// value (storableArgumentValue of it).
QString makeActionLine(int id, const QStringList &values);
// The action's values from its argument string (or line), as many as it
// takes; a missing field reads as empty.
QStringList actionValues(int id, const QString &arguments);

// What the action list shows for a line: what its values say (the first
// value; "only if ..." for a condition; the effect with its time and level;
// the title with its subtitle), then on a second line the action's display
// name (for a line of no known action, what stands before its first value,
// if anything); a line without values as it is. Never the markers of the
// argument string.
QString readableActionLine(const QString &line);

} // namespace Lumavane
