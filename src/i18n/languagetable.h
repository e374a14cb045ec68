#pragma once

#include <QStringView>

#include <array>

namespace Lumavane {

inline constexpr int LanguageSlotCount = 240;
inline constexpr int LanguageEntryCount = 240;

// One interface string: where the language file keeps it, its built-in
// Russian text and its slot in LanguageStrings.
struct LanguageEntry
{
    QStringView section;
    QStringView key;
    QStringView defaultText;
    int index;
};

// The interface strings in reading order (also the order of a fresh file).
extern const std::array<LanguageEntry, LanguageEntryCount> LanguageTable;

// The entry with that key ("msg5"); null for an unknown key.
const LanguageEntry *languageEntry(QStringView key);

} // namespace Lumavane
