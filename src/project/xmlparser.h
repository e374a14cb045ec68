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

// Takes the elements of a parse one by one, for a reader that needs each
// only once.
class ElementReader
{
public:
    // The element has begun: its attributes are settled, its ancestors are
    // there, its children and the elements before it are not.
    virtual void start(const xmlNode *element) = 0;
    // The element is complete; it is freed after this returns.
    virtual void end(const xmlNode *element) = 0;

protected:
    ~ElementReader() = default;
};

// Parses as parse() does, without keeping the tree: the reader gets every
// element of the document in document order (none of those that entity
// references stand for), and all but the document element are freed once
// ended. Returns the error that parse() would give, empty when the data
// parses; after an error the reader may have seen only part of the document.
QString parseElements(QByteArrayView data, ElementReader &reader);

} // namespace Lumavane::Xml
