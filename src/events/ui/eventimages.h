#pragma once

#include <QIcon>

namespace Lumavane {

inline constexpr int EventImageCount = 21;

// Both read their pictures once and then hand out copies; GUI thread only.

// The event image list: 0 the plugin-events category, 1 "start", 2 "stop",
// 3 "load", 4 the player-events category, 5 join, 6 quit, 7 chat, 8 death,
// 9 respawn, 10 the server-events category, 11 a command, 12 a timer, 13 the
// block-events category, 14 block break, 15 block place, 16 the entity-events
// category, 17 player hurt, 18 the inventory-events category, 19 item drop,
// 20 item craft. A null icon for any other index.
QIcon eventImage(int index);
// The action image list, by action id - 1: 0 the message action, 1 a message
// to the player, 2 a broadcast, 3 a kick, 4 a server command, 5 the reply to
// who used the command, 6 cancelling the event, 7 the permission condition,
// 8 the text condition, 9 a title, 10 a popup, 11 an effect, 12 the spawn
// teleport, 13 the lacking-permission condition. A null icon otherwise.
QIcon actionImage(int index);

} // namespace Lumavane
