#include "events/serverevents.h"

#include "events/actionvalues.h"
#include "events/catalog.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

// The attributes of a command event's element, in the order they are written.
constexpr QStringView NameAttribute = u"name";
constexpr QStringView DescriptionAttribute = u"description";
constexpr QStringView UsageAttribute = u"usage";
constexpr QStringView UsersAttribute = u"users";
// A timer event's one attribute.
constexpr QStringView SecondsAttribute = u"seconds";

constexpr QStringView EveryoneValue = u"everyone";
constexpr QStringView OperatorsValue = u"operators";

// What the server's quote-aware parser or PocketMine's command map would
// not give back as the command's label.
bool isLabel(const QString &name)
{
    if (name.startsWith(u'/'))
        return false; // "//name" in the game
    for (const QChar character : name) {
        const char16_t c = character.unicode();
        // ":" separates the fallback prefix and is refused by the loader, ";"
        // separates permissions; quotes and backslashes change under the
        // parser; the client lists commands in lower case.
        if (isCommandBlank(c) || c < 0x20 || c == 0x7F || c == u':' || c == u';' || c == u'"'
            || c == u'\\' || (c >= u'A' && c <= u'Z'))
            return false;
    }
    // PHP makes an integer key of a number, which the loader refuses as a name.
    const QStringView digits = QStringView(name).sliced(name.startsWith(u'-') ? 1 : 0);
    return digits.isEmpty()
        || std::any_of(digits.begin(), digits.end(), [](QChar c) { return c < u'0' || c > u'9'; });
}

// The attribute of the event element; empty when it has none.
QString eventAttribute(const ProjectDocument::Event &event, QStringView name)
{
    for (const auto &[attribute, value] : event.attributes) {
        if (attribute == name)
            return value;
    }
    return {};
}

} // namespace

ProjectDocument::Event makeCommandEvent(
    const CommandSettings &settings, const QList<ProjectDocument::Action> &actions)
{
    const QStringView users
        = settings.users == CommandUsers::Operators ? OperatorsValue : EveryoneValue;
    return { CommandEventId.toString(), actions,
        { { NameAttribute.toString(), settings.name },
            { DescriptionAttribute.toString(), settings.description },
            { UsageAttribute.toString(), settings.usage },
            { UsersAttribute.toString(), users.toString() } } };
}

std::optional<CommandSettings> commandSettings(const ProjectDocument::Event &event)
{
    if (!isCommandEvent(event.id))
        return std::nullopt;
    const QString users = commandUsersText(event);
    if (users != EveryoneValue && users != OperatorsValue)
        return std::nullopt;
    return storedCommandSettings(event);
}

CommandSettings storedCommandSettings(const ProjectDocument::Event &event)
{
    return CommandSettings { commandName(event), eventAttribute(event, DescriptionAttribute),
        eventAttribute(event, UsageAttribute),
        commandUsersText(event) == OperatorsValue ? CommandUsers::Operators
                                                  : CommandUsers::Everyone };
}

QString commandName(const ProjectDocument::Event &event)
{
    return eventAttribute(event, NameAttribute);
}

QString commandUsersText(const ProjectDocument::Event &event)
{
    return eventAttribute(event, UsersAttribute);
}

ProjectDocument::Event makeTimerEvent(int seconds, const QList<ProjectDocument::Action> &actions)
{
    return { TimerEventId.toString(), actions,
        { { SecondsAttribute.toString(), QString::number(seconds) } } };
}

std::optional<int> timerSeconds(const ProjectDocument::Event &event)
{
    if (!isTimerEvent(event.id))
        return std::nullopt;
    return parseTimerSeconds(timerSecondsText(event));
}

QString timerSecondsText(const ProjectDocument::Event &event)
{
    return eventAttribute(event, SecondsAttribute);
}

std::optional<int> parseTimerSeconds(QStringView text)
{
    return parseWholeNumber(text, 1, MaxTimerSeconds);
}

QString timerSecondsMessage(const QString &text)
{
    return languageText(
        u"msg22", { { u"seconds", text }, { u"limit", QString::number(MaxTimerSeconds) } });
}

QString eventCaption(const ProjectDocument::Event &event)
{
    if (isCommandEvent(event.id))
        return u'/' + commandName(event);
    if (isTimerEvent(event.id)) {
        const std::optional<int> seconds = timerSeconds(event);
        return setTextIntoVarInString(languageString(u"othr4"), u"seconds"_s,
            seconds ? QString::number(*seconds) : timerSecondsText(event));
    }
    return getEventFromId(event.id);
}

CommandNameProblem commandNameProblem(const QString &name, const QStringList &otherNames)
{
    if (name.isEmpty())
        return CommandNameProblem::Empty;
    if (!isLabel(name))
        return CommandNameProblem::NotALabel;
    if (serverCommandNames().contains(name))
        return CommandNameProblem::ServerCommand;
    if (otherNames.contains(name))
        return CommandNameProblem::Duplicate;
    return CommandNameProblem::None;
}

QString commandNameMessage(const QString &name, CommandNameProblem problem)
{
    QStringView key;
    switch (problem) {
    case CommandNameProblem::None:
        return {};
    case CommandNameProblem::Empty:
        key = u"msg18";
        break;
    case CommandNameProblem::NotALabel:
        key = u"msg19";
        break;
    case CommandNameProblem::ServerCommand:
        key = u"msg20";
        break;
    case CommandNameProblem::Duplicate:
        key = u"msg21";
        break;
    }
    return setTextIntoVarInString(languageString(key), u"name"_s, name);
}

const QStringList &serverCommandNames()
{
    // PocketMine-MP 5's command map, names then aliases.
    static const QStringList names = {
        u"ban"_s,
        u"ban-ip"_s,
        u"banlist"_s,
        u"clear"_s,
        u"defaultgamemode"_s,
        u"deop"_s,
        u"difficulty"_s,
        u"dumpmemory"_s,
        u"effect"_s,
        u"enchant"_s,
        u"gamemode"_s,
        u"gc"_s,
        u"give"_s,
        u"help"_s,
        u"kick"_s,
        u"kill"_s,
        u"list"_s,
        u"me"_s,
        u"op"_s,
        u"pardon"_s,
        u"pardon-ip"_s,
        u"particle"_s,
        u"plugins"_s,
        u"save-all"_s,
        u"save-off"_s,
        u"save-on"_s,
        u"say"_s,
        u"seed"_s,
        u"setworldspawn"_s,
        u"spawnpoint"_s,
        u"status"_s,
        u"stop"_s,
        u"tp"_s,
        u"tell"_s,
        u"time"_s,
        u"timings"_s,
        u"title"_s,
        u"transferserver"_s,
        u"version"_s,
        u"whitelist"_s,
        u"xp"_s,
        u"?"_s,
        u"suicide"_s,
        u"unban"_s,
        u"unban-ip"_s,
        u"pl"_s,
        u"teleport"_s,
        u"w"_s,
        u"msg"_s,
        u"ver"_s,
        u"about"_s,
    };
    return names;
}

bool isCommandBlank(char16_t c)
{
    switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x180E:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

} // namespace Lumavane
