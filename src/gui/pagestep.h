#pragma once

#include <QUndoCommand>

#include <functional>

namespace Lumavane {

// One edit of an editor page as a step of the page's undo stack. The page
// has made the edit when it pushes the step; undo and redo call back into
// the page to put it into its state before or after the edit.
class PageStep : public QUndoCommand
{
public:
    PageStep(const QString &text, std::function<void()> undo, std::function<void()> redo);

    void undo() override;
    // Does nothing when the step is pushed: the edit is made already.
    void redo() override;

private:
    std::function<void()> m_undo;
    std::function<void()> m_redo;
    bool m_pushed = false;
};

} // namespace Lumavane
