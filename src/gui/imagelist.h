#pragma once

#include <QIcon>

namespace Lumavane {

// The pictures of the navigation tree and the main menu, 16 x 16, by index:
// 0 gear, 1 document page, 2 green check, 3 closed folder, 4 open folder,
// 5-9 flags of Russia, Ukraine, the United Kingdom, China, Lithuania,
// 10 floppy disk, 11 opening door, 12 new page, 13 down arrow, 14 cross.
inline constexpr int ImageList1Count = 15;

// A null icon for an index outside 0..14.
QIcon ImageList1(int index);

} // namespace Lumavane
