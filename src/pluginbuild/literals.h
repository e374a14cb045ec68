#pragma once

#include <QString>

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

} // namespace Lumavane
