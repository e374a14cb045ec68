#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlversion.h>

#include <memory>

// The XML layer under the project document: libxml2 behind owning types and
// the reading of its tree. Its three jobs have units of their own: the guard
// before parsing (xmlguard), parsing (xmlparser) and writing in the declared
// encoding (xmlencoding).
namespace Lumavane::Xml {

struct DocFree
{
    void operator()(xmlDoc *doc) const;
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

const xmlChar *xml(const char *text);
const xmlChar *xml(const QByteArray &text);
QString fromXml(const xmlChar *text);

// False, with *error naming the node, when the tree holds a character that
// XML cannot store (U+0001, ...): such a file would not open again.
bool checkStorable(const xmlNode *node, QString *error);

// Matches the qualified name: a prefixed element is another name.
bool isElement(const xmlNode *node, const xmlChar *name);
xmlNode *firstChildElement(xmlNode *parent, const xmlChar *name);
QString qualifiedName(const xmlNode *node);
// The attribute without a namespace of that name, or null.
xmlAttr *findAttribute(const xmlNode *element, const xmlChar *name);
QString attributeValue(xmlDoc *doc, const xmlAttr *attr);

// What parsing and writing share.

void ensureParserInitialized();

#if LIBXML_VERSION >= 21200
using ErrorArg = const xmlError *;
#else
using ErrorArg = xmlError *;
#endif

// Routes libxml2's errors to one handler for as long as the scope lives, so
// nothing reaches stderr and the caller gets the reason.
class ErrorHandlerScope
{
public:
    ErrorHandlerScope(void *context, xmlStructuredErrorFunc handler);
    ~ErrorHandlerScope();
    ErrorHandlerScope(const ErrorHandlerScope &) = delete;
    ErrorHandlerScope &operator=(const ErrorHandlerScope &) = delete;

private:
    xmlStructuredErrorFunc m_previousHandler;
    void *m_previousContext;
};

// The error that says why: the first fatal one, which stopped the parser
// (later ones follow from it), or else the first error.
struct FirstError
{
    bool haveError = false;
    bool haveFatal = false;
    QString reason;

    // Takes the error, and returns true, when it is the one that says why so
    // far; warnings never are.
    bool take(const xmlError *error);
};

} // namespace Lumavane::Xml
