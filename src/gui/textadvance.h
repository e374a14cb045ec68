#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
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

// Measures texts in one font; made once for many texts.
class TextAdvances
{
public:
    explicit TextAdvances(const QFont &font);
    TextAdvance of(const QString &text) const;

private:
    bool hasEveryCharacter(const QString &text) const;

    QFontMetrics m_metrics;
    QRawFont m_primary;
    int m_em;
};

} // namespace Lumavane
