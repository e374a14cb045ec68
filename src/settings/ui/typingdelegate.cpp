#include "settings/ui/typingdelegate.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace Lumavane {

std::optional<TypingDelegate::Typing> TypingDelegate::typing() const
{
    if (!m_editor)
        return std::nullopt;
    return Typing { m_row, m_editor->text() };
}

QWidget *TypingDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        m_editor = line;
        m_row = index.row();
        auto *self = const_cast<TypingDelegate *>(this);
        connect(line, &QLineEdit::textEdited, self, &TypingDelegate::typed);
    }
    return editor;
}

void TypingDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    const bool typing = editor == m_editor;
    if (typing)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
    if (typing)
        Q_EMIT const_cast<TypingDelegate *>(this)->typed();
}

bool TypingDelegate::eventFilter(QObject *object, QEvent *event)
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
