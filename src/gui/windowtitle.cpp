#include "gui/windowtitle.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

namespace Lumavane {

namespace {
// An icon and three buttons of about 24 pixels, with the bar's margins.
constexpr int TitleBarAllowance = 112;
} // namespace

int windowWidthForTitle(const QString &title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarAllowance;
}

} // namespace Lumavane
