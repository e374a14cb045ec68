#pragma once

#include "project/xmltree.h"

#include <QByteArrayView>
#include <QString>

namespace Lumavane::Xml {

struct ParseResult
{
    DocPtr doc; // null when the data did not parse
    QString error;
};

// Parses a project file. No DTD is loaded, no external entity resolved,
// nothing touches the network; white-space-only text is dropped (unless
// xml:space says otherwise) and entity references in attribute values are
// replaced by their text, within a size limit. An element with too many
// attributes, or a file with too many namespaces, is refused before
// parsing. The error holds the parser's reason, the line and at most 40
// characters of the source there.
ParseResult parse(QByteArrayView data);

} // namespace Lumavane::Xml
