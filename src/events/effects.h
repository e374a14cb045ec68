#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace Lumavane {

// One of Minecraft: Bedrock's effects that PocketMine 5 gives: the game's
// numeric id, the name PocketMine's StringToEffectParser reads ("jump_boost")
// and the interface string of the name the game shows ("efct8").
struct EffectEntry
{
    int id;
    QStringView pocketMineName;
    QStringView nameKey;
};

inline constexpr int EffectCount = 27;

// Every effect, by ascending id. The game's ids 27 to 29 (slow falling, bad
// omen, hero of the village) are missing: PocketMine 5 has no such effect.
extern const std::array<EffectEntry, EffectCount> EffectTable;

// The effect with that id or PocketMine name (exactly, as the parser takes
// it in lower case); null for none.
const EffectEntry *effectById(int id);
const EffectEntry *effectByPocketMineName(QStringView name);

// The effect's name in the interface language.
QString effectName(const EffectEntry &effect);

// True when the id, the name or the PocketMine name holds text, in any
// letter case; in the PocketMine name a blank stands for "_" too ("jump
// boost"). Blanks around text do not count; an empty text matches all.
bool effectMatches(const EffectEntry &effect, QStringView text);

} // namespace Lumavane
