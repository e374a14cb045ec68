#pragma once

#include <QString>

#include <optional>

namespace Lumavane {

// Argument string markers; U+2063 is INVISIBLE SEPARATOR.
inline constexpr char16_t ArgumentSeparator = u'\u2063';
inline constexpr char16_t OpeningMarker[] = u"\u2063:[";
inline constexpr char16_t ClosingMarker[] = u"]\u2063";

inline constexpr int MessageActionId = 1;

// Events: display names follow the current interface strings.
QString getEventId(const QString &name);
QString getEventFromId(const QString &id);
// 1 for ev_1, 3 for ev_2, 2 for ev_3; 0 (the category picture) otherwise.
int getImageIdFromId(const QString &id);
QString getFunctionNameFromId(const QString &id);
// The number after "ev_" as an index into EventsList (0..100); nullopt, with
// *error set, when it is no such number.
std::optional<int> eventNumber(const QString &id, QString *error = nullptr);

// Actions.
// 1 when the line begins with fnct1; 0 otherwise.
int getActionId(const QString &strs);
QString getActionName(int id);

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
