#include "events/catalog.h"

#include "events/effects.h"
#include "i18n/languagestrings.h"
#include "i18n/languagetable.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

struct EventSlot
{
    QStringView id;
    QStringView nameKey;
    QStringView functionName;
    int imageIndex;
    EventCategory category;
    QStringView className; // the PocketMine event class of an event with a player
    QStringView placeholder; // the event's own, beside {player}
    bool cancellable;
};

// In this order display names are matched, so a name that two events share
// goes to the earlier one.
constexpr std::array<EventSlot, 15> EventSlots { {
    { u"ev_1", u"evnt1", u"onEnable", 1, EventCategory::Plugin, {}, {}, false },
    { u"ev_2", u"evnt2", u"onLoad", 3, EventCategory::Plugin, {}, {}, false },
    { u"ev_3", u"evnt3", u"onDisable", 2, EventCategory::Plugin, {}, {}, false },
    { u"ev_4", u"evnt4", u"onPlayerJoin", 5, EventCategory::Player,
        u"pocketmine\\event\\player\\PlayerJoinEvent", {}, false },
    { u"ev_5", u"evnt5", u"onPlayerQuit", 6, EventCategory::Player,
        u"pocketmine\\event\\player\\PlayerQuitEvent", {}, false },
    { u"ev_6", u"evnt6", u"onPlayerChat", 7, EventCategory::Player,
        u"pocketmine\\event\\player\\PlayerChatEvent", MessagePlaceholder, true },
    { u"ev_7", u"evnt7", u"onPlayerDeath", 8, EventCategory::Player,
        u"pocketmine\\event\\player\\PlayerDeathEvent", {}, false },
    { u"ev_8", u"evnt8", u"onPlayerRespawn", 9, EventCategory::Player,
        u"pocketmine\\event\\player\\PlayerRespawnEvent", {}, false },
    { CommandEventId, u"evnt9", u"onCommand", 11, EventCategory::Server, {}, {}, false },
    { TimerEventId, u"evnt10", {}, 12, EventCategory::Server, {}, {}, false },
    { u"ev_11", u"evnt11", u"onBlockBreak", 14, EventCategory::Block,
        u"pocketmine\\event\\block\\BlockBreakEvent", BlockPlaceholder, true },
    { PlaceEventId, u"evnt12", u"onBlockPlace", 15, EventCategory::Block,
        u"pocketmine\\event\\block\\BlockPlaceEvent", BlockPlaceholder, true },
    // Every entity's damage: the handler leaves all but players alone.
    { HurtEventId, u"evnt13", u"onPlayerHurt", 17, EventCategory::Entity,
        u"pocketmine\\event\\entity\\EntityDamageEvent", DamagePlaceholder, true },
    { u"ev_14", u"evnt14", u"onPlayerDropItem", 19, EventCategory::Inventory,
        u"pocketmine\\event\\player\\PlayerDropItemEvent", ItemPlaceholder, true },
    { u"ev_15", u"evnt15", u"onCraftItem", 20, EventCategory::Inventory,
        u"pocketmine\\event\\inventory\\CraftItemEvent", {}, true },
} };

struct ActionSlot
{
    int id;
    QStringView nameKey;
    std::array<QStringView, 3> valueKeys; // the captions of its values, in order
    ActionScope scope;
    PaletteTab tab;
    bool condition;
};

// In palette order within each tab.
constexpr std::array<ActionSlot, 14> ActionSlots { {
    { MessageActionId, u"fnct1", { u"vls1" }, ActionScope::Anywhere, PaletteTab::Messages, false },
    { PlayerMessageActionId, u"fnct2", { u"vls1" }, ActionScope::Player, PaletteTab::Players,
        false },
    { BroadcastActionId, u"fnct3", { u"vls1" }, ActionScope::Anywhere, PaletteTab::Players, false },
    { KickActionId, u"fnct4", { u"vls2" }, ActionScope::Player, PaletteTab::Players, false },
    { CommandActionId, u"fnct5", { u"vls3" }, ActionScope::Anywhere, PaletteTab::Players, false },
    { ReplyActionId, u"fnct6", { u"vls1" }, ActionScope::Command, PaletteTab::Commands, false },
    { TitleActionId, u"fnct10", { u"vls8", u"vls9" }, ActionScope::Player, PaletteTab::Players,
        false },
    { PopupActionId, u"fnct11", { u"vls1" }, ActionScope::Player, PaletteTab::Players, false },
    { EffectActionId, u"fnct12", { u"vls10", u"vls11", u"vls12" }, ActionScope::Player,
        PaletteTab::Players, false },
    { SpawnTeleportActionId, u"fnct13", {}, ActionScope::Player, PaletteTab::Players, false },
    { CancelActionId, u"fnct7", {}, ActionScope::Cancellable, PaletteTab::Conditions, false },
    { PermissionConditionId, u"fnct8", { u"vls5" }, ActionScope::Sender, PaletteTab::Conditions,
        true },
    { NoPermissionConditionId, u"fnct14", { u"vls5" }, ActionScope::Sender, PaletteTab::Conditions,
        true },
    { TextConditionId, u"fnct9", { u"vls6", u"vls7" }, ActionScope::Anywhere,
        PaletteTab::Conditions, true },
} };

constexpr int LastEventNumber = 100;

const EventSlot *eventSlot(const QString &id)
{
    for (const EventSlot &slot : EventSlots) {
        if (id == slot.id)
            return &slot;
    }
    return nullptr;
}

const ActionSlot *actionSlot(int id)
{
    for (const ActionSlot &slot : ActionSlots) {
        if (id == slot.id)
            return &slot;
    }
    return nullptr;
}

QStringView openingMarker() { return QStringView(OpeningMarker, std::size(OpeningMarker) - 1); }

QStringView closingMarker() { return QStringView(ClosingMarker, std::size(ClosingMarker) - 1); }

bool isDecimalInteger(QStringView text)
{
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.mid(1);
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

QString getEventId(const QString &name)
{
    for (const EventSlot &slot : EventSlots) {
        if (name == languageString(slot.nameKey))
            return slot.id.toString();
    }
    return {};
}

QString getEventFromId(const QString &id)
{
    const EventSlot *slot = eventSlot(id);
    return slot ? languageString(slot->nameKey) : QString();
}

QString eventNameKey(const QString &id)
{
    const EventSlot *slot = eventSlot(id);
    return slot ? slot->nameKey.toString() : QString();
}

int getImageIdFromId(const QString &id)
{
    const EventSlot *slot = eventSlot(id);
    return slot ? slot->imageIndex : 0;
}

QString getFunctionNameFromId(const QString &id)
{
    const EventSlot *slot = eventSlot(id);
    return slot ? slot->functionName.toString() : QString();
}

QStringList eventIdsOf(EventCategory category)
{
    QStringList ids;
    for (const EventSlot &slot : EventSlots) {
        if (slot.category == category)
            ids.append(slot.id.toString());
    }
    return ids;
}

bool isKnownEvent(const QString &id) { return eventSlot(id) != nullptr; }

bool isPlayerEvent(const QString &id)
{
    const EventSlot *slot = eventSlot(id);
    return slot && !slot->className.isEmpty();
}

bool isCancellableEvent(const QString &id)
{
    const EventSlot *slot = eventSlot(id);
    return slot && slot->cancellable;
}

bool isCommandEvent(const QString &id) { return id == CommandEventId; }

bool isTimerEvent(const QString &id) { return id == TimerEventId; }

bool isServerEvent(const QString &id)
{
    const EventSlot *slot = eventSlot(id);
    return slot && slot->category == EventCategory::Server;
}

QStringList eventPlaceholders(const QString &id)
{
    if (isCommandEvent(id)) {
        QStringList placeholders
            = { SenderPlaceholder.toString(), ArgumentsPlaceholder.toString() };
        for (int n = 1; n <= ArgumentPlaceholderCount; ++n)
            placeholders.append(u'{' + QString::number(n) + u'}');
        return placeholders;
    }
    if (!isPlayerEvent(id))
        return {};
    const QStringView own = eventSlot(id)->placeholder;
    if (own.isEmpty())
        return { PlayerPlaceholder.toString() };
    return { PlayerPlaceholder.toString(), own.toString() };
}

QString eventClassFromId(const QString &id)
{
    const EventSlot *slot = eventSlot(id);
    return slot ? slot->className.toString() : QString();
}

std::optional<int> eventNumber(const QString &id, QString *error)
{
    const QStringView digits = QStringView(id).mid(3);
    bool ok = isDecimalInteger(digits);
    const int number = ok ? digits.toInt(&ok) : 0;
    if (!ok) {
        if (error)
            *error = u"\"%1\" is not a valid event id."_s.arg(id);
        return std::nullopt;
    }
    if (number < 0 || number > LastEventNumber) {
        if (error)
            *error = u"The event id \"%1\" names event %2; there are events 0 to %3 only."_s.arg(
                id, QString::number(number), QString::number(LastEventNumber));
        return std::nullopt;
    }
    return number;
}

int getActionId(const QString &strs)
{
    // Every row of a list is read through here: the names' slots are looked
    // up once, not for each row.
    static const std::array<int, ActionSlots.size()> nameSlots = [] {
        std::array<int, ActionSlots.size()> slots {};
        for (std::size_t i = 0; i < ActionSlots.size(); ++i)
            slots[i] = languageEntry(ActionSlots[i].nameKey)->index;
        return slots;
    }();
    int found = 0;
    qsizetype foundLength = -1;
    for (std::size_t i = 0; i < ActionSlots.size(); ++i) {
        const ActionSlot &slot = ActionSlots[i];
        const QString &name = LanguageStrings[nameSlots[i]];
        if (name.size() > foundLength && QStringView(strs).left(name.size()) == name) {
            found = slot.id;
            foundLength = name.size();
        }
    }
    return found;
}

QString getActionName(int id)
{
    const ActionSlot *slot = actionSlot(id);
    return slot ? languageString(slot->nameKey) : QString();
}

QString actionNameKey(int id)
{
    const ActionSlot *slot = actionSlot(id);
    return slot ? slot->nameKey.toString() : QString();
}

int actionIdFromName(const QString &name)
{
    for (const ActionSlot &slot : ActionSlots) {
        if (name == languageString(slot.nameKey))
            return slot.id;
    }
    return 0;
}

int actionValueCount(int id)
{
    const ActionSlot *slot = actionSlot(id);
    if (!slot)
        return 0;
    return int(std::count_if(slot->valueKeys.cbegin(), slot->valueKeys.cend(),
        [](QStringView key) { return !key.isEmpty(); }));
}

QString actionValueCaption(int id, int value)
{
    if (value < 1 || value > actionValueCount(id))
        return {};
    return languageString(actionSlot(id)->valueKeys[std::size_t(value - 1)]);
}

bool actionNeedsPlayer(int id) { return actionScope(id) == ActionScope::Player; }

ActionScope actionScope(int id)
{
    const ActionSlot *slot = actionSlot(id);
    return slot ? slot->scope : ActionScope::Anywhere;
}

bool isConditionAction(int id)
{
    const ActionSlot *slot = actionSlot(id);
    return slot && slot->condition;
}

bool actionNeedsApi4(int id)
{
    return actionSlot(id) && id != MessageActionId && id != ReplyActionId;
}

PaletteTab actionPaletteTab(int id)
{
    const ActionSlot *slot = actionSlot(id);
    return slot ? slot->tab : PaletteTab::Messages;
}

QList<int> paletteActionIds(PaletteTab tab)
{
    QList<int> ids;
    for (const ActionSlot &slot : ActionSlots) {
        if (slot.tab == tab)
            ids.append(slot.id);
    }
    return ids;
}

bool isActionAllowed(const QString &eventId, int actionId)
{
    if (!isKnownEvent(eventId) || !actionSlot(actionId))
        return false;
    switch (actionScope(actionId)) {
    case ActionScope::Anywhere:
        return true;
    case ActionScope::Player:
    case ActionScope::Sender:
        return isPlayerEvent(eventId) || isCommandEvent(eventId);
    case ActionScope::Command:
        return isCommandEvent(eventId);
    case ActionScope::Cancellable:
        return isCancellableEvent(eventId);
    }
    return false;
}

QString actionRefusalMessage(const QString &eventId, int actionId, const QString &eventName)
{
    if (isActionAllowed(eventId, actionId) || !actionSlot(actionId))
        return {};
    if (!isKnownEvent(eventId))
        return languageText(u"chck5", { { u"id", eventId } });
    const QString action = getActionName(actionId);
    const QString event = eventName.isEmpty() ? getEventFromId(eventId) : eventName;
    switch (actionScope(actionId)) {
    case ActionScope::Anywhere:
        break;
    case ActionScope::Player:
    case ActionScope::Sender:
        return languageText(u"msg30", { { u"action", action }, { u"event", event } });
    case ActionScope::Command:
        return languageText(u"chck13", { { u"action", action }, { u"event", event } });
    case ActionScope::Cancellable: {
        QStringList cancellable;
        for (const EventSlot &slot : EventSlots) {
            if (slot.cancellable)
                cancellable.append(u'"' + languageString(slot.nameKey) + u'"');
        }
        return languageText(
            u"msg29", { { u"event", event }, { u"events", cancellable.join(u", "_s) } });
    }
    }
    return {};
}

int ArgumentsCount(const QString &arguments)
{
    return int(arguments.count(QChar(ArgumentSeparator)) / 2);
}

QString getArgumentValue(const QString &arguments, int Id)
{
    QString result;
    QStringView s = arguments;
    const QStringView opening = openingMarker();
    const QStringView closing = closingMarker();
    int i = 0;
    while (i < Id) {
        const qsizetype open = s.indexOf(opening);
        if (open < 0)
            break;
        ++i;
        s = s.mid(open + opening.size());
        const qsizetype close = s.indexOf(closing);
        if (close >= 0) {
            result = s.left(close).toString();
            s = s.mid(close + closing.size());
        } else {
            result.clear();
            s = s.mid(qMin(qsizetype(1), s.size()));
        }
    }
    return result;
}

QString writeArgumentField(const QString &value)
{
    QString field;
    field.reserve(openingMarker().size() + value.size() + closingMarker().size());
    field.append(openingMarker()).append(value).append(closingMarker());
    return field;
}

QString storableArgumentValue(const QString &typed)
{
    QString value = typed;
    value.remove(QChar(ArgumentSeparator));
    return value;
}

QString argumentString(const QString &line) { return argumentString(line, getActionId(line)); }

QString argumentString(const QString &line, int id) { return line.mid(getActionName(id).size()); }

QString makeActionLine(int id, const QStringList &values)
{
    QString line = getActionName(id);
    for (int n = 0; n < actionValueCount(id); ++n)
        line += writeArgumentField(storableArgumentValue(values.value(n)));
    return line;
}

QStringList actionValues(int id, const QString &arguments)
{
    const int fields = ArgumentsCount(arguments);
    QStringList values;
    for (int n = 1; n <= actionValueCount(id); ++n)
        values.append(n <= fields ? getArgumentValue(arguments, n) : QString());
    return values;
}

QString readableActionLine(const QString &line)
{
    const int id = getActionId(line);
    const QString arguments = argumentString(line, id);
    if (ArgumentsCount(arguments) == 0)
        return line;
    QString name = getActionName(id);
    if (name.isEmpty()) {
        // An action of no known kind (a hand-edited file): what its line holds
        // before the first value stands for its name.
        name = line.left(std::max<qsizetype>(0, line.indexOf(openingMarker())));
        const QString value = getArgumentValue(arguments, 1);
        return name.isEmpty() ? value : value + u'\n' + name;
    }
    const QStringList values = actionValues(id, arguments);
    QString shown = values.value(0);
    switch (id) {
    case PermissionConditionId:
        shown = languageText(u"othr5", { { u"permission", values[0] } });
        break;
    case NoPermissionConditionId:
        shown = languageText(u"othr8", { { u"permission", values[0] } });
        break;
    case TextConditionId:
        shown = languageText(u"othr6", { { u"text", values[0] }, { u"part", values[1] } });
        break;
    case TitleActionId:
        if (!values[1].isEmpty())
            shown += u" / "_s + values[1];
        break;
    case EffectActionId: {
        const EffectEntry *effect = effectByPocketMineName(values[0]);
        shown = languageText(u"othr7",
            { { u"effect", effect ? effectName(*effect) : values[0] }, { u"seconds", values[1] },
                { u"level", values[2] } });
        break;
    }
    default:
        break;
    }
    return shown + u'\n' + name;
}

} // namespace Lumavane
