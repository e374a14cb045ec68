#include "events/eventimages.h"

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

QIcon iconFrom(const QString &name) { return QIcon(u":/icons/"_s + name); }

} // namespace

QIcon eventImage(int index)
{
    static const QString names[EventImageCount]
        = { u"event-plugin.png"_s, u"event-start.png"_s, u"event-stop.png"_s, u"event-load.png"_s };
    return index >= 0 && index < EventImageCount ? iconFrom(names[index]) : QIcon();
}

QIcon actionImage(int index)
{
    if (index != 0)
        return {};
    // The palette shows it at 24 x 24, the action list at 16 x 16.
    QIcon icon = iconFrom(u"message.png"_s);
    icon.addFile(u":/icons/message-24.png"_s, QSize(24, 24));
    return icon;
}

} // namespace Lumavane
