#include "app/screenplacement.h"

#include <algorithm>

namespace Lumavane {

QRect placeOnScreen(const QRect &frame, const QRect &available)
{
    if (available.isEmpty())
        return frame;
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    const int left
        = std::clamp(frame.left(), available.left(), available.left() + available.width() - width);
    const int top
        = std::clamp(frame.top(), available.top(), available.top() + available.height() - height);
    return { left, top, width, height };
}

bool fitsTheScreens(const QRect &frame, const QList<QRect> &availableAreas, QSize minimum)
{
    if (!frame.isValid() || frame.width() < minimum.width() || frame.height() < minimum.height())
        return false;
    return std::any_of(availableAreas.cbegin(), availableAreas.cend(),
        [&frame](const QRect &area) { return area.contains(frame); });
}

} // namespace Lumavane
