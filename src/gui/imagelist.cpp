#include "gui/imagelist.h"

#include "gui/picture.h"

#include <array>

namespace Lumavane {

namespace {
// clang-format off
constexpr std::array<QStringView, ImageList1Count> Files = {
    u"gear",   u"document",    u"check",    u"folder",  u"folder-open",
    u"flag-ru", u"flag-ua",    u"flag-gb",  u"flag-cn", u"flag-lt",
    u"floppy", u"door",        u"new-page", u"down",    u"cross",
};
// clang-format on
} // namespace

QIcon ImageList1(int index)
{
    if (index < 0 || index >= ImageList1Count)
        return {};
    return pictureIcon(Files[index]);
}

} // namespace Lumavane
