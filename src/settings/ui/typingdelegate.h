#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include <optional>

class QLineEdit;

namespace Lumavane {

// Edits a grid cell as the default delegate does, and tells what is being
// typed before the cell takes it: the cell keeps its text until the editor
// closes, so Escape still gives the old one back. Undo and Redo keys undo the
// typing in the cell while it has typing to undo or redo, and are left to the
// page's own undo otherwise: a cell the grid opened on its way holds nothing
// of its own to undo.
class TypingDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    struct Typing
    {
        int row;
        QString text;
    };
    // The row of the open text editor and what it holds; nullopt when none is open.
    std::optional<Typing> typing() const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

Q_SIGNALS:
    // The text of the open editor changed, or the editor closed.
    void typed();

private:
    mutable QPointer<QLineEdit> m_editor;
    mutable int m_row = -1;
};

} // namespace Lumavane
