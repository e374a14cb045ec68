#include "gui/picture.h"

#include <QDirIterator>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace Lumavane {

QPixmap readPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QPixmap picture(QStringView name) { return readPng(u":/icons/%1.png"_s.arg(name)); }

QIcon pictureIcon(QStringView name)
{
    const QPixmap pixmap = picture(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QIcon programIcon()
{
    QIcon icon;
    QDirIterator sizes(u":/program-icon"_s, { u"*.png"_s });
    while (sizes.hasNext())
        icon.addPixmap(readPng(sizes.next()));
    return icon;
}

} // namespace Lumavane
