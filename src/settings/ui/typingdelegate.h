#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include <optional>

class QLineEdit;

namespace Lumavane {

// Edits a grid cell as the default delegate does, and tells what is being
// typed before the cell takes it: the cell keeps its text until the editor
// closes, so Escape still gives the old one back.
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

Q_SIGNALS:
    // The text of the open editor changed, or the editor closed.
    void typed();

private:
    mutable QPointer<QLineEdit> m_editor;
    mutable int m_row = -1;
};

} // namespace Lumavane
