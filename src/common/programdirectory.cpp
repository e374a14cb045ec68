#include "common/programdirectory.h"

#include <QCoreApplication>
#include <QDir>

namespace Lumavane {

namespace {
QString &overridden()
{
    static QString directory;
    return directory;
}
} // namespace

QString programDirectory()
{
    QString directory
        = overridden().isEmpty() ? QCoreApplication::applicationDirPath() : overridden();
    if (!directory.endsWith(u'/'))
        directory += u'/';
    return directory;
}

void setProgramDirectory(const QString &directory)
{
    overridden() = QDir::fromNativeSeparators(directory);
}

} // namespace Lumavane
