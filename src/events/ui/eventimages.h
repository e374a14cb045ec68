#pragma once

#include <QIcon>

namespace Lumavane {

inline constexpr int EventImageCount = 13;

// Both read their pictures once and then hand out copies; GUI thread only.

// The event image list: 0 the plugin-events category, 1 "start", 2 "stop",
// 3 "load", 4 the player-events category, 5 join, 6 quit, 7 chat, 8 death,
// 9 respawn, 10 the server-events category, 11 a command, 12 a timer. A null
// icon for any other index.
QIcon eventImage(int index);
// The action image list, by action id - 1: 0 the message action, 1 a message
// to the player, 2 a broadcast, 3 a kick, 4 a server command, 5 the reply to
// who used the command. A null icon otherwise.
QIcon actionImage(int index);

} // namespace Lumavane
