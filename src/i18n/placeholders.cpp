#include "i18n/placeholders.h"

#include <QStringView>

#include <vector>

namespace Lumavane {

QString setTextIntoVarInString(const QString &stro, const QString &variable, const QString &value)
{
    const QString placeholder = u'{' + variable + u'}';
    const qsizetype length = placeholder.size();
    // Only placeholders holding a character of stro are replaced: each pass uses one up, so the
    // loop ends even for values like "{name}" or "}}{name{name" that would rebuild placeholders.
    // The text is built from the left in one pass: what is built holds no such placeholder, so
    // the leftmost one is always found at its end, and its value is read next as it would be
    // after a fresh search from the start.
    QString text;
    text.reserve(stro.size());
    // fromStro[i]: how many of the first i characters of text come from stro.
    std::vector<qsizetype> fromStro { 0 };
    std::vector<QStringView> unread { stro }; // stro, then the values inserted into it
    qsizetype unreadLength = stro.size();
    while (!unread.empty()) {
        QStringView &next = unread.back();
        if (next.isEmpty()) {
            unread.pop_back();
            continue;
        }
        text.append(next.front());
        next = next.sliced(1);
        --unreadLength;
        fromStro.push_back(fromStro.back() + (unread.size() == 1 ? 1 : 0));
        const qsizetype size = text.size();
        if (size >= length && fromStro[size] > fromStro[size - length]
            && QStringView(text).sliced(size - length) == placeholder) {
            // The length the text ends with when no other placeholder is replaced.
            const qsizetype replaced = size - length + value.size() + unreadLength;
            if (value.size() > length && replaced > SubstitutionMaxLength)
                continue;
            text.truncate(size - length);
            fromStro.resize(size - length + 1);
            unread.push_back(value);
            unreadLength += value.size();
        }
    }
    return text;
}

} // namespace Lumavane
