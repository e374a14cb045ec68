#pragma once

#include <QStringList>

namespace Lumavane {

// The one run of lines that turns one text into another: the lines before
// it and after it are the same in both. Replacing a whole text costs its
// colouring and layout again; most edits change a line or two.
struct LineChange
{
    qsizetype first = 0; // where the run starts, in both
    qsizetype removed = 0; // lines of before that go
    qsizetype inserted = 0; // lines of after that come: after.mid(first, inserted)

    bool isEmpty() const { return removed == 0 && inserted == 0; }
    friend bool operator==(const LineChange &, const LineChange &) = default;
};

// The shortest such run, found from both ends.
LineChange lineChange(const QStringList &before, const QStringList &after);

} // namespace Lumavane
