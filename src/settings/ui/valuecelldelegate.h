#pragma once

#include <QStyledItemDelegate>

namespace Lumavane {

// Edits a value cell of the settings grid. Undo and Redo keys undo the
// typing in the cell while it has typing to undo or redo, and are left to
// the page's own undo otherwise: a cell the grid opened on its way holds
// nothing of its own to undo.
class ValueCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};

} // namespace Lumavane
