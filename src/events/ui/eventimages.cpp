#include "events/ui/eventimages.h"

#include "gui/picture.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

constexpr std::array<QStringView, EventImageCount> EventPictureNames = { u"event-plugin",
    u"event-start", u"event-stop", u"event-load", u"event-player", u"event-join", u"door",
    u"event-chat", u"event-death", u"event-respawn", u"event-server", u"event-command",
    u"event-timer", u"event-block", u"event-block-break", u"event-block-place", u"event-entity",
    u"event-hurt", u"event-inventory", u"event-drop", u"event-craft" };
// By action id - 1.
constexpr auto ActionPictureNames = std::to_array<QStringView>({ u"message", u"player-message",
    u"broadcast", u"kick", u"command", u"reply", u"cancel", u"permission", u"text-condition",
    u"title", u"popup", u"effect", u"teleport", u"no-permission" });
constexpr int ActionImageCount = int(ActionPictureNames.size());

// Every row of the event and action lists shows one of these pictures:
// decoded for each row, they were most of what a long list cost to open.
struct Pictures
{
    std::array<QIcon, EventImageCount> events;
    std::array<QIcon, ActionImageCount> actions;
};

std::optional<Pictures> &cachedPictures()
{
    static std::optional<Pictures> pictures;
    return pictures;
}

Pictures readPictures()
{
    Pictures pictures;
    for (int i = 0; i < EventImageCount; ++i)
        pictures.events[i] = pictureIcon(EventPictureNames[i]);
    for (int i = 0; i < ActionImageCount; ++i) {
        // The palette shows it at 24 x 24, the action list at 16 x 16.
        const QStringView name = ActionPictureNames[i];
        QIcon icon = pictureIcon(name);
        icon.addPixmap(picture(name.toString() + u"-24"_s));
        pictures.actions[i] = icon;
    }
    return pictures;
}

const Pictures &pictures()
{
    std::optional<Pictures> &cached = cachedPictures();
    if (!cached) {
        cached = readPictures();
        // Pixmaps must not outlive the application that made them.
        qAddPostRoutine([] { cachedPictures().reset(); });
    }
    return *cached;
}

} // namespace

QIcon eventImage(int index)
{
    return index >= 0 && index < EventImageCount ? pictures().events[index] : QIcon();
}

QIcon actionImage(int index)
{
    return index >= 0 && index < ActionImageCount ? pictures().actions[index] : QIcon();
}

} // namespace Lumavane
