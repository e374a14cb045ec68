#include "events/catalog.h"

#include "i18n/languagestrings.h"

#include <array>
#include <iterator>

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
    QStringView className; // the PocketMine event class of a player event
};

// In this order display names are matched, so a name that two events share
// goes to the earlier one.
constexpr std::array<EventSlot, 10> EventSlots { {
    { u"ev_1", u"evnt1", u"onEnable", 1, EventCategory::Plugin, {} },
    { u"ev_2", u"evnt2", u"onLoad", 3, EventCategory::Plugin, {} },
    { u"ev_3", u"evnt3", u"onDisable", 2, EventCategory::Plugin, {} },
    { u"ev_4", u"evnt4", u"onPlayerJoin", 5, EventCategory::Player,
        u"pocketmine\\event\\player\\PlayerJoinEvent" },
    { u"ev_5", u"evnt5", u"onPlayerQuit", 6, EventCategory::Player,
        u"pocketmine\\event\\player\\PlayerQuitEvent" },
    { u"ev_6", u"evnt6", u"onPlayerChat", 7, EventCategory::Player,
        u"pocketmine\\event\\player\\PlayerChatEvent" },
    { u"ev_7", u"evnt7", u"onPlayerDeath", 8, EventCategory::Player,
        u"pocketmine\\event\\player\\PlayerDeathEvent" },
    { u"ev_8", u"evnt8", u"onPlayerRespawn", 9, EventCategory::Player,
        u"pocketmine\\event\\player\\PlayerRespawnEvent" },
    { CommandEventId, u"evnt9", u"onCommand", 11, EventCategory::Server, {} },
    { TimerEventId, u"evnt10", {}, 12, EventCategory::Server, {} },
} };

struct ActionSlot
{
    int id;
    QStringView nameKey;
    QStringView valueKey; // the caption of its one value
    bool needsPlayer;
};

constexpr std::array<ActionSlot, 6> ActionSlots { {
    { MessageActionId, u"fnct1", u"vls1", false },
    { PlayerMessageActionId, u"fnct2", u"vls1", true },
    { BroadcastActionId, u"fnct3", u"vls1", false },
    { KickActionId, u"fnct4", u"vls2", true },
    { CommandActionId, u"fnct5", u"vls3", false },
    { ReplyActionId, u"fnct6", u"vls1", false },
} };

constexpr int LastEventNumber = 100;

// The one event whose text is a placeholder too.
constexpr QStringView ChatEventId = u"ev_6";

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
    return slot && slot->category == EventCategory::Player;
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
    if (id == ChatEventId)
        return { PlayerPlaceholder.toString(), MessagePlaceholder.toString() };
    return { PlayerPlaceholder.toString() };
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
    int found = 0;
    qsizetype foundLength = -1;
    for (const ActionSlot &slot : ActionSlots) {
        const QString name = languageString(slot.nameKey);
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

int actionIdFromName(const QString &name)
{
    for (const ActionSlot &slot : ActionSlots) {
        if (name == languageString(slot.nameKey))
            return slot.id;
    }
    return 0;
}

QString actionValueCaption(int id)
{
    const ActionSlot *slot = actionSlot(id);
    return slot ? languageString(slot->valueKey) : QString();
}

bool actionNeedsPlayer(int id)
{
    const ActionSlot *slot = actionSlot(id);
    return slot && slot->needsPlayer;
}

bool isPlayersTabAction(int id) { return id >= PlayerMessageActionId && id <= CommandActionId; }

bool isActionAllowed(const QString &eventId, int actionId)
{
    if (!isKnownEvent(eventId) || !actionSlot(actionId))
        return false;
    if (isCommandEvent(eventId))
        return true;
    return actionId != ReplyActionId && (!actionNeedsPlayer(actionId) || isPlayerEvent(eventId));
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

QString argumentString(const QString &line)
{
    return line.mid(getActionName(getActionId(line)).size());
}

QString readableActionLine(const QString &line)
{
    const QString name = getActionName(getActionId(line));
    const QString arguments = argumentString(line);
    if (name.isEmpty() || ArgumentsCount(arguments) == 0)
        return line;
    return getArgumentValue(arguments, 1) + u'\n' + name;
}

} // namespace Lumavane
