#include "pluginbuild/plugincheck.h"

#include "events/actionvalues.h"
#include "events/catalog.h"
#include "events/serverevents.h"
#include "i18n/languagestrings.h"
#include "pluginbuild/pluginfiles.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

using Severity = PluginProblem::Severity;

// What the rules look at.
struct Plugin
{
    const PluginSettings &settings;
    const QList<ProjectDocument::Event> &events;
};

using Problems = QList<PluginProblem>;

// PHP's keywords, compile-time constants and reserved class names, as its
// manual lists them. PHP 8 would take some of them inside a namespace name,
// PHP 7 (the servers of the older APIs) none, so no part of main may be one.
const QSet<QString> &phpReservedWords()
{
    static const QSet<QString> words = {
        u"__halt_compiler"_s,
        u"abstract"_s,
        u"and"_s,
        u"array"_s,
        u"as"_s,
        u"break"_s,
        u"callable"_s,
        u"case"_s,
        u"catch"_s,
        u"class"_s,
        u"clone"_s,
        u"const"_s,
        u"continue"_s,
        u"declare"_s,
        u"default"_s,
        u"die"_s,
        u"do"_s,
        u"echo"_s,
        u"else"_s,
        u"elseif"_s,
        u"empty"_s,
        u"enddeclare"_s,
        u"endfor"_s,
        u"endforeach"_s,
        u"endif"_s,
        u"endswitch"_s,
        u"endwhile"_s,
        u"eval"_s,
        u"exit"_s,
        u"extends"_s,
        u"final"_s,
        u"finally"_s,
        u"fn"_s,
        u"for"_s,
        u"foreach"_s,
        u"function"_s,
        u"global"_s,
        u"goto"_s,
        u"if"_s,
        u"implements"_s,
        u"include"_s,
        u"include_once"_s,
        u"instanceof"_s,
        u"insteadof"_s,
        u"interface"_s,
        u"isset"_s,
        u"list"_s,
        u"match"_s,
        u"namespace"_s,
        u"new"_s,
        u"or"_s,
        u"print"_s,
        u"private"_s,
        u"protected"_s,
        u"public"_s,
        u"readonly"_s,
        u"require"_s,
        u"require_once"_s,
        u"return"_s,
        u"static"_s,
        u"switch"_s,
        u"throw"_s,
        u"trait"_s,
        u"try"_s,
        u"unset"_s,
        u"use"_s,
        u"var"_s,
        u"while"_s,
        u"xor"_s,
        u"yield"_s,
        // Compile-time constants.
        u"__class__"_s,
        u"__dir__"_s,
        u"__file__"_s,
        u"__function__"_s,
        u"__line__"_s,
        u"__method__"_s,
        u"__property__"_s,
        u"__namespace__"_s,
        u"__trait__"_s,
        // Reserved class names.
        u"parent"_s,
        u"self"_s,
        u"int"_s,
        u"float"_s,
        u"bool"_s,
        u"string"_s,
        u"true"_s,
        u"false"_s,
        u"null"_s,
        u"void"_s,
        u"iterable"_s,
        u"object"_s,
        u"mixed"_s,
        u"never"_s,
    };
    return words;
}

// PHP and the server compare names byte-wise, so only ASCII letters fold.
QString asciiLowered(QStringView text)
{
    QString lowered;
    lowered.reserve(text.size());
    for (const QChar c : text)
        lowered += (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + (u'a' - u'A')) : c;
    return lowered;
}

bool isApiVersion(const QString &api)
{
    // The server's pattern; "\z" also refuses the final line break its "$" lets through.
    static const QRegularExpression pattern(u"\\A[0-9]+\\.[0-9]+\\.[0-9]+(-.*)?\\z"_s);
    return pattern.match(api).hasMatch();
}

// As the file system counts a name or path.
qsizetype fileSystemBytes(QStringView text) { return text.toUtf8().size(); }

// A part of main as a message names it: the start of a long one is enough.
QString quotedPart(const QString &part)
{
    constexpr qsizetype Shown = 32;
    return u'"' + (part.size() > Shown + 8 ? part.left(Shown) + u'\u2026' : part) + u'"';
}

// The characters of text that allowed refuses, each once and quoted, the
// first few of them; those that do not show as themselves by their code
// ("U+0009").
QString refusedCharacters(QStringView text, bool (*allowed)(char16_t))
{
    constexpr qsizetype Shown = 10;
    QSet<char32_t> seen;
    QStringList shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if ((c <= 0xFFFF && allowed(char16_t(c))) || seen.contains(c))
            continue;
        if (shown.size() == Shown) {
            shown.append(u"\u2026"_s);
            break;
        }
        seen.insert(c);
        const bool visible = QChar::isPrint(c) && !QChar::isSpace(c);
        shown.append(visible ? u'"' + QString::fromUcs4(&c, 1) + u'"'
                             : u"U+%1"_s.arg(uint(c), 4, 16, QChar(u'0')).toUpper());
    }
    return shown.join(u", "_s);
}

bool isNameCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u' ' || c == u'_' || c == u'.' || c == u'-';
}

bool isIdentifierCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'_';
}

void checkName(const Plugin &plugin, Problems &problems)
{
    const QString &name = plugin.settings.name;
    QStringList reasons;
    if (name.isEmpty())
        reasons.append(languageString(u"chck16"));
    const QString lowered = asciiLowered(name);
    for (const QString &word : { u"pocketmine"_s, u"minecraft"_s, u"mojang"_s }) {
        // As the name writes it: the server looks at it in any letter case.
        if (const qsizetype at = lowered.indexOf(word); at >= 0)
            reasons.append(languageText(u"chck14", { { u"word"_s, name.mid(at, word.size()) } }));
    }
    if (const QString refused = refusedCharacters(name, isNameCharacter); !refused.isEmpty())
        reasons.append(languageText(u"chck15", { { u"chars"_s, refused } }));
    if (!reasons.isEmpty()) {
        problems.append({ PluginRule::Name, Severity::Error,
            languageText(u"chck1", { { u"name"_s, name } }) + u' ' + reasons.join(u' '), u"name" });
    }
}

// The server makes the plugin's data folder of the name, with "_" for each
// blank; it crashes at load when it cannot.
void checkNameLength(const Plugin &plugin, Problems &problems)
{
    const qsizetype bytes = fileSystemBytes(plugin.settings.name);
    if (bytes > FileNameBytes) {
        problems.append({ PluginRule::NameLength, Severity::Error,
            languageText(u"chck8",
                { { u"length"_s, QString::number(bytes) },
                    { u"limit"_s, QString::number(FileNameBytes) } }),
            u"name" });
    }
}

// Why a part of main is no PHP name, or empty when it is one. PHP's names
// are a letter or "_", then letters, digits and "_", with the ASCII that
// isNamespace allows.
QString partFault(const QString &part)
{
    if (part.isEmpty())
        return languageString(u"chck20");
    if (const QString refused = refusedCharacters(part, isIdentifierCharacter); !refused.isEmpty())
        return languageText(u"chck19", { { u"part"_s, part }, { u"chars"_s, refused } });
    if (part.front().isDigit())
        return languageText(u"chck18", { { u"part"_s, part } });
    if (isPhpReservedWord(part))
        return languageText(u"chck17", { { u"part"_s, part } });
    return {};
}

void checkMainName(const Plugin &plugin, Problems &problems)
{
    // Checked as the server and the generated source name the class.
    QStringList wrong;
    const QStringList parts = mainClassReference(plugin.settings.main).split(u'\\');
    for (const QString &part : parts) {
        if (const QString fault = partFault(part); !fault.isEmpty() && !wrong.contains(fault))
            wrong.append(fault);
    }
    // PHP declares no class beside an import of its own name.
    const QString className = asciiLowered(parts.constLast());
    for (const QString &import : mainClassImports(plugin.events)) {
        if (asciiLowered(import.mid(import.lastIndexOf(u'\\') + 1)) == className) {
            wrong.append(languageText(
                u"chck21", { { u"part"_s, parts.constLast() }, { u"class"_s, import } }));
            break;
        }
    }
    if (!wrong.isEmpty()) {
        problems.append({ PluginRule::MainName, Severity::Error,
            languageText(u"chck2",
                { { u"parts"_s, wrong.join(u"; "_s) }, { u"main"_s, plugin.settings.main } }),
            u"main" });
    }
}

// Each namespace part is a folder and the class the file "<Class>.php",
// in the build directory and in a plugin that a server runs unpacked.
void checkMainPartLength(const Plugin &plugin, Problems &problems)
{
    constexpr qsizetype ClassFileSuffix = 4; // ".php"
    const QStringList parts = mainClassReference(plugin.settings.main).split(u'\\');
    QStringList wrong;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const qsizetype suffix = i == parts.size() - 1 ? ClassFileSuffix : 0;
        if (fileSystemBytes(parts[i]) + suffix > FileNameBytes)
            wrong.append(quotedPart(parts[i]));
    }
    if (!wrong.isEmpty()) {
        problems.append({ PluginRule::MainPartLength, Severity::Error,
            languageText(u"chck9",
                { { u"parts"_s, wrong.join(u", "_s) },
                    { u"limit"_s, QString::number(FileNameBytes) },
                    { u"classLimit"_s, QString::number(FileNameBytes - ClassFileSuffix) } }),
            u"main" });
    }
}

void checkMainPathLength(const Plugin &plugin, Problems &problems)
{
    const qsizetype bytes = fileSystemBytes(mainClassPath(splitMain(plugin.settings.main)));
    if (bytes > ArchivePathBytes) {
        problems.append({ PluginRule::MainPathLength, Severity::Error,
            languageText(u"chck10",
                { { u"length"_s, QString::number(bytes) },
                    { u"limit"_s, QString::number(ArchivePathBytes) },
                    { u"pathLimit"_s, QString::number(PathMax) } }),
            u"main" });
    }
}

void checkMainNamespace(const Plugin &plugin, Problems &problems)
{
    if (asciiLowered(mainClassReference(plugin.settings.main)).startsWith(u"pocketmine\\"_s)) {
        problems.append({ PluginRule::MainNamespace, Severity::Error,
            languageText(u"chck3", { { u"main"_s, plugin.settings.main } }), u"main" });
    }
}

void checkApi(const Plugin &plugin, Problems &problems)
{
    if (!isApiVersion(plugin.settings.api)) {
        problems.append({ PluginRule::Api, Severity::Error,
            languageText(u"chck4", { { u"api"_s, plugin.settings.api } }), u"api" });
    }
}

void checkLoad(const Plugin &plugin, Problems &problems)
{
    const QString load = asciiLowered(plugin.settings.loading);
    if (load != u"startup"_s && load != u"postworld"_s)
        problems.append({ PluginRule::Load, Severity::Error, languageString(u"msg2"), u"loading" });
}

// PocketMine 3 has other classes for them, so they are built for 4 and later only.
void checkPlayerApi(const Plugin &plugin, Problems &problems)
{
    const QString &api = plugin.settings.api;
    if (!isApiVersion(api) || isApi4OrLater(api))
        return;
    const bool used = std::any_of(
        plugin.events.cbegin(), plugin.events.cend(), [](const ProjectDocument::Event &event) {
            if (isPlayerEvent(event.id))
                return true;
            if (!isKnownEvent(event.id))
                return false; // left out of the build
            return std::any_of(event.actions.cbegin(), event.actions.cend(),
                [](const ProjectDocument::Action &action) {
                    return actionNeedsApi4(action.id.value_or(0));
                });
        });
    if (used) {
        problems.append({ PluginRule::PlayerApi, Severity::Error,
            languageText(u"chck7", { { u"api"_s, api } }), u"api" });
    }
}

// PocketMine 3 has other classes for them too.
void checkServerEventApi(const Plugin &plugin, Problems &problems)
{
    const QString &api = plugin.settings.api;
    if (!isApiVersion(api) || isApi4OrLater(api))
        return;
    if (std::any_of(plugin.events.cbegin(), plugin.events.cend(),
            [](const ProjectDocument::Event &event) { return isServerEvent(event.id); })) {
        problems.append({ PluginRule::ServerEventApi, Severity::Error,
            languageText(u"chck11", { { u"api"_s, api } }) });
    }
}

// Only a hand-edited file holds a name the command dialog refuses.
void checkCommandNames(const Plugin &plugin, Problems &problems)
{
    QStringList names;
    for (const ProjectDocument::Event &event : plugin.events) {
        if (!isCommandEvent(event.id))
            continue;
        const QString name = commandName(event);
        const CommandNameProblem problem = commandNameProblem(name, names);
        if (problem != CommandNameProblem::None) {
            problems.append(
                { PluginRule::CommandName, Severity::Error, commandNameMessage(name, problem) });
        }
        names.append(name);
    }
}

void checkCommandUsers(const Plugin &plugin, Problems &problems)
{
    for (const ProjectDocument::Event &event : plugin.events) {
        if (isCommandEvent(event.id) && !commandSettings(event)) {
            problems.append({ PluginRule::CommandUsers, Severity::Error,
                languageText(u"chck12",
                    { { u"name"_s, commandName(event) },
                        { u"users"_s, commandUsersText(event) } }) });
        }
    }
}

void checkTimerIntervals(const Plugin &plugin, Problems &problems)
{
    for (const ProjectDocument::Event &event : plugin.events) {
        if (isTimerEvent(event.id) && !timerSeconds(event)) {
            problems.append({ PluginRule::TimerInterval, Severity::Error,
                timerSecondsMessage(timerSecondsText(event)) });
        }
    }
}

using ActionRefusal
    = std::optional<QString> (*)(const ProjectDocument::Event &, const ProjectDocument::Action &);

// Every action of the events the build makes that refusal refuses (it gives
// the message), each message once.
void checkEachAction(
    const Plugin &plugin, Problems &problems, PluginRule rule, ActionRefusal refusal)
{
    QStringList messages;
    for (const ProjectDocument::Event &event : plugin.events) {
        if (!isKnownEvent(event.id))
            continue;
        for (const ProjectDocument::Action &action : event.actions) {
            const std::optional<QString> message = refusal(event, action);
            if (message && !messages.contains(*message)) {
                messages.append(*message);
                problems.append({ rule, Severity::Error, *message });
            }
        }
    }
}

// The plugin events leave out sending to and kicking the player, as they
// always did; anything else an event does not allow is refused.
std::optional<QString> eventActionRefusal(
    const ProjectDocument::Event &event, const ProjectDocument::Action &action)
{
    const int id = action.id.value_or(0);
    const QString name = getActionName(id);
    if (name.isEmpty() || isActionAllowed(event.id, id)
        || (!isServerEvent(event.id) && (id == PlayerMessageActionId || id == KickActionId)))
        return std::nullopt;
    // The actions from before the listener events keep their message.
    return id <= ReplyActionId
        ? languageText(u"chck13", { { u"action"_s, name }, { u"event"_s, eventCaption(event) } })
        : actionRefusalMessage(event.id, id, eventCaption(event));
}

void checkEventActions(const Plugin &plugin, Problems &problems)
{
    checkEachAction(plugin, problems, PluginRule::EventAction, eventActionRefusal);
}

// What the action dialogs refuse; only a hand-edited file holds it.
std::optional<QString> actionValueRefusal(
    const ProjectDocument::Event &event, const ProjectDocument::Action &action)
{
    const int id = action.id.value_or(0);
    const QStringList values = actionValues(id, action.args);
    if (areActionValuesValid(id, values))
        return std::nullopt;
    return languageText(u"chck25",
        { { u"action"_s, getActionName(id) }, { u"event"_s, eventCaption(event) },
            { u"problem"_s, actionValuesMessage(id, values) } });
}

void checkActionValues(const Plugin &plugin, Problems &problems)
{
    checkEachAction(plugin, problems, PluginRule::ActionValue, actionValueRefusal);
}

void checkApiMajor(const Plugin &plugin, Problems &problems)
{
    const QString &api = plugin.settings.api;
    if (!isApiVersion(api))
        return;
    QString major = api.left(api.indexOf(u'.'));
    while (major.size() > 1 && major.front() == u'0')
        major.remove(0, 1);
    if (major != QString::number(CurrentApiMajor)) {
        problems.append({ PluginRule::ApiMajor, Severity::Warning,
            languageText(u"chck6", { { u"major"_s, major }, { u"version"_s, api } }), u"api" });
    }
}

void checkEvents(const Plugin &plugin, Problems &problems)
{
    QSet<QString> reported;
    for (const ProjectDocument::Event &event : plugin.events) {
        if (isKnownEvent(event.id) || reported.contains(event.id))
            continue;
        reported.insert(event.id);
        problems.append({ PluginRule::UnknownEvent, Severity::Warning,
            languageText(u"chck5", { { u"id"_s, event.id } }) });
    }
}

// In the order of PluginRule; a new rule is one more function here.
using Rule = void (*)(const Plugin &, Problems &);
constexpr std::array<Rule, 17> Rules = {
    checkName,
    checkNameLength,
    checkMainName,
    checkMainPartLength,
    checkMainPathLength,
    checkMainNamespace,
    checkApi,
    checkLoad,
    checkPlayerApi,
    checkServerEventApi,
    checkCommandNames,
    checkCommandUsers,
    checkTimerIntervals,
    checkEventActions,
    checkActionValues,
    checkApiMajor,
    checkEvents,
};

} // namespace

QList<PluginProblem> checkPlugin(
    const PluginSettings &settings, const QList<ProjectDocument::Event> &events)
{
    const Plugin plugin { settings, events };
    Problems problems;
    for (const Rule rule : Rules)
        rule(plugin, problems);
    return problems;
}

bool isPhpReservedWord(QStringView word) { return phpReservedWords().contains(asciiLowered(word)); }

QStringList problemMessages(const QList<PluginProblem> &problems, PluginProblem::Severity severity)
{
    QStringList messages;
    for (const PluginProblem &problem : problems) {
        if (problem.severity == severity)
            messages.append(problem.message);
    }
    return messages;
}

bool refusesPlugin(const QList<PluginProblem> &problems)
{
    return std::any_of(problems.cbegin(), problems.cend(), [](const PluginProblem &problem) {
        return problem.severity == PluginProblem::Severity::Error;
    });
}

QString whereToFix(const PluginProblem &problem)
{
    const PluginSettingField *field = pluginSettingField(problem.setting);
    if (!field)
        return {};
    return languageText(u"chck22",
        { { u"node"_s, languageString(u"rsrs1") },
            { u"row"_s, pluginSettingCaption(*field, &languageString) } });
}

QString refusalMessage(const QList<PluginProblem> &problems, QStringView closingKey)
{
    QStringList parts;
    for (const PluginProblem &problem : problems) {
        if (problem.severity != PluginProblem::Severity::Error)
            continue;
        const QString where = whereToFix(problem);
        parts.append(where.isEmpty() ? problem.message : problem.message + u'\n' + where);
    }
    parts.append(languageString(closingKey));
    return parts.join(u"\n\n"_s);
}

} // namespace Lumavane
