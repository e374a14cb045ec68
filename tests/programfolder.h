#pragma once

// A program folder of its own for a test of the real windows: a new folder
// made the program's, holding the files that the start-up check asks for
// (empty stand-ins), a user config folder of its own inside it (for what the
// program remembers between runs), and a recording user interface in place
// of the dialogs.

#include "app/requiredfiles.h"
#include "common/programdirectory.h"
#include "gui/userinterface.h"
#include "scriptedui.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

class ProgramFolder
{
public:
    // ui is emptied and answers the program's dialogs while the folder lives.
    explicit ProgramFolder(Lumavane::ScriptedUserInterface &ui)
    {
        if (!m_dir.isValid())
            return;
        Lumavane::setProgramDirectory(m_dir.path());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        m_valid = true;
        for (const QString &file : Lumavane::requiredFilePaths(Lumavane::programDirectory()))
            m_valid = writeFile(file, QByteArray()) && m_valid;
        ui = Lumavane::ScriptedUserInterface();
        Lumavane::setUserInterface(&ui);
    }
    // The skin that a test loaded goes with the folder.
    ~ProgramFolder()
    {
        Lumavane::setUserInterface(nullptr);
        qApp->setStyleSheet(QString());
    }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

} // namespace TestSupport
