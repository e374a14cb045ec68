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
};

// In this order display names are matched, so a name that two events share
// goes to the earlier one.
constexpr std::array<EventSlot, 3> EventSlots { {
    { u"ev_1", u"evnt1", u"onEnable", 1 },
    { u"ev_2", u"evnt2", u"onLoad", 3 },
    { u"ev_3", u"evnt3", u"onDisable", 2 },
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
    const QString name = languageString(u"fnct1");
    return QStringView(strs).left(name.size()) == name ? MessageActionId : 0;
}

QString getActionName(int id)
{
    return id == MessageActionId ? languageString(u"fnct1") : QString();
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
