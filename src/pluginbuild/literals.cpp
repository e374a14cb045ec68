#include "pluginbuild/literals.h"

#include "events/serverevents.h"

#include <QList>
#include <QRegularExpression>
#include <QStringView>

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

QString hexEscape(char32_t c, int digits, QStringView prefix)
{
    return prefix.toString() + QString::number(c, 16).toUpper().rightJustified(digits, u'0');
}

bool isAsciiPlainCharacter(char32_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u' ' || c == u'_' || c == u'.' || c == u'\\' || c == u'/' || c == u'-';
}

struct Escape
{
    char16_t character;
    QStringView escaped;
};

// What a double-quoted PHP string needs escaped besides control characters.
constexpr Escape PhpEscapes[] = { { u'\\', u"\\\\" }, { u'"', u"\\\"" }, { u'$', u"\\$" },
    { u'\n', u"\\n" }, { u'\r', u"\\r" }, { u'\t', u"\\t" } };

// YAML's named escapes in a double-quoted scalar.
constexpr Escape YamlEscapes[] = { { u'\\', u"\\\\" }, { u'"', u"\\\"" }, { u'\0', u"\\0" },
    { u'\a', u"\\a" }, { u'\b', u"\\b" }, { u'\t', u"\\t" }, { u'\n', u"\\n" }, { u'\v', u"\\v" },
    { u'\f', u"\\f" }, { u'\r', u"\\r" }, { 0x1B, u"\\e" }, { 0x85, u"\\N" }, { 0x2028, u"\\L" },
    { 0x2029, u"\\P" } };

// The escape of c in table; empty when it has none.
QStringView escapeOf(std::span<const Escape> table, char16_t c)
{
    for (const Escape &escape : table) {
        if (escape.character == c)
            return escape.escaped;
    }
    return {};
}

// A word of a command line: where it stands and the argument it gives.
struct CommandWord
{
    qsizetype begin;
    qsizetype end;
    QString argument;
    bool quoted;
};

// The argument a word's text gives: a backslash before a backslash or a
// quote is dropped, any other stays.
QString wordArgument(QStringView text)
{
    QString argument;
    argument.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()
            && (text[i + 1] == u'\\' || text[i + 1] == u'"'))
            ++i;
        argument += text[i];
    }
    return argument;
}

// The quote that closes a quoted word whose text begins at from. A
// backslash takes the character after it along, except a line feed: then,
// as at the end of the line, the word is not a quoted one.
std::optional<qsizetype> closingQuote(QStringView line, qsizetype from)
{
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line[i] == u'"')
            return i;
        if (line[i] == u'\\') {
            if (i + 1 == line.size() || line[i + 1] == u'\n')
                return std::nullopt;
            ++i;
        }
    }
    return std::nullopt;
}

// The words as the server splits a command line: a word that opens with a
// quote runs, blanks and all, to the quote that closes it; any other word,
// one whose quote is never closed among them, runs to the next blank.
QList<CommandWord> commandWords(QStringView line)
{
    QList<CommandWord> words;
    qsizetype i = 0;
    while (i < line.size()) {
        if (isCommandBlank(line[i].unicode())) {
            ++i;
            continue;
        }
        const qsizetype begin = i;
        if (line[i] == u'"') {
            if (const std::optional<qsizetype> close = closingQuote(line, i + 1)) {
                i = *close + 1;
                words.append(
                    { begin, i, wordArgument(line.sliced(begin + 1, *close - begin - 1)), true });
                continue;
            }
        }
        while (i < line.size() && !isCommandBlank(line[i].unicode()))
            ++i;
        words.append({ begin, i, wordArgument(line.sliced(begin, i - begin)), false });
    }
    return words;
}

} // namespace

QString phpStringLiteral(const QString &text)
{
    QString literal;
    literal.reserve(text.size() + 2);
    literal += u'"';
    for (const QChar c : text) {
        if (const QStringView escape = escapeOf(PhpEscapes, c.unicode()); !escape.isEmpty())
            literal += escape;
        // Two hex digits always: "\x1" followed by a hex digit would read three.
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            literal += hexEscape(c.unicode(), 2, u"\\x");
        else
            literal += c;
    }
    literal += u'"';
    return literal;
}

bool isPlainYamlSafe(const QString &text)
{
    if (text.isEmpty() || text.startsWith(u' ') || text.endsWith(u' '))
        return false;
    // "-" could open a sequence or a negative number, "." a float such as ".inf".
    if (text.startsWith(u'-') || text.startsWith(u'.'))
        return false;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80 ? !isAsciiPlainCharacter(c) : !QChar::isLetter(c))
            return false;
    }
    // YAML 1.1 booleans and null, in any letter case.
    static const QStringList reserved = { u"y"_s, u"n"_s, u"yes"_s, u"no"_s, u"on"_s, u"off"_s,
        u"true"_s, u"false"_s, u"null"_s };
    if (reserved.contains(text, Qt::CaseInsensitive))
        return false;
    // Numbers (1, 1.0, 1_000, 0x1F, 017, 1e5 ...) all begin with a digit; of
    // those only dotted versions with three parts or more stay strings.
    if (text.front().isDigit()) {
        static const QRegularExpression version(u"\\A[0-9]+(\\.[0-9]+){2,}\\z"_s);
        return version.match(text).hasMatch();
    }
    return true;
}

QString yamlValue(const QString &text)
{
    if (isPlainYamlSafe(text))
        return text;
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (const QStringView escape = escapeOf(YamlEscapes, u); !escape.isEmpty())
            quoted += escape;
        // What YAML does not count as printable must be escaped.
        else if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            quoted += hexEscape(u, 2, u"\\x");
        else if (u == 0xFEFF || u == 0xFFFE || u == 0xFFFF)
            quoted += hexEscape(u, 4, u"\\u");
        else
            quoted += c;
    }
    quoted += u'"';
    return quoted;
}

QString quotePlaceholderWords(const QString &commandLine, const QStringList &placeholders)
{
    const QList<CommandWord> words = commandWords(commandLine);
    const auto holdsPlaceholder = [&](const CommandWord &word) {
        return std::any_of(placeholders.cbegin(), placeholders.cend(),
            [&](const QString &placeholder) { return word.argument.contains(placeholder); });
    };
    // A quote that nothing closes would be closed by a quote put in after it.
    const qsizetype affected = std::distance(
        std::find_if(words.crbegin(), words.crend(), holdsPlaceholder), words.crend());
    QString quoted;
    quoted.reserve(commandLine.size() + 2 * affected);
    qsizetype copied = 0;
    for (const CommandWord &word : words.first(affected)) {
        const bool unclosedQuote = !word.quoted && commandLine.at(word.begin) == u'"';
        if (!unclosedQuote && !holdsPlaceholder(word))
            continue;
        quoted += QStringView(commandLine).sliced(copied, word.begin - copied);
        quoted += u'"';
        for (const QChar c : word.argument) {
            if (c == u'\\' || c == u'"')
                quoted += u'\\';
            quoted += c;
        }
        quoted += u'"';
        copied = word.end;
    }
    quoted += QStringView(commandLine).sliced(copied);
    return quoted;
}

} // namespace Lumavane
