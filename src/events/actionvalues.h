#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What the values of an action may hold, and what to tell the user when a
// typed one will not do.
namespace Lumavane {

enum class ActionValueKind {
    Text, // anything, placeholders included
    Permission, // a permission name, as PocketMine names them
    Effect, // an effect by its PocketMine name ("jump_boost")
    Seconds, // how long an effect lasts
    Level, // an effect's level: 1 is level I
};

// An effect lasts at most this long; 20 ticks a second still fit an int.
inline constexpr int MaxEffectSeconds = 1000000;
// PocketMine takes amplifiers 0 to 255; the game counts levels from 1.
inline constexpr int MaxEffectLevel = 255;

// The kind of the action's value at the 1-based position; Text beyond its
// values.
ActionValueKind actionValueKind(int actionId, int value);

// A whole number from low to high in decimal digits alone (no sign, no
// blanks), nine of them at most; nullopt for anything else.
std::optional<int> parseWholeNumber(QStringView text, int low, int high);

// Parts of Latin letters, digits, "_" and "-", separated by single dots
// ("spawn.build"): what a permission name looks like, never empty.
bool isPermissionName(QStringView text);

// text will do as the action's value at the 1-based position.
bool isActionValueValid(int actionId, int value, const QString &text);
// Each of the action's values will do; a missing one is empty.
bool areActionValuesValid(int actionId, const QStringList &values);

// What to tell the user about text as the action's value at the 1-based
// position; empty when it will do.
QString actionValueMessage(int actionId, int value, const QString &text);
// The message of the first of the values that will not do; empty when all
// will.
QString actionValuesMessage(int actionId, const QStringList &values);

// The user must fill the value in before the action is written: all of an
// action's values but the title's subtitle (a title shows alone).
bool isActionValueRequired(int actionId, int value);
// What the value of a new action starts as: the first effect, for 30
// seconds, at level 1; empty for the texts.
QString defaultActionValue(int actionId, int value);

} // namespace Lumavane
