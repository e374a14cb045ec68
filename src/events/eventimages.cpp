#include "events/eventimages.h"

#include "gui/picture.h"

namespace Lumavane {

QIcon eventImage(int index)
{
    static constexpr QStringView names[EventImageCount]
        = { u"event-plugin", u"event-start", u"event-stop", u"event-load" };
    return index >= 0 && index < EventImageCount ? pictureIcon(names[index]) : QIcon();
}

QIcon actionImage(int index)
{
    if (index != 0)
        return {};
    // The palette shows it at 24 x 24, the action list at 16 x 16.
    QIcon icon = pictureIcon(u"message");
    icon.addPixmap(picture(u"message-24"));
    return icon;
}

} // namespace Lumavane
