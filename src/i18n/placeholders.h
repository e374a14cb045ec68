#pragma once

#include <QString>

namespace Lumavane {

// No substituted message grows past this many characters: a language file
// could ask for one of gigabytes (40,000 placeholders, a 100,000-character
// value), more than memory holds.
inline constexpr qsizetype SubstitutionMaxLength = qsizetype(1) << 20;

// stro with every "{variable}" replaced by value; ends for every input. Once
// a replacement would make the text longer than SubstitutionMaxLength, the
// placeholders that would grow it stay as they are.
QString setTextIntoVarInString(const QString &stro, const QString &variable, const QString &value);

} // namespace Lumavane
