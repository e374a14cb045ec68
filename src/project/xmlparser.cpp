#include "project/xmlparser.h"

#include "project/xmlguard.h"

#include <QRegularExpression>

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>

#include <climits>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace Lumavane::Xml {

namespace {

// No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE: external entities
// stay unresolved and libxml2's own expansion limits hold.
constexpr int ParseOptions = XML_PARSE_NOBLANKS | XML_PARSE_NONET;

// libxml2's limit for one text without XML_PARSE_HUGE; entity references in
// attribute values may not grow the document's values beyond it either.
constexpr size_t MaxExpandedAttributeText = 10000000;

constexpr int ExcerptLength = 40;

struct ParserFree
{
    void operator()(xmlParserCtxt *ctxt) const { xmlFreeParserCtxt(ctxt); }
};
using ParserPtr = std::unique_ptr<xmlParserCtxt, ParserFree>;

// At most ExcerptLength characters of the error's line, from its start, or
// from shortly before the error when that lies further in.
QString excerptAt(const xmlParserInput *input)
{
    if (!input || !input->base || !input->cur)
        return {};
    const char *base = reinterpret_cast<const char *>(input->base);
    const char *cur = reinterpret_cast<const char *>(input->cur);
    const char *end
        = input->end ? reinterpret_cast<const char *>(input->end) : cur + std::strlen(cur);
    if (cur < base || cur > end)
        return {};
    constexpr ptrdiff_t reach = ExcerptLength * 4;
    const char *from = cur;
    while (from > base && cur - from < reach && from[-1] != '\n' && from[-1] != '\r')
        --from;
    // Stepping back by bytes may have landed inside a UTF-8 sequence.
    while (from < cur && (static_cast<unsigned char>(*from) & 0xC0) == 0x80)
        ++from;
    const char *to = cur;
    while (to < end && to - cur < reach && *to != '\n' && *to != '\r' && *to != '\0')
        ++to;
    const bool fromLineStart = from == base || from[-1] == '\n' || from[-1] == '\r';

    QString before = QString::fromUtf8(from, cur - from);
    QString after = QString::fromUtf8(cur, to - cur);
    QString excerpt;
    const qsizetype lead = ExcerptLength * 3 / 4;
    if (before.size() > lead) {
        excerpt = u"..."_s + before.right(lead);
    } else {
        excerpt = fromLineStart ? before : u"..."_s + before;
    }
    const qsizetype room = ExcerptLength - qMin(before.size(), lead);
    excerpt += after.left(room);
    if (after.size() > room || (to < end && *to != '\n' && *to != '\r' && *to != '\0'))
        excerpt += u"..."_s;
    return excerpt;
}

struct ParseErrors
{
    xmlParserCtxt *parser = nullptr;
    QByteArrayView source;
    FirstError first;
    int line = 0;
    QString excerpt;

    QString text() const
    {
        if (!first.haveError)
            return u"The document holds no XML element"_s;
        QString result = first.reason;
        if (line > 0)
            result += u" (line %1)"_s.arg(line);
        if (!excerpt.isEmpty())
            result += u": "_s + excerpt;
        return result;
    }
};

// A conversion error names the raw bytes where it happened but no position:
// the line is found from those bytes in the source.
int lineOfBytes(QByteArrayView source, const QString &message)
{
    static const QRegularExpression bytesPattern(u"bytes((?: 0x[0-9A-Fa-f]{2})+)"_s);
    const QRegularExpressionMatch match = bytesPattern.match(message);
    if (!match.hasMatch())
        return 0;
    QByteArray bytes;
    for (const QString &hex : match.captured(1).split(u' ', Qt::SkipEmptyParts))
        bytes.append(char(hex.mid(2).toUInt(nullptr, 16)));
    const qsizetype at = source.indexOf(bytes);
    return at < 0 ? 0 : int(source.first(at).count('\n')) + 1;
}

// Where the error that says why happened, while the parser is still there.
void collectParseError(void *context, ErrorArg error)
{
    auto *errors = static_cast<ParseErrors *>(context);
    if (!errors->first.take(error))
        return;
    errors->line = 0;
    errors->excerpt.clear();
    xmlParserCtxt *parser = errors->parser;
    if (parser && error->ctxt == parser) {
        errors->line = error->line;
        errors->excerpt = excerptAt(
            parser->inputNr > 0 && parser->inputTab ? parser->inputTab[0] : parser->input);
    } else {
        errors->line = lineOfBytes(errors->source, errors->first.reason);
    }
}

bool isXmlWhiteSpace(const xmlChar *text)
{
    if (!text)
        return true;
    for (; *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    }
    return true;
}

// Entity references in attribute values are replaced by their text once, at
// opening: libxml2 would expand them again on every read, and a small file can
// make that expansion huge.
class AttributeEntityExpander
{
public:
    explicit AttributeEntityExpander(xmlDoc *doc)
        : m_doc(doc)
    {
    }

    bool expand(xmlAttr *attr, QString *error)
    {
        const size_t length = listLength(attr->children);
        if (m_total + length > MaxExpandedAttributeText) {
            *error = u"Entity references make the value of attribute \"%1\" too large (more than "
                     u"%2 bytes)"
                     u" (line %3)"_s.arg(fromXml(attr->name))
                         .arg(MaxExpandedAttributeText)
                         .arg(xmlGetLineNo(attr->parent));
            return false;
        }
        m_total += length;
        QByteArray value;
        value.reserve(qsizetype(length));
        appendList(attr->children, value);
        xmlFreeNodeList(attr->children);
        xmlNode *text = xmlNewDocText(m_doc, xml(value));
        if (!text) {
            attr->children = attr->last = nullptr;
            *error = u"Out of memory"_s;
            return false;
        }
        text->parent = reinterpret_cast<xmlNode *>(attr);
        attr->children = attr->last = text;
        return true;
    }

private:
    xmlEntity *entityOf(const xmlNode *ref) const
    {
        xmlEntity *entity = xmlGetDocEntity(m_doc, ref->name);
        // (xmlNode *)-1 marks an entity whose content libxml2 is still building.
        if (!entity || entity->children == reinterpret_cast<xmlNode *>(-1))
            return nullptr;
        return entity;
    }

    size_t listLength(const xmlNode *node)
    {
        size_t length = 0;
        for (; node; node = node->next) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
                length += node->content ? std::strlen(reinterpret_cast<const char *>(node->content))
                                        : 0;
            } else if (node->type == XML_ENTITY_REF_NODE) {
                if (xmlEntity *entity = entityOf(node))
                    length += entityLength(entity);
            }
            if (length > MaxExpandedAttributeText)
                return MaxExpandedAttributeText + 1;
        }
        return length;
    }

    size_t entityLength(xmlEntity *entity)
    {
        if (const auto known = m_lengths.find(entity); known != m_lengths.end())
            return known->second;
        // The parser refuses reference loops; this only keeps a broken tree finite.
        if (!m_open.insert(entity).second)
            return 0;
        const size_t length = listLength(entity->children);
        m_open.erase(entity);
        m_lengths.emplace(entity, length);
        return length;
    }

    void appendList(const xmlNode *node, QByteArray &out)
    {
        for (; node; node = node->next) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
                if (node->content)
                    out.append(reinterpret_cast<const char *>(node->content));
            } else if (node->type == XML_ENTITY_REF_NODE) {
                xmlEntity *entity = entityOf(node);
                if (entity && m_open.insert(entity).second) {
                    appendList(entity->children, out);
                    m_open.erase(entity);
                }
            }
        }
    }

    xmlDoc *m_doc;
    size_t m_total = 0;
    std::unordered_map<xmlEntity *, size_t> m_lengths;
    std::unordered_set<xmlEntity *> m_open;
};

bool hasPreservedSpace(const xmlNode *element, bool inherited)
{
    for (const xmlAttr *attr = element->properties; attr; attr = attr->next) {
        if (attr->ns && xmlStrEqual(attr->name, xml("space"))
            && xmlStrEqual(attr->ns->href, XML_XML_NAMESPACE)) {
            const xmlNode *value = attr->children;
            if (value && value->type == XML_TEXT_NODE && value->content)
                return xmlStrEqual(value->content, xml("preserve"));
            return false;
        }
    }
    return inherited;
}

// Replaces the entity references in the attribute values of the element.
bool settleAttributes(xmlNode *element, AttributeEntityExpander &expander, QString *error)
{
    for (xmlAttr *attr = element->properties; attr; attr = attr->next) {
        const xmlNode *only = attr->children;
        if (only && (only->next || only->type != XML_TEXT_NODE)) {
            if (!expander.expand(attr, error))
                return false;
        }
    }
    return true;
}

// libxml2's NOBLANKS keeps white space in an element without other children;
// the project format drops every white-space-only text. Also settles the
// entity references in attribute values.
bool settleTree(
    xmlNode *element, bool preserveSpace, AttributeEntityExpander &expander, QString *error)
{
    if (!settleAttributes(element, expander, error))
        return false;
    const bool preserve = hasPreservedSpace(element, preserveSpace);
    xmlNode *child = element->children;
    while (child) {
        xmlNode *next = child->next;
        if (child->type == XML_TEXT_NODE && !preserve && isXmlWhiteSpace(child->content)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            if (!settleTree(child, preserve, expander, error))
                return false;
        }
        child = next;
    }
    return true;
}

// The state of parseElements() while libxml2 runs.
struct ElementStream
{
    xmlParserCtxt *parser = nullptr;
    ElementReader *reader = nullptr;
    std::optional<AttributeEntityExpander> expander;
    bool settleFailed = false; // the reader gets nothing more then
    QString settleError;
};

ElementStream *streamOf(void *context)
{
    auto *parser = static_cast<xmlParserCtxt *>(context);
    auto *stream = static_cast<ElementStream *>(parser->_private);
    // The content of an entity is parsed by a parser of its own that shares
    // the callbacks; its elements are no part of the document's tree.
    return stream && stream->parser == parser ? stream : nullptr;
}

void startStreamedElement(void *context, const xmlChar *localName, const xmlChar *prefix,
    const xmlChar *uri, int namespaceCount, const xmlChar **namespaces, int attributeCount,
    int defaultedCount, const xmlChar **attributes)
{
    auto *parser = static_cast<xmlParserCtxt *>(context);
    const xmlNode *parent = parser->node;
    xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces,
        attributeCount, defaultedCount, attributes);
    ElementStream *stream = streamOf(context);
    xmlNode *element = parser->node;
    if (!stream || stream->settleFailed || !element || element == parent)
        return;
    if (!stream->expander)
        stream->expander.emplace(element->doc);
    stream->settleFailed = !settleAttributes(element, *stream->expander, &stream->settleError);
    if (!stream->settleFailed)
        stream->reader->start(element);
}

void endStreamedElement(
    void *context, const xmlChar *localName, const xmlChar *prefix, const xmlChar *uri)
{
    auto *parser = static_cast<xmlParserCtxt *>(context);
    xmlNode *element = parser->node;
    xmlSAX2EndElementNs(context, localName, prefix, uri);
    ElementStream *stream = streamOf(context);
    if (!stream || !element)
        return;
    if (!stream->settleFailed)
        stream->reader->end(element);
    xmlNode *parent = element->parent;
    if (!parent || parent->type != XML_ELEMENT_NODE)
        return;
    // The ended element is the parent's last child. All of the parent's
    // children go, not only it: the parser appends text to a text node it
    // finds last with lengths it no longer knows.
    xmlNode *child = parent->children;
    parent->children = parent->last = nullptr;
    while (child) {
        xmlNode *next = child->next;
        xmlFreeNode(child);
        child = next;
    }
}

// Parses as every project file is parsed: the guard first, then libxml2 with
// the options above; on failure null, with *error the one that says why
// (with its line and excerpt). A document without an element fails too.
// With a stream, the tree is built and freed as parseElements() says.
DocPtr readTree(QByteArrayView data, QString *error, ElementStream *stream = nullptr)
{
    ensureParserInitialized();
    if (data.size() > INT_MAX) {
        *error = u"The file is too large for the XML parser"_s;
        return nullptr;
    }
    if (!checkAttributeCounts(data, error))
        return nullptr;
    ParserPtr parser(xmlNewParserCtxt());
    if (!parser || !parser->sax) {
        *error = u"Out of memory"_s;
        return nullptr;
    }
    if (stream) {
        parser->sax->startElementNs = startStreamedElement;
        parser->sax->endElementNs = endStreamedElement;
        parser->_private = stream;
        stream->parser = parser.get();
    }
    ParseErrors errors;
    errors.parser = parser.get();
    errors.source = data;
    DocPtr doc;
    {
        ErrorHandlerScope scope(&errors, collectParseError);
        // libxml2 says nothing about a null buffer; an empty one is "Document is empty".
        const char *bytes = data.isNull() ? "" : data.data();
        doc.reset(xmlCtxtReadMemory(
            parser.get(), bytes, int(data.size()), nullptr, nullptr, ParseOptions));
        errors.parser = nullptr;
    }
    if (!doc || !parser->wellFormed || !xmlDocGetRootElement(doc.get())) {
        *error = errors.text();
        return nullptr;
    }
    return doc;
}

} // namespace

ParseResult parse(QByteArrayView data)
{
    ParseResult result;
    result.doc = readTree(data, &result.error);
    if (!result.doc)
        return result;
    AttributeEntityExpander expander(result.doc.get());
    if (!settleTree(xmlDocGetRootElement(result.doc.get()), false, expander, &result.error))
        result.doc.reset();
    return result;
}

QString parseElements(QByteArrayView data, ElementReader &reader)
{
    ElementStream stream;
    stream.reader = &reader;
    QString error;
    if (!readTree(data, &error, &stream))
        return error;
    return stream.settleError;
}

} // namespace Lumavane::Xml
