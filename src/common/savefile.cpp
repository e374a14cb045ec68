#include "common/savefile.h"

#include "common/nativefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <system_error>

namespace Lumavane {

namespace {

// A short write leaves its cause unsaid: the next write meets it and names it.
bool writeAll(QFileDevice &file, QByteArrayView data)
{
    while (!data.isEmpty()) {
        const qint64 written = file.write(data.data(), data.size());
        if (written <= 0)
            return false;
        data = data.sliced(written);
    }
    return true;
}

} // namespace

bool saveToFile(const QString &path, const QByteArray &data, QString *error, bool *inPlace)
{
    if (inPlace)
        *inPlace = false;
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = fileError(path, reason);
        return false;
    };
    // Past the limit the system would end the program in the middle of the
    // write (SIGXFSZ), whether to a temporary file or in place.
    if (const std::optional<qint64> limit = NativeFile::fileSizeLimit();
        limit && data.size() > *limit)
        return fail(
            QString::fromLocal8Bit(std::make_error_code(std::errc::file_too_large).message()));

    QSaveFile file(path);
    // Unbuffered: every failed write reports at once, naming its cause.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (writeAll(file, data) && file.commit())
            return true;
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    // A file in a folder that takes no new file (no temporary beside it) is
    // written in place rather than not at all. QSaveFile's own fallback
    // would truncate it first.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty() || NativeFile::folderTakesNewFiles(QFileInfo(target).absolutePath()))
        return fail(file.errorString());
    if (inPlace)
        *inPlace = true;
    const QString reason = NativeFile::writeInPlace(target, data);
    return reason.isEmpty() || fail(reason);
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
