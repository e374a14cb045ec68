#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>
#include <optional>

// The XML layer under the project document: libxml2 behind owning types, the
// rules by which a project file is parsed, and its serialization.
namespace Lumavane::Xml {

struct DocFree
{
    void operator()(xmlDoc *doc) const;
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

const xmlChar *xml(const char *text);
const xmlChar *xml(const QByteArray &text);
QString fromXml(const xmlChar *text);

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

// Serializes in the declared encoding, under its standard name (also in the
// declaration); characters it lacks become character references; childless
// elements in the short form. On failure nullopt, with *error saying why.
std::optional<QByteArray> serialize(xmlDoc *doc, QString *error);

// False, with *error naming the node, when the tree holds a character that
// XML cannot store (U+0001, ...): such a file would not open again.
bool checkStorable(const xmlNode *node, QString *error);

// Matches the qualified name: a prefixed element is another name.
bool isElement(const xmlNode *node, const xmlChar *name);
xmlNode *firstChildElement(xmlNode *parent, const xmlChar *name);
QString qualifiedName(const xmlNode *node);
// The attribute without a namespace of that name, or null.
xmlAttr *findAttribute(xmlNode *element, const xmlChar *name);
QString attributeValue(xmlDoc *doc, xmlAttr *attr);

} // namespace Lumavane::Xml
