#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace Lumavane {

// A double-quoted PHP string literal that PHP reads back as exactly text:
// backslash, double quote and dollar are escaped, control characters are
// written as escapes, so the literal always stays on one line.
QString phpStringLiteral(const QString &text);

// True when a YAML parser (PHP's yaml_parse among them) reads text, written
// plain after "key: ", back as the same string. Decided conservatively.
bool isPlainYamlSafe(const QString &text);

// text as a YAML value: plain when that is safe, double-quoted otherwise.
QString yamlValue(const QString &text);

// The command line with each word that holds one of the placeholders
// written as one double-quoted word, its quotes and backslashes escaped, so
// that the server's command parser gives back the same arguments; so is a
// word before one of them that opens with a quote nothing closes. The other
// words and the blanks stay as typed. Once each placeholder is replaced by a
// text with its quotes and backslashes escaped, the words it stood in are
// still those words, with that text in them. No placeholder may hold a
// blank, quote or backslash.
QString quotePlaceholderWords(const QString &commandLine, const QStringList &placeholders);

} // namespace Lumavane
