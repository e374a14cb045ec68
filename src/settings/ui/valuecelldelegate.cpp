#include "settings/ui/valuecelldelegate.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace Lumavane {

bool ValueCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *field = qobject_cast<const QLineEdit *>(object);
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (field
            && ((key->matches(QKeySequence::Undo) && !field->isUndoAvailable())
                || (key->matches(QKeySequence::Redo) && !field->isRedoAvailable()))) {
            // Not taken here: the key goes on to the Edit menu.
            event->ignore();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace Lumavane
