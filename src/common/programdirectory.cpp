#include "common/programdirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Lumavane {

namespace {
QString &overridden()
{
    static QString directory;
    return directory;
}

QString withSlash(QString directory)
{
    if (!directory.isEmpty() && !directory.endsWith(u'/'))
        directory += u'/';
    return directory;
}
} // namespace

QString programDirectory()
{
    return withSlash(
        overridden().isEmpty() ? QCoreApplication::applicationDirPath() : overridden());
}

void setProgramDirectory(const QString &directory)
{
    overridden() = QDir::fromNativeSeparators(directory);
}

QString userConfigDirectory()
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

bool isWritableDirectory(const QString &directory)
{
    const QFileInfo info(directory);
    return info.isDir() && info.isWritable();
}

QString writableDirectory(const QString &programDirectory)
{
    const QString beside = withSlash(QDir::fromNativeSeparators(programDirectory));
    if (isWritableDirectory(beside))
        return beside;
    const QString user = userConfigDirectory();
    // Without a home the writes fail beside the program, naming the file there.
    if (user.isEmpty())
        return beside;
    QDir().mkpath(user);
    return user;
}

} // namespace Lumavane
