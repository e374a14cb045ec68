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

bool TextAdvances::hasEveryCharacter(const QString &text) const
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            c = QChar::surrogateToUcs4(char16_t(c), text[i].unicode());
        } else if (QChar::isSurrogate(c)) {
            c = QChar::ReplacementCharacter; // as toUcs4() reads it
        }
        if (!m_primary.supportsCharacter(c))
            return false;
    }
    return true;
}

TextAdvance TextAdvances::of(const QString &text) const
{
    // Nearly every text: measured as it is, without taking it apart.
    if (hasEveryCharacter(text))
        return { m_metrics.horizontalAdvance(text), true };
    QString inFont;
    int lacking = 0;
    for (const char32_t c : text.toUcs4()) {
        if (m_primary.supportsCharacter(c))
            inFont.append(QString::fromUcs4(&c, 1));
        else
            ++lacking;
    }
    // A few pixels more for the kerning and rounding that measuring the
    // characters apart may miss.
    return { m_metrics.horizontalAdvance(inFont) + int(std::ceil(lacking * 1.25 * m_em)) + 4,
        false };
}

} // namespace Lumavane
