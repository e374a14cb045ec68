#include "settings/ui/settingsgrid.h"

#include <QFocusEvent>

namespace Lumavane {

SettingsGrid::SettingsGrid(int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent)
{
}

QModelIndex SettingsGrid::valueBeside(const QModelIndex &from, bool next) const
{
    int row;
    if (!from.isValid())
        row = next ? 0 : rowCount() - 1;
    else if (from.column() != ValueColumn)
        row = from.row(); // from a caption to its own value
    else
        row = from.row() + (next ? 1 : -1);
    return row >= 0 && row < rowCount() ? model()->index(row, ValueColumn) : QModelIndex();
}

QModelIndex SettingsGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (cursorAction == MoveNext || cursorAction == MovePrevious)
        return valueBeside(currentIndex(), cursorAction == MoveNext);
    return QTableWidget::moveCursor(cursorAction, modifiers);
}

bool SettingsGrid::focusNextPrevChild(bool next)
{
    const QModelIndex target = valueBeside(currentIndex(), next);
    if (!target.isValid()) {
        leave(next);
        return true;
    }
    // The value's editor opens as the cell becomes current.
    setCurrentIndex(target);
    return true;
}

void SettingsGrid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        setCurrentIndex(valueBeside(QModelIndex(), event->reason() == Qt::TabFocusReason));
}

void SettingsGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in the last value's editor: what was typed is in the grid; the
    // focus goes on to the control after the grid.
    const bool tab = hint == QAbstractItemDelegate::EditNextItem
        || hint == QAbstractItemDelegate::EditPreviousItem;
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if (!tab || valueBeside(currentIndex(), next).isValid()) {
        QTableWidget::closeEditor(editor, hint);
        return;
    }
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    leave(next);
}

void SettingsGrid::leave(bool next)
{
    // The drop-down in the grid follows it in the focus chain.
    QWidget *widget = this;
    do {
        widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
    } while (widget != this
        && (isAncestorOf(widget) || !(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible()
            || !widget->isEnabled()));
    if (widget != this)
        widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace Lumavane
