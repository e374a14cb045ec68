#include "gui/picture.h"

#include <QImageReader>

using namespace Qt::StringLiterals;

namespace Lumavane {

QPixmap picture(QStringView name)
{
    QImageReader reader(u":/icons/%1.png"_s.arg(name), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon pictureIcon(QStringView name)
{
    const QPixmap pixmap = picture(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace Lumavane
