#pragma once

#include <QIcon>

namespace Lumavane {

inline constexpr int EventImageCount = 4;

// The event image list: 0 the plugin-events category, 1 "start", 2 "stop",
// 3 "load". A null icon for any other index.
QIcon eventImage(int index);
// The action image list: 0 the message action. A null icon otherwise.
QIcon actionImage(int index);

} // namespace Lumavane
