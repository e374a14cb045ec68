#include "common/savefile.h"

#include "common/nativefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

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

// Past the limit the system would end the program in the middle of the
// write (SIGXFSZ), whether to a temporary file or in place.
bool exceedsFileSizeLimit(qint64 size)
{
    const std::optional<qint64> limit = NativeFile::fileSizeLimit();
    return limit && size > *limit;
}

QString fileTooLarge()
{
    return QString::fromLocal8Bit(std::make_error_code(std::errc::file_too_large).message());
}

// Where a scratch file is written before it takes its name: beside it, and
// no longer, so that a path at the system's limits still fits.
QString scratchName(const QString &path)
{
    const QFileInfo info(path);
    QString name = info.fileName();
    name.chop(1);
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    return info.dir().filePath(u'~' + name);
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
    if (exceedsFileSizeLimit(data.size()))
        return fail(fileTooLarge());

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

bool writeScratchFile(const QString &path, const QByteArray &data, QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = fileError(path, reason);
        return false;
    };
    if (exceedsFileSizeLimit(data.size()))
        return fail(fileTooLarge());
    // Whole or not at all under its own name, as QSaveFile does, but without
    // its wait for the disk.
    QFile file(scratchName(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(file.errorString());
    // A failed write's reason, before closing forgets it.
    QString reason = writeAll(file, data) ? QString() : file.errorString();
    file.close();
    if (reason.isEmpty() && file.error() != QFileDevice::NoError)
        reason = file.errorString();
    if (reason.isEmpty() && replaceFile(file.fileName(), path, error))
        return true;
    file.remove();
    return reason.isEmpty() ? false : fail(reason);
}

bool replaceFile(const QString &from, const QString &to, QString *error)
{
    std::error_code code;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
        std::filesystem::path(to.toStdU16String()), code);
    if (code) {
        if (error)
            *error = fileError(to, QString::fromLocal8Bit(code.message()));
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
