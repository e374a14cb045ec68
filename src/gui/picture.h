#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringView>

namespace Lumavane {

// A PNG file of the program's resources, read as the PNG it is: a reader
// left to guess the format loads every image plugin to ask it. A null
// pixmap when there is no such file.
QPixmap readPng(const QString &path);

// One of the program's pictures, resources/icons/<name>.png.
QPixmap picture(QStringView name);
QIcon pictureIcon(QStringView name);

// The program's icon at every size the package puts into the icon theme.
// Asking the theme for it would first read the theme's whole index, a
// tenth of the start-up.
QIcon programIcon();

} // namespace Lumavane
