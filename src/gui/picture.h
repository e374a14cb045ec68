#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStringView>

namespace Lumavane {

// One of the program's pictures (resources/icons/<name>.png), read as the
// PNG it is: a reader left to guess the format loads every image plugin to
// ask it. A null pixmap when there is no such picture.
QPixmap picture(QStringView name);
QIcon pictureIcon(QStringView name);

} // namespace Lumavane
