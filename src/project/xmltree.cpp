#include "project/xmltree.h"

#include <QStringDecoder>

#include <libxml/parser.h>

using namespace Qt::StringLiterals;

namespace Lumavane::Xml {

namespace {

struct XmlCharFree
{
    void operator()(xmlChar *text) const { xmlFree(text); }
};
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharFree>;

// The first character in text that XML 1.0 cannot hold (the serializer would
// write it anyway and the file would not open again), or 0.
char32_t firstIllegalCharacter(const xmlChar *text)
{
    if (!text)
        return 0;
    for (const xmlChar *p = text; *p; ++p) {
        const xmlChar c = *p;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return c;
        // U+FFFE and U+FFFF; QString::toUtf8 writes no surrogates.
        if (c == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF))
            return p[2] == 0xBE ? 0xFFFE : 0xFFFF;
    }
    return 0;
}

QString illegalCharacterError(char32_t c, const QString &where)
{
    return u"%1 holds the character U+%2, which an XML file cannot store"_s.arg(where).arg(
        uint(c), 4, 16, QLatin1Char('0'));
}

} // namespace

void DocFree::operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }

const xmlChar *xml(const char *text) { return reinterpret_cast<const xmlChar *>(text); }

const xmlChar *xml(const QByteArray &text)
{
    return reinterpret_cast<const xmlChar *>(text.constData());
}

QString fromXml(const xmlChar *text)
{
    if (!text)
        return {};
    // QString::fromUtf8 drops a leading U+FEFF; in a value it is a character like any other.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(reinterpret_cast<const char *>(text)));
}

bool isElement(const xmlNode *node, const xmlChar *name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, name)
        && (!node->ns || !node->ns->prefix);
}

xmlNode *firstChildElement(xmlNode *parent, const xmlChar *name)
{
    for (xmlNode *child = parent ? parent->children : nullptr; child; child = child->next) {
        if (isElement(child, name))
            return child;
    }
    return nullptr;
}

QString qualifiedName(const xmlNode *node)
{
    if (node->ns && node->ns->prefix)
        return fromXml(node->ns->prefix) + u':' + fromXml(node->name);
    return fromXml(node->name);
}

xmlAttr *findAttribute(const xmlNode *element, const xmlChar *name)
{
    for (xmlAttr *attr = element->properties; attr; attr = attr->next) {
        if (!attr->ns && xmlStrEqual(attr->name, name))
            return attr;
    }
    return nullptr;
}

QString attributeValue(xmlDoc *doc, const xmlAttr *attr)
{
    if (!attr || !attr->children)
        return {};
    const xmlNode *only = attr->children;
    if (!only->next && only->type == XML_TEXT_NODE)
        return fromXml(only->content);
    XmlCharPtr value(xmlNodeListGetString(doc, attr->children, 1));
    return fromXml(value.get());
}

bool checkStorable(const xmlNode *node, QString *error)
{
    for (; node; node = node->next) {
        switch (node->type) {
        case XML_ELEMENT_NODE:
            for (const xmlAttr *attr = node->properties; attr; attr = attr->next) {
                for (const xmlNode *value = attr->children; value; value = value->next) {
                    if (const char32_t c = firstIllegalCharacter(value->content)) {
                        *error = illegalCharacterError(c,
                            u"The attribute \"%1\" of <%2>"_s.arg(
                                fromXml(attr->name), qualifiedName(node)));
                        return false;
                    }
                }
            }
            if (!checkStorable(node->children, error))
                return false;
            break;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            if (const char32_t c = firstIllegalCharacter(node->content)) {
                const QString parent = node->parent && node->parent->type == XML_ELEMENT_NODE
                    ? u"The text of <%1>"_s.arg(qualifiedName(node->parent))
                    : u"The document"_s;
                *error = illegalCharacterError(c, parent);
                return false;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

void ensureParserInitialized()
{
    static const bool initialized = [] {
        xmlInitParser();
        return true;
    }();
    Q_UNUSED(initialized);
}

ErrorHandlerScope::ErrorHandlerScope(void *context, xmlStructuredErrorFunc handler)
    : m_previousHandler(xmlStructuredError)
    , m_previousContext(xmlStructuredErrorContext)
{
    xmlSetStructuredErrorFunc(context, handler);
}

ErrorHandlerScope::~ErrorHandlerScope()
{
    xmlSetStructuredErrorFunc(m_previousContext, m_previousHandler);
}

bool FirstError::take(const xmlError *error)
{
    if (!error || error->level < XML_ERR_ERROR)
        return false;
    const bool fatal = error->level == XML_ERR_FATAL;
    if (haveFatal || (haveError && !fatal))
        return false;
    haveError = true;
    haveFatal = fatal;
    reason = QString::fromUtf8(error->message ? error->message : "unknown error").simplified();
    return true;
}

} // namespace Lumavane::Xml
