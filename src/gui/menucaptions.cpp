#include "gui/menucaptions.h"

#include "i18n/accesskeys.h"

#include <QAction>

namespace Lumavane {

void setMenuCaptions(const QList<QAction *> &items, const QStringList &captions)
{
    const QStringList keyed = withAccessKeys(captions);
    // An unchanged caption costs nothing: setText leaves it alone.
    for (qsizetype i = 0; i < items.size() && i < keyed.size(); ++i)
        items[i]->setText(keyed[i]);
}

} // namespace Lumavane
