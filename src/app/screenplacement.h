#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace Lumavane {

// Where a window whose frame would be `frame` goes so that the whole frame
// lies on a screen's available area: moved as little as it takes, and made
// smaller only where it is larger than the area. An empty area (no screen)
// leaves the frame as it is.
QRect placeOnScreen(const QRect &frame, const QRect &available);

// Whether a window frame remembered from an earlier run may be restored: it
// lies wholly on the available area of one of the screens attached now and
// is no smaller than minimum. A frame for a screen that is gone, or partly
// off every screen, is not: the window then starts at its default place.
bool fitsTheScreens(const QRect &frame, const QList<QRect> &availableAreas, QSize minimum);

} // namespace Lumavane
