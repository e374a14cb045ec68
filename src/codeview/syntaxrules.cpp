#include "codeview/syntaxrules.h"

#include "pluginbuild/plugincheck.h"

namespace Lumavane {

namespace {

// PHP's name characters: ASCII letters, digits, "_" and every byte from
// 0x80, which in UTF-16 is every character from U+0080.
bool isPhpNameStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || u >= 0x80;
}

bool isPhpNamePart(QChar c) { return isPhpNameStart(c) || (c >= u'0' && c <= u'9'); }

// Where the quoted text that begins after an opening quote ends: just past
// its closing quote, or -1 when the line ends first. backslashEscapes: a
// backslash takes the next character along (PHP, YAML's double quotes);
// otherwise a doubled quote stands for one (YAML's single quotes).
qsizetype quotedEnd(QStringView line, qsizetype from, QChar quote, bool backslashEscapes)
{
    for (qsizetype i = from; i < line.size(); ++i) {
        if (backslashEscapes && line[i] == u'\\') {
            ++i;
        } else if (line[i] == quote) {
            if (backslashEscapes || i + 1 >= line.size() || line[i + 1] != quote)
                return i + 1;
            ++i;
        }
    }
    return -1;
}

class Spans
{
public:
    void add(qsizetype start, qsizetype end, SyntaxKind kind)
    {
        if (end > start)
            m_line.spans.append({ start, end - start, kind });
    }
    SyntaxLine done(SyntaxState end)
    {
        m_line.end = end;
        return std::move(m_line);
    }

private:
    SyntaxLine m_line;
};

SyntaxLine phpSpans(QStringView line, SyntaxState state)
{
    Spans spans;
    const qsizetype n = line.size();
    qsizetype i = 0;
    // What the line before left open.
    if (state == SyntaxState::BlockComment) {
        const qsizetype close = line.indexOf(u"*/");
        if (close < 0) {
            spans.add(0, n, SyntaxKind::Comment);
            return spans.done(state);
        }
        i = close + 2;
        spans.add(0, i, SyntaxKind::Comment);
    } else if (state == SyntaxState::DoubleQuoted || state == SyntaxState::SingleQuoted) {
        const qsizetype end
            = quotedEnd(line, 0, state == SyntaxState::DoubleQuoted ? u'"' : u'\'', true);
        if (end < 0) {
            spans.add(0, n, SyntaxKind::String);
            return spans.done(state);
        }
        i = end;
        spans.add(0, i, SyntaxKind::String);
    }

    while (i < n) {
        const QChar c = line[i];
        const QStringView rest = line.sliced(i);
        if (rest.startsWith(u"/*")) {
            const qsizetype close = line.indexOf(u"*/", i + 2);
            if (close < 0) {
                spans.add(i, n, SyntaxKind::Comment);
                return spans.done(SyntaxState::BlockComment);
            }
            spans.add(i, close + 2, SyntaxKind::Comment);
            i = close + 2;
        } else if (rest.startsWith(u"//") || c == u'#') {
            // A line comment ends where the PHP code does.
            const qsizetype close = line.indexOf(u"?>", i);
            const qsizetype end = close < 0 ? n : close;
            spans.add(i, end, SyntaxKind::Comment);
            i = end;
        } else if (c == u'"' || c == u'\'') {
            const qsizetype end = quotedEnd(line, i + 1, c, true);
            if (end < 0) {
                spans.add(i, n, SyntaxKind::String);
                return spans.done(
                    c == u'"' ? SyntaxState::DoubleQuoted : SyntaxState::SingleQuoted);
            }
            spans.add(i, end, SyntaxKind::String);
            i = end;
        } else if (c == u'$' && i + 1 < n && isPhpNameStart(line[i + 1])) {
            qsizetype end = i + 2;
            while (end < n && isPhpNamePart(line[end]))
                ++end;
            spans.add(i, end, SyntaxKind::Variable);
            i = end;
        } else if (rest.startsWith(u"<?php", Qt::CaseInsensitive)) {
            spans.add(i, i + 5, SyntaxKind::Keyword);
            i += 5;
        } else if (rest.startsWith(u"?>")) {
            spans.add(i, i + 2, SyntaxKind::Keyword);
            i += 2;
        } else if (isPhpNameStart(c)) {
            qsizetype end = i + 1;
            while (end < n && isPhpNamePart(line[end]))
                ++end;
            // After "->" or "::" a word names a member, reserved or not.
            const QStringView before = line.first(i);
            const bool member = before.endsWith(u"->") || before.endsWith(u"::");
            if (!member && isPhpReservedWord(line.sliced(i, end - i)))
                spans.add(i, end, SyntaxKind::Keyword);
            i = end;
        } else if (c >= u'0' && c <= u'9') {
            // So that the digits of "abc123" are not taken for a word's start.
            while (i < n && isPhpNamePart(line[i]))
                ++i;
        } else {
            ++i;
        }
    }
    return spans.done(SyntaxState::Code);
}

// A YAML comment begins with "#" at the start of the line or after a blank.
bool opensYamlComment(QStringView line, qsizetype i)
{
    return line[i] == u'#' && (i == 0 || line[i - 1] == u' ' || line[i - 1] == u'\t');
}

// A value from i to the end of the line: quoted or plain scalars, aliases
// and anchors, and a comment after them.
void yamlValueSpans(QStringView line, qsizetype i, Spans &spans)
{
    const qsizetype n = line.size();
    while (i < n) {
        const QChar c = line[i];
        if (c == u' ' || c == u'\t') {
            ++i;
        } else if (opensYamlComment(line, i)) {
            spans.add(i, n, SyntaxKind::Comment);
            return;
        } else if (c == u'"' || c == u'\'') {
            const qsizetype end = quotedEnd(line, i + 1, c, c == u'"');
            spans.add(i, end < 0 ? n : end, SyntaxKind::String);
            i = end < 0 ? n : end;
        } else if (c == u'&' || c == u'*') {
            qsizetype end = i + 1;
            while (end < n && line[end] != u' ' && line[end] != u'\t')
                ++end;
            spans.add(i, end, SyntaxKind::Variable);
            i = end;
        } else {
            // A plain scalar runs to a comment or the end, without the blanks before it.
            qsizetype end = i;
            while (end < n && !opensYamlComment(line, end))
                ++end;
            qsizetype last = end;
            while (last > i && (line[last - 1] == u' ' || line[last - 1] == u'\t'))
                --last;
            spans.add(i, last, SyntaxKind::String);
            i = end;
        }
    }
}

SyntaxLine yamlSpans(QStringView line)
{
    Spans spans;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    if (i < n && line[i] == u'-' && (i + 1 == n || line[i + 1] == u' '))
        i += 1; // an entry of a sequence
    while (i < n && line[i] == u' ')
        ++i;
    // A plain key ends at the first ":" that a blank or the line's end follows.
    if (i < n && line[i] != u'#' && line[i] != u'"' && line[i] != u'\'') {
        for (qsizetype k = i; k < n; ++k) {
            if (opensYamlComment(line, k))
                break;
            if (line[k] == u':' && (k + 1 == n || line[k + 1] == u' ' || line[k + 1] == u'\t')) {
                spans.add(i, k, SyntaxKind::Keyword);
                i = k + 1;
                break;
            }
        }
    }
    yamlValueSpans(line, i, spans);
    return spans.done(SyntaxState::Code);
}

} // namespace

SyntaxLine syntaxSpans(SyntaxLanguage language, QStringView line, SyntaxState begin)
{
    return language == SyntaxLanguage::Php ? phpSpans(line, begin) : yamlSpans(line);
}

} // namespace Lumavane
