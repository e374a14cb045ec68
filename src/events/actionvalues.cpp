#include "events/actionvalues.h"

#include "events/catalog.h"
#include "events/effects.h"
#include "i18n/languagestrings.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

bool isPermissionPartCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'_' || c == u'-';
}

// A new effect action's time and level.
constexpr int DefaultEffectSeconds = 30;
constexpr int DefaultEffectLevel = 1;

// The message with the typed text and, where it has one, its limit, filled
// in in one pass: nothing the text holds is read as a placeholder.
QString valueMessage(QStringView key, QStringView name, const QString &text, int limit = 0)
{
    if (limit > 0)
        return languageText(key, { { name, text }, { u"limit", QString::number(limit) } });
    return languageText(key, { { name, text } });
}

} // namespace

ActionValueKind actionValueKind(int actionId, int value)
{
    switch (actionId) {
    case PermissionConditionId:
    case NoPermissionConditionId:
        return value == 1 ? ActionValueKind::Permission : ActionValueKind::Text;
    case EffectActionId:
        switch (value) {
        case 1:
            return ActionValueKind::Effect;
        case 2:
            return ActionValueKind::Seconds;
        case 3:
            return ActionValueKind::Level;
        default:
            return ActionValueKind::Text;
        }
    default:
        return ActionValueKind::Text;
    }
}

std::optional<int> parseWholeNumber(QStringView text, int low, int high)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int number = text.toInt();
    if (number < low || number > high)
        return std::nullopt;
    return number;
}

bool isPermissionName(QStringView text)
{
    if (text.isEmpty())
        return false;
    // Empty parts are kept: a dot at either end or two in a row give one.
    for (const QStringView part : text.tokenize(u'.')) {
        if (part.isEmpty() || !std::all_of(part.begin(), part.end(), isPermissionPartCharacter))
            return false;
    }
    return true;
}

bool isActionValueValid(int actionId, int value, const QString &text)
{
    switch (actionValueKind(actionId, value)) {
    case ActionValueKind::Text:
        return true;
    case ActionValueKind::Permission:
        return isPermissionName(text);
    case ActionValueKind::Effect:
        return effectByPocketMineName(text) != nullptr;
    case ActionValueKind::Seconds:
        return parseWholeNumber(text, 1, MaxEffectSeconds).has_value();
    case ActionValueKind::Level:
        return parseWholeNumber(text, 1, MaxEffectLevel).has_value();
    }
    return false;
}

bool areActionValuesValid(int actionId, const QStringList &values)
{
    for (int n = 1; n <= actionValueCount(actionId); ++n) {
        if (!isActionValueValid(actionId, n, values.value(n - 1)))
            return false;
    }
    return true;
}

QString actionValueMessage(int actionId, int value, const QString &text)
{
    if (isActionValueValid(actionId, value, text))
        return {};
    switch (actionValueKind(actionId, value)) {
    case ActionValueKind::Text:
        break;
    case ActionValueKind::Permission:
        return valueMessage(u"msg34", u"permission", text);
    case ActionValueKind::Effect:
        return valueMessage(u"msg33", u"effect", text);
    case ActionValueKind::Seconds:
        return valueMessage(u"msg31", u"seconds", text, MaxEffectSeconds);
    case ActionValueKind::Level:
        return valueMessage(u"msg32", u"level", text, MaxEffectLevel);
    }
    return {};
}

QString actionValuesMessage(int actionId, const QStringList &values)
{
    for (int n = 1; n <= actionValueCount(actionId); ++n) {
        const QString message = actionValueMessage(actionId, n, values.value(n - 1));
        if (!message.isEmpty())
            return message;
    }
    return {};
}

bool isActionValueRequired(int actionId, int value)
{
    if (value < 1 || value > actionValueCount(actionId))
        return false;
    return !(actionId == TitleActionId && value == 2);
}

QString defaultActionValue(int actionId, int value)
{
    switch (actionValueKind(actionId, value)) {
    case ActionValueKind::Effect:
        return EffectTable.front().pocketMineName.toString();
    case ActionValueKind::Seconds:
        return QString::number(DefaultEffectSeconds);
    case ActionValueKind::Level:
        return QString::number(DefaultEffectLevel);
    case ActionValueKind::Text:
    case ActionValueKind::Permission:
        break;
    }
    return {};
}

} // namespace Lumavane
