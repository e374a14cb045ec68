#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace Lumavane {

// Replaces the file at path with data in one step (QSaveFile): when anything
// fails, the old file stays whole. Only where the folder allows no new file
// but the file itself is writable is it written in place. Returns false and
// sets *error (naming the file) when the write failed.
bool saveToFile(const QString &path, const QByteArray &data, QString *error = nullptr);

} // namespace Lumavane
