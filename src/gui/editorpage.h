#pragma once

namespace Lumavane {

// An editor page of the main window as the file commands see it: it edits a
// copy of part of the project document and writes it there only when its OK
// confirms it.
class EditorPage
{
public:
    // True while the page is open with edits that its OK would write; a value
    // still being typed counts.
    virtual bool hasUncommittedEdits() = 0;
    // Writes the edits into the document and closes the page, as its OK does.
    // False when a check refused them: the check's message was shown and the
    // page stays open with the edits as they were.
    virtual bool commit() = 0;
    // Closes the page without writing its edits.
    virtual void discard() = 0;

protected:
    ~EditorPage() = default;
};

} // namespace Lumavane
