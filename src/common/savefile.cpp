#include "common/savefile.h"

#include <QDir>
#include <QFile>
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
            *error = fileError(path, file.errorString());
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
            *error = fileError(path, file.errorString());
        return false;
    }
    return true;
}

std::optional<QByteArray> readFile(const QString &path, QString *error)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray data = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return data;
    }
    if (error)
        *error = fileError(path, file.errorString());
    return std::nullopt;
}

QString fileError(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace Lumavane
