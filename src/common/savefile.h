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

// Writes data to path as a file that only this run reads, such as a build's
// generated sources, which go when the build ends: nothing of it has to
// outlast a crash, so the write is not waited for on the disk. It is written
// under a temporary name beside it ("~" and the name without its last
// character, which the folder must not need) and renamed to path, replacing
// a file that is there. Returns false and sets *error as saveToFile does; then path is as
// it was and no temporary file is left.
bool writeScratchFile(const QString &path, const QByteArray &data, QString *error = nullptr);

// Puts the file from in the place of to in one step, so that no moment is
// left without one of them. Returns false and sets *error (naming to) when
// the system refused.
bool replaceFile(const QString &from, const QString &to, QString *error = nullptr);

// The whole file at path; nullopt, with *error naming the file, when it
// cannot be read.
std::optional<QByteArray> readFile(const QString &path, QString *error = nullptr);

// "path: reason", with the path in the system's separators: how every file
// error names its file.
QString fileError(const QString &path, const QString &reason);

} // namespace Lumavane
