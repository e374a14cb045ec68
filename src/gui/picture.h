#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringView>

namespace Lumavane {

// A PNG file of the program's resources, read as the PNG it is: a reader
// left to guess the format loads every image plugin to ask it. A null image
// when there is no such file. Any thread may read.
QImage readPng(const QString &path);

// One of the program's pictures, resources/icons/<name>.png.
QImage pictureImage(QStringView name);
QPixmap picture(QStringView name);
QIcon pictureIcon(QStringView name);

// The program's window icon: the sizes up to 64 x 64 of the pictures the
// package puts into the icon theme. Asking the theme for it would first read
// the theme's whole index. Any thread may read the pictures; the icon is
// made on the GUI thread.
QList<QImage> programIconPictures();
QIcon programIcon(const QList<QImage> &pictures);

} // namespace Lumavane
