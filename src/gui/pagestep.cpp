#include "gui/pagestep.h"

namespace Lumavane {

PageStep::PageStep(const QString &text, std::function<void()> undo, std::function<void()> redo)
    : QUndoCommand(text)
    , m_undo(std::move(undo))
    , m_redo(std::move(redo))
{
}

void PageStep::undo() { m_undo(); }

void PageStep::redo()
{
    if (!m_pushed) {
        m_pushed = true;
        return;
    }
    m_redo();
}

} // namespace Lumavane
