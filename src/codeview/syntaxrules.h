#pragma once

#include <QList>
#include <QStringView>

namespace Lumavane {

// The two languages of the files a plugin is made of.
enum class SyntaxLanguage { Yaml, Php };

// What a span of a line is. In YAML a key counts as a keyword and an alias
// or anchor as a variable.
enum class SyntaxKind { Keyword, String, Comment, Variable };

struct SyntaxSpan
{
    qsizetype start;
    qsizetype length;
    SyntaxKind kind;

    friend bool operator==(const SyntaxSpan &, const SyntaxSpan &) = default;
};

// What a line leaves open for the next one; PHP comments and strings can
// run over several lines.
enum class SyntaxState { Code, BlockComment, DoubleQuoted, SingleQuoted };

struct SyntaxLine
{
    QList<SyntaxSpan> spans; // in order, not overlapping; the rest is plain
    SyntaxState end = SyntaxState::Code;
};

// The coloured spans of one line, given what the line before left open.
SyntaxLine syntaxSpans(
    SyntaxLanguage language, QStringView line, SyntaxState begin = SyntaxState::Code);

} // namespace Lumavane
