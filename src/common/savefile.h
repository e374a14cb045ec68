#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

namespace Lumavane {

// Replaces the file at path with data in one step (QSaveFile): when anything
// fails, the old file stays whole. Only where the folder allows no new file
// but the file itself is writable is it written in place. Returns false and
// sets *error (naming the file) when the write failed.
bool saveToFile(const QString &path, const QByteArray &data, QString *error = nullptr);

// The whole file at path; nullopt, with *error naming the file, when it
// cannot be read.
std::optional<QByteArray> readFile(const QString &path, QString *error = nullptr);

// "path: reason", with the path in the system's separators: how every file
// error names its file.
QString fileError(const QString &path, const QString &reason);

} // namespace Lumavane
