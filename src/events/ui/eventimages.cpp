#include "events/ui/eventimages.h"

#include "events/catalog.h"
#include "gui/picture.h"

#include <QString>

#include <array>

using namespace Qt::StringLiterals;

namespace Lumavane {

QIcon eventImage(int index)
{
    static constexpr std::array<QStringView, EventImageCount> names
        = { u"event-plugin", u"event-start", u"event-stop", u"event-load", u"event-player",
              u"event-join", u"door", u"event-chat", u"event-death", u"event-respawn",
              u"event-server", u"event-command", u"event-timer" };
    return index >= 0 && index < EventImageCount ? pictureIcon(names[index]) : QIcon();
}

QIcon actionImage(int index)
{
    static constexpr std::array<QStringView, LastActionId> names
        = { u"message", u"player-message", u"broadcast", u"kick", u"command", u"reply" };
    if (index < 0 || index >= LastActionId)
        return {};
    // The palette shows it at 24 x 24, the action list at 16 x 16.
    QIcon icon = pictureIcon(names[index]);
    icon.addPixmap(picture(names[index].toString() + u"-24"_s));
    return icon;
}

} // namespace Lumavane
