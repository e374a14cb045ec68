#include "gui/picture.h"

#include <QDirIterator>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace Lumavane {

QImage readPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage pictureImage(QStringView name) { return readPng(u":/icons/%1.png"_s.arg(name)); }

QPixmap picture(QStringView name) { return QPixmap::fromImage(pictureImage(name)); }

QIcon pictureIcon(QStringView name)
{
    const QPixmap pixmap = picture(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QList<QImage> programIconPictures()
{
    QList<QImage> pictures;
    QDirIterator sizes(u":/program-icon"_s, { u"*.png"_s });
    while (sizes.hasNext())
        pictures.append(readPng(sizes.next()));
    return pictures;
}

QIcon programIcon(const QList<QImage> &pictures)
{
    QIcon icon;
    for (const QImage &picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

} // namespace Lumavane
