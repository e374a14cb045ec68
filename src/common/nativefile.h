#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The platform's side of saving a file: what Qt does not say or do.
namespace Lumavane::NativeFile {

// The largest file this process may write (the soft RLIMIT_FSIZE); nullopt
// without a limit. Writing past it raises SIGXFSZ, which ends the program.
std::optional<qint64> fileSizeLimit();

// True when the current user may make a new file in folder.
bool folderTakesNewFiles(const QString &folder);

// Replaces the content of the existing file at path with data, in the file
// itself. A failed write leaves the old bytes as they were. Returns the
// system's reason when it failed, else an empty string.
QString writeInPlace(const QString &path, const QByteArray &data);

} // namespace Lumavane::NativeFile
