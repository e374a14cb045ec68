#include "gui/menucaptions.h"

#include "i18n/accesskeys.h"

#include <QAction>

namespace Lumavane {

void setMenuCaptions(const QList<QAction *> &items, const QStringList &captions)
{
    const QStringList keyed = withAccessKeys(captions);
    for (qsizetype i = 0; i < items.size() && i < keyed.size(); ++i) {
        if (items[i]->text() != keyed[i])
            items[i]->setText(keyed[i]);
    }
}

} // namespace Lumavane
