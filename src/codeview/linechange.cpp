#include "codeview/linechange.h"

#include <algorithm>

namespace Lumavane {

LineChange lineChange(const QStringList &before, const QStringList &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    // The tail may not reach into the head: "a a" to "a" removes one line.
    qsizetype tail = 0;
    while (
        tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return { head, before.size() - head - tail, after.size() - head - tail };
}

} // namespace Lumavane
