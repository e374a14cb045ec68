#include "gui/textadvance.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>

#include <cmath>

namespace Lumavane {

TextAdvance textAdvance(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    const QRawFont primary = QRawFont::fromFont(font);
    QString inFont;
    int lacking = 0;
    for (const char32_t c : text.toUcs4()) {
        if (primary.isValid() && primary.supportsCharacter(c))
            inFont.append(QString::fromUcs4(&c, 1));
        else
            ++lacking;
    }
    if (lacking == 0)
        return { metrics.horizontalAdvance(text), true };
    // A few pixels more for the kerning and rounding that measuring the
    // characters apart may miss.
    const int em = QFontInfo(font).pixelSize();
    return { metrics.horizontalAdvance(inFont) + int(std::ceil(lacking * 1.25 * em)) + 4, false };
}

} // namespace Lumavane
