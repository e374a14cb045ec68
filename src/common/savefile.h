#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

namespace Lumavane {

// Replaces the file at path with data in one step (QSaveFile). Only where
// the folder takes no new file is an existing file written in place, after
// its space is reserved. A failed save leaves the old bytes as they were.
// Returns false and sets *error (naming the file and the system's reason)
// when the save failed; *inPlace says whether the file could only be
// written in place, as then another folder may still take it.
bool saveToFile(
    const QString &path, const QByteArray &data, QString *error = nullptr, bool *inPlace = nullptr);

// The whole file at path; nullopt, with *error naming the file, when it
// cannot be read.
std::optional<QByteArray> readFile(const QString &path, QString *error = nullptr);

// "path: reason", with the path in the system's separators: how every file
// error names its file.
QString fileError(const QString &path, const QString &reason);

} // namespace Lumavane
