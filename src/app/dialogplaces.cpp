#include "app/dialogplaces.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Lumavane {

QString DialogPlaces::startFolder(const QString &projectPath) const
{
    if (!projectPath.isEmpty())
        return QFileInfo(projectPath).absolutePath();
    return m_lastFolder;
}

void DialogPlaces::remember(const QString &chosenPath)
{
    if (!chosenPath.isEmpty())
        m_lastFolder = QFileInfo(chosenPath).absolutePath();
}

QString DialogPlaces::suggestedPath(const QString &projectPath, const QString &fileName) const
{
    const QString folder = startFolder(projectPath);
    return folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
}

QString suggestedArchiveName(const QString &pluginName, const QString &fallback)
{
    QString name = pluginName.trimmed();
    if (name.isEmpty())
        name = fallback.trimmed();
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || u"<>:\"/\\|?*"_s.contains(c))
            c = u'_';
    }
    return name + u".phar"_s;
}

} // namespace Lumavane
