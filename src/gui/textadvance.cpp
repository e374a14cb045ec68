#include "gui/textadvance.h"

#include <QFontInfo>

#include <cmath>

namespace Lumavane {

TextAdvances::TextAdvances(const QFont &font)
    : m_metrics(font)
    , m_primary(QRawFont::fromFont(font))
    , m_em(QFontInfo(font).pixelSize())
{
}

TextAdvance TextAdvances::of(const QString &text) const
{
    QString inFont;
    int lacking = 0;
    for (const char32_t c : text.toUcs4()) {
        if (m_primary.isValid() && m_primary.supportsCharacter(c))
            inFont.append(QString::fromUcs4(&c, 1));
        else
            ++lacking;
    }
    if (lacking == 0)
        return { m_metrics.horizontalAdvance(text), true };
    // A few pixels more for the kerning and rounding that measuring the
    // characters apart may miss.
    return { m_metrics.horizontalAdvance(inFont) + int(std::ceil(lacking * 1.25 * m_em)) + 4,
        false };
}

} // namespace Lumavane
