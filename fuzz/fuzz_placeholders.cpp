// Placeholder substitution. The input (UTF-8) is the variable on its first
// line, the value on its second and the message after them. The result must
// equal the plain algorithm's: search from the start, replace the leftmost
// placeholder that holds a character of the message, again until none is left;
// a result too long for that to be tried must still keep within the limit.

#include "fuzzcheck.h"
#include "i18n/placeholders.h"

#include <QStringList>

#include <algorithm>
#include <vector>

using namespace Lumavane;
using namespace LumavaneFuzz;
using namespace Qt::StringLiterals;

namespace {

// The input split at its first count line feeds: count + 1 parts, the last
// one holding the rest (missing parts are empty).
QStringList leadingLines(const QString &text, int count)
{
    QStringList parts;
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype end = text.indexOf(u'\n', from);
        if (end < 0) {
            parts.append(text.mid(from));
            from = text.size();
            continue;
        }
        parts.append(text.mid(from, end - from));
        from = end + 1;
    }
    parts.append(text.mid(from));
    return parts;
}

// Slow but plain: quadratic in the length of the result.
QString substitutePlainly(const QString &stro, const QString &variable, const QString &value)
{
    const QString placeholder = u'{' + variable + u'}';
    QString text = stro;
    std::vector<bool> inserted(size_t(text.size()), false);
    for (;;) {
        qsizetype at = text.indexOf(placeholder);
        while (at >= 0
            && std::all_of(inserted.begin() + at, inserted.begin() + at + placeholder.size(),
                [](bool b) { return b; }))
            at = text.indexOf(placeholder, at + 1);
        if (at < 0)
            return text;
        text.replace(at, placeholder.size(), value);
        const auto first = inserted.begin() + at;
        inserted.insert(
            inserted.erase(first, first + placeholder.size()), size_t(value.size()), true);
    }
}

// Above this many characters of possible result the plain algorithm takes
// too long for a fuzzing run; the substitution then only has to end.
constexpr qsizetype PlainLimit = 20000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = leadingLines(QString::fromUtf8(bytesOf(data, size)), 2);
    const QString &variable = parts[0];
    const QString &value = parts[1];
    const QString &stro = parts[2];

    const QString result = setTextIntoVarInString(stro, variable, value);
    if (result.size() > std::max(stro.size(), SubstitutionMaxLength))
        fail(u"the result grew to %1 characters"_s.arg(result.size()));
    if (stro.size() * std::max<qsizetype>(1, value.size()) > PlainLimit)
        return 0;
    if (result != substitutePlainly(stro, variable, value))
        fail(u"the result differs from the plain algorithm's"_s);
    return 0;
}
