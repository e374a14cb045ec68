#pragma once

#include <QFont>
#include <QString>

namespace Lumavane {

// How wide text is in font, measured without loading a fallback font: the
// first text in a script that the font lacks (Chinese, in most Latin fonts)
// makes the font system look for one and load it, which takes longer than
// the rest of the measuring at a start.
struct TextAdvance
{
    int width = 0;
    // width is the text's advance; otherwise only a bound it does not
    // exceed, the characters the font lacks counted at 1.25 em each (their
    // fonts draw them 1 em wide).
    bool exact = true;
};
TextAdvance textAdvance(const QFont &font, const QString &text);

} // namespace Lumavane
