#include "events/effects.h"

#include "i18n/languagestrings.h"

#include <algorithm>

namespace Lumavane {

const std::array<EffectEntry, EffectCount> EffectTable = { {
    { 1, u"speed", u"efct1" },
    { 2, u"slowness", u"efct2" },
    { 3, u"haste", u"efct3" },
    { 4, u"mining_fatigue", u"efct4" },
    { 5, u"strength", u"efct5" },
    { 6, u"instant_health", u"efct6" },
    { 7, u"instant_damage", u"efct7" },
    { 8, u"jump_boost", u"efct8" },
    { 9, u"nausea", u"efct9" },
    { 10, u"regeneration", u"efct10" },
    { 11, u"resistance", u"efct11" },
    { 12, u"fire_resistance", u"efct12" },
    { 13, u"water_breathing", u"efct13" },
    { 14, u"invisibility", u"efct14" },
    { 15, u"blindness", u"efct15" },
    { 16, u"night_vision", u"efct16" },
    { 17, u"hunger", u"efct17" },
    { 18, u"weakness", u"efct18" },
    { 19, u"poison", u"efct19" },
    { 20, u"wither", u"efct20" },
    { 21, u"health_boost", u"efct21" },
    { 22, u"absorption", u"efct22" },
    { 23, u"saturation", u"efct23" },
    { 24, u"levitation", u"efct24" },
    { 25, u"fatal_poison", u"efct25" },
    { 26, u"conduit_power", u"efct26" },
    { 30, u"darkness", u"efct30" },
} };

const EffectEntry *effectById(int id)
{
    const auto found = std::ranges::lower_bound(EffectTable, id, {}, &EffectEntry::id);
    return found != EffectTable.end() && found->id == id ? &*found : nullptr;
}

const EffectEntry *effectByPocketMineName(QStringView name)
{
    const auto found = std::ranges::find(EffectTable, name, &EffectEntry::pocketMineName);
    return found != EffectTable.end() ? &*found : nullptr;
}

QString effectName(const EffectEntry &effect) { return languageString(effect.nameKey); }

bool effectMatches(const EffectEntry &effect, QStringView text)
{
    const QStringView wanted = text.trimmed();
    if (wanted.isEmpty())
        return true;
    const QString pocketMineName = effect.pocketMineName.toString();
    QString spelledOut = pocketMineName;
    spelledOut.replace(u'_', u' ');
    for (const QString &field :
        { QString::number(effect.id), effectName(effect), pocketMineName, spelledOut }) {
        if (field.contains(wanted, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace Lumavane
