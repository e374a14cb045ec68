#pragma once

#include <QTableWidget>

namespace Lumavane {

// The key/value grid of the settings (ValueListEditor1). Tab and Shift+Tab
// go from value to value, never onto a caption, and take what was typed
// along; past the last value, or before the first, they leave the grid.
class SettingsGrid : public QTableWidget
{
    Q_OBJECT
public:
    SettingsGrid(int rows, int columns, QWidget *parent = nullptr);

    static constexpr int ValueColumn = 1;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool focusNextPrevChild(bool next) override;
    // Tabbed into, the grid starts at its first value; tabbed back into, at its last.
    void focusInEvent(QFocusEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The value cell after (or before) from; invalid past either end.
    QModelIndex valueBeside(const QModelIndex &from, bool next) const;
    // The focus to the control after (or before) the grid and what it holds.
    void leave(bool next);
};

} // namespace Lumavane
