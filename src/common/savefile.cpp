#include "common/savefile.h"

#include <QDir>
#include <QSaveFile>

namespace Lumavane {

bool saveToFile(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    // A writable file in a folder that allows no new file (no temporary
    // beside it) is written in place rather than not at all.
    file.setDirectWriteFallback(true);
    const auto fail = [&] {
        if (error)
            *error
                = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    // QSaveFile::commit() in Qt 6.4 does not report a failed final flush.
    if (file.write(data) != data.size() || !file.flush())
        return fail();
    if (!file.commit()) {
        if (error)
            *error
                = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

} // namespace Lumavane
