#pragma once

#include <QString>

namespace Lumavane {

// Where the file dialogs start and what they suggest: the project's folder
// when the project has a file, else the folder chosen last in this run.
class DialogPlaces
{
public:
    // projectPath is the project's file (empty while it has none). Empty
    // when neither is known: the dialog then starts where it likes.
    QString startFolder(const QString &projectPath) const;
    // The folder of a path the user chose in a dialog.
    void remember(const QString &chosenPath);

    // startFolder joined with a file name; the bare name without a folder.
    QString suggestedPath(const QString &projectPath, const QString &fileName) const;

private:
    QString m_lastFolder;
};

// "<plugin name>.phar", with the characters that a file name cannot hold on
// any desktop replaced by "_"; fallback stands for an empty name.
QString suggestedArchiveName(const QString &pluginName, const QString &fallback);

} // namespace Lumavane
