#pragma once

#include <QString>

namespace Lumavane {

// The outer width at which a window's title bar shows title whole: the text
// in the desktop's title font, bold as most desktops draw it, and room for
// the bar's icon and buttons.
int windowWidthForTitle(const QString &title);

} // namespace Lumavane
