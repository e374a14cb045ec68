#pragma once

#include "app/dialogplaces.h"
#include "app/usersettings.h"
#include "project/project.h"

#include <QList>
#include <QString>

namespace Lumavane {

class EditorPage;

// The File menu's commands: New, Open, Save, Save as and Compile, with the
// question about unsaved work before it would be lost. Holds the project and
// where the file dialogs start, and asks and tells through userInterface().
// The editor pages take part only as EditorPages: their edits are unsaved
// work, Save and Compile confirm them first, New and Open drop them.
class FileCommands
{
public:
    Project &project() { return m_project; }
    const Project &project() const { return m_project; }

    // page (not owned) stays until this goes.
    void addPage(EditorPage *page);

    // A new project, the pages closed without writing.
    void NewPlugin();
    // True when the file became the project; the pages are not touched.
    bool OpenPlugin(const QString &path);

    void newProject();
    void open();
    // The open page's edits are confirmed first, as its OK confirms them; a
    // check that refuses them stops the command. True when saved.
    bool save();
    bool saveAs();
    void compile();

    // Before unsaved work would be lost: asks Save / Don't save / Cancel.
    // True when the command may go on: nothing unsaved, saved, or not to be.
    bool mayDiscardUnsavedWork();

    // What the program remembers between runs.
    UserSettings &userSettings() { return m_userSettings; }
    // The message that the user's settings could not be written.
    void reportUnwrittenSettings();

private:
    // The Save as dialog with the extension rule and, for an existing file
    // other than the project's own, the question whether to replace it;
    // empty when nothing is to be saved.
    QString askSaveAsPath();
    // A modified document or an open page with edits not yet confirmed.
    bool hasUnsavedWork();
    // False when a page's check refused its edits.
    bool commitPages();
    // The file name Save as suggests: the project's, or its name for a new one.
    QString projectFileName() const;
    // Where the Compile dialog starts: the project's last target while its
    // folder is there, else "<plugin name>.phar" where the file dialogs start.
    QString suggestedTarget() const;

    Project m_project;
    DialogPlaces m_dialogPlaces;
    UserSettings m_userSettings;
    QList<EditorPage *> m_pages;
};

} // namespace Lumavane
