#pragma once

#include <QByteArrayView>
#include <QString>

// The guard before parsing, on the raw bytes: inputs that would keep
// libxml2 busy for seconds are refused before it sees them.
namespace Lumavane::Xml {

// False, with *error saying why and the line, when an element has too many
// attributes or the file declares too many namespaces. It reads the markup
// in any encoding in which markup is ASCII, and in UTF-16 and UTF-32.
bool checkAttributeCounts(QByteArrayView data, QString *error);

} // namespace Lumavane::Xml
