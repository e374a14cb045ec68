#pragma once

#include <QRect>

namespace Lumavane {

// Where a window whose frame would be `frame` goes so that the whole frame
// lies on a screen's available area: moved as little as it takes, and made
// smaller only where it is larger than the area. An empty area (no screen)
// leaves the frame as it is.
QRect placeOnScreen(const QRect &frame, const QRect &available);

} // namespace Lumavane
