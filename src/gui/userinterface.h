#pragma once

#include "common/messagesink.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace Lumavane {

// A question whether to save unsaved work before it is lost, with the
// captions of its three answers.
struct SaveQuestion
{
    QString text;
    QString save;
    QString dontSave;
    QString cancel;
};

enum class SaveAnswer { Save, DontSave, Cancel };

// The one seam between the commands and the user's answers: message boxes
// and file dialogs. The windows use the widget implementation; tests install
// a scripted one.
class UserInterface : public MessageSink
{
public:
    // The chosen path of an existing or new file; empty when cancelled.
    // The dialog starts in folder (empty: where it likes).
    virtual QString openFileName(const QString &filter, const QString &folder) = 0;
    // The chosen path to write to, asked without an overwrite question;
    // empty when cancelled. The dialog starts at suggested: a folder and a
    // file name, or a name alone. acceptText names its accept button (empty:
    // the dialog's own Save).
    virtual QString saveFileName(const QString &title, const QString &filter,
        const QString &suggested, const QString &acceptText = {})
        = 0;
    // Closing the question without an answer is Cancel.
    virtual SaveAnswer askToSave(const SaveQuestion &question) = 0;
    // Whether the existing file at path may be replaced.
    virtual bool confirmReplace(const QString &path) = 0;
};

// Modal message boxes (one OK button for messages) and Qt's file dialogs, centred over
// the window they belong to (dialogOwner()). Where the file dialog is Qt's own
// (not the desktop's), its size, type and date columns are as wide as what
// they show, and it grows to show them beside the names.
class WidgetUserInterface : public UserInterface
{
public:
    using UserInterface::message;
    // With the standard icon of its kind.
    void message(const QString &text, MessageKind kind) override;
    void error(const QString &text) override;
    QString openFileName(const QString &filter, const QString &folder) override;
    QString saveFileName(const QString &title, const QString &filter, const QString &suggested,
        const QString &acceptText = {}) override;
    SaveAnswer askToSave(const SaveQuestion &question) override;
    // Asks with the file dialog's own words, in Qt's translation when one is
    // installed.
    bool confirmReplace(const QString &path) override;
};

// The window a dialog belongs to: the modal window on top, else the active
// window, else the one set here (a desktop without a window manager
// activates none).
QWidget *dialogOwner();
// window (not owned) until it is replaced; nullptr clears it.
void setDialogOwner(QWidget *window);

// Runs a command of a window. Whatever it throws and does not handle itself
// is shown through userInterface().error() instead of reaching Qt's event
// loop; *showingError is true while that message is up. False when it threw.
bool runGuarded(const std::function<void()> &command, bool *showingError = nullptr);

// The implementation in use; the widget one unless another was installed.
UserInterface &userInterface();
// Installs ui (not owned) until it is replaced; nullptr restores the widget one.
void setUserInterface(UserInterface *ui);

} // namespace Lumavane
