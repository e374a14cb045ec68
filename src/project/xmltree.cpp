#include "project/xmltree.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlversion.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <iconv.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// libxml2 compares each attribute of an element with every one before it, so
// 100,000 attributes on one element take seconds; a project element has at
// most seven. It also looks up every prefix among all namespaces in scope:
// 2.5 MB with 50,000 of them took 45 s. A project declares none.
constexpr int MaxAttributesPerElement = 256;
constexpr int MaxNamespaceDeclarations = 64;

struct ParserFree
{
    void operator()(xmlParserCtxt *ctxt) const { xmlFreeParserCtxt(ctxt); }
};
using ParserPtr = std::unique_ptr<xmlParserCtxt, ParserFree>;

struct XmlCharFree
{
    void operator()(xmlChar *text) const { xmlFree(text); }
};
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharFree>;

#if LIBXML_VERSION >= 21200
using ErrorArg = const xmlError *;
#else
using ErrorArg = xmlError *;
#endif

void ensureParserInitialized()
{
    static const bool initialized = [] {
        xmlInitParser();
        return true;
    }();
    Q_UNUSED(initialized);
}

// Routes libxml2's errors to one handler for as long as the scope lives, so
// nothing reaches stderr and the caller gets the reason.
class ErrorHandlerScope
{
public:
    ErrorHandlerScope(void *context, xmlStructuredErrorFunc handler)
        : m_previousHandler(xmlStructuredError)
        , m_previousContext(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(context, handler);
    }
    ~ErrorHandlerScope() { xmlSetStructuredErrorFunc(m_previousContext, m_previousHandler); }
    ErrorHandlerScope(const ErrorHandlerScope &) = delete;
    ErrorHandlerScope &operator=(const ErrorHandlerScope &) = delete;

private:
    xmlStructuredErrorFunc m_previousHandler;
    void *m_previousContext;
};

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
    bool haveError = false;
    bool haveFatal = false;
    QString reason;
    int line = 0;
    QString excerpt;

    QString text() const
    {
        if (!haveError)
            return u"The document holds no XML element"_s;
        QString result = reason;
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

// The first fatal error is the one that stopped the parser; later ones follow from it.
void collectParseError(void *context, ErrorArg error)
{
    auto *errors = static_cast<ParseErrors *>(context);
    if (!error || error->level < XML_ERR_ERROR)
        return;
    const bool fatal = error->level == XML_ERR_FATAL;
    if (errors->haveFatal || (errors->haveError && !fatal))
        return;
    errors->haveError = true;
    errors->haveFatal = fatal;
    errors->reason
        = QString::fromUtf8(error->message ? error->message : "unknown error").simplified();
    errors->line = 0;
    errors->excerpt.clear();
    xmlParserCtxt *parser = errors->parser;
    if (parser && error->ctxt == parser) {
        errors->line = error->line;
        errors->excerpt = excerptAt(
            parser->inputNr > 0 && parser->inputTab ? parser->inputTab[0] : parser->input);
    } else {
        errors->line = lineOfBytes(errors->source, errors->reason);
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

// libxml2's NOBLANKS keeps white space in an element without other children;
// the project format drops every white-space-only text. Also settles the
// entity references in attribute values.
bool settleTree(
    xmlNode *element, bool preserveSpace, AttributeEntityExpander &expander, QString *error)
{
    for (xmlAttr *attr = element->properties; attr; attr = attr->next) {
        const xmlNode *only = attr->children;
        if (only && (only->next || only->type != XML_TEXT_NODE)) {
            if (!expander.expand(attr, error))
                return false;
        }
    }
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

// Where the markup of the data holds more than MaxAttributesPerElement
// attributes in one start tag, or more than MaxNamespaceDeclarations in all
// (*namespaces is set then), or -1. Every '=' of a start tag counts, and in
// the document type declaration every '=' or character reference of one
// literal, since an entity value may hold elements; every "xmlns" in those
// places counts as a namespace. It scans code units, so it reads any
// encoding in which markup is ASCII.
template <typename Char>
qsizetype crowdedTagOffset(const Char *begin, const Char *end, bool *namespaces)
{
    int declarations = 0;
    const auto declares = [&](bool found) {
        *namespaces = found && ++declarations > MaxNamespaceDeclarations;
        return *namespaces;
    };
    const auto startsWith = [end](const Char *at, const char *text) {
        for (; *text; ++text, ++at) {
            if (at == end || *at != Char(*text))
                return false;
        }
        return true;
    };
    const auto skipPast = [&](const Char *at, const char *text) {
        for (; at != end; ++at) {
            if (startsWith(at, text))
                return at + std::strlen(text);
        }
        return end;
    };
    for (const Char *p = begin; p != end;) {
        if (*p != Char('<')) {
            ++p;
            continue;
        }
        const Char *tag = p;
        if (startsWith(p, "<!--")) {
            p = skipPast(p + 4, "-->");
        } else if (startsWith(p, "<![CDATA[")) {
            p = skipPast(p + 9, "]]>");
        } else if (startsWith(p, "<?")) {
            p = skipPast(p + 2, "?>");
        } else if (startsWith(p, "<!")) {
            int depth = 0;
            for (p += 2; p != end;) {
                const Char c = *p;
                if (c == Char('"') || c == Char('\'')) {
                    int count = 0;
                    for (++p; p != end && *p != c; ++p) {
                        if (*p == Char('=') || (*p == Char('&') && startsWith(p, "&#")))
                            ++count;
                        else if (declares(*p == Char('x') && startsWith(p, "xmlns")))
                            return tag - begin;
                    }
                    if (count > MaxAttributesPerElement)
                        return tag - begin;
                    if (p != end)
                        ++p;
                } else if (startsWith(p, "<!--")) {
                    p = skipPast(p + 4, "-->");
                } else if (startsWith(p, "<?")) {
                    p = skipPast(p + 2, "?>");
                } else {
                    ++p;
                    if (c == Char('['))
                        ++depth;
                    else if (c == Char(']'))
                        --depth;
                    else if (c == Char('>') && depth <= 0)
                        break;
                }
            }
        } else {
            int count = 0;
            for (++p; p != end && *p != Char('>');) {
                const Char c = *p++;
                if (c == Char('"') || c == Char('\'')) {
                    while (p != end && *p != c)
                        ++p;
                    if (p != end)
                        ++p;
                } else if (c == Char('=') && ++count > MaxAttributesPerElement) {
                    return tag - begin;
                } else if (declares(c == Char('x') && startsWith(p - 1, "xmlns"))) {
                    return tag - begin;
                }
            }
            if (p != end)
                ++p;
        }
    }
    return -1;
}

// Refuses, before libxml2 sees it, data with an element of too many
// attributes or with too many namespaces.
bool checkAttributeCounts(QByteArrayView data, QString *error)
{
    qsizetype at = -1;
    int line = 1;
    bool namespaces = false;
    const std::optional<QStringConverter::Encoding> encoding
        = QStringConverter::encodingForData(data, u'<');
    if (encoding && *encoding != QStringConverter::Utf8) {
        // UTF-16 or UTF-32: markup is ASCII only after decoding.
        const QString text = QStringDecoder(*encoding)(data);
        const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
        at = crowdedTagOffset(units, units + text.size(), &namespaces);
        if (at >= 0)
            line += int(QStringView(text).first(at).count(u'\n'));
    } else {
        at = crowdedTagOffset(data.data(), data.data() + data.size(), &namespaces);
        if (at >= 0)
            line += int(data.first(at).count('\n'));
    }
    if (at < 0)
        return true;
    const QString what = namespaces
        ? u"The file declares more than %1 namespaces"_s.arg(MaxNamespaceDeclarations)
        : u"An element has more than %1 attributes"_s.arg(MaxAttributesPerElement);
    *error = u"%1 (line %2)"_s.arg(what).arg(line);
    return false;
}

// The name a document in this encoding is saved under: the standard name
// ("windows1251" and "CP-1251" are saved as "windows-1251"). libxml2 reads
// some spellings only through ICU, whose writer drops what the encoding
// lacks instead of writing character references.
QByteArray canonicalEncoding(const char *declared)
{
    const QStringDecoder decoder(declared);
    return decoder.isValid() && decoder.name() ? QByteArray(decoder.name()) : QByteArray(declared);
}

struct IconvClose
{
    void operator()(void *cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvPtr = std::unique_ptr<void, IconvClose>;

IconvPtr openConverter(const char *encoding)
{
    const iconv_t cd = iconv_open(encoding, "UTF-8");
    return IconvPtr(cd == iconv_t(-1) ? nullptr : cd);
}

// Appends all of the UTF-8 text in the converter's encoding; false when it
// holds a character that the encoding lacks.
bool convertAll(void *cd, QByteArrayView text, QByteArray &out)
{
    char *in = const_cast<char *>(text.data());
    size_t left = size_t(text.size());
    while (true) {
        const qsizetype used = out.size();
        const size_t room = left * 4 + 16;
        out.resize(used + qsizetype(room));
        char *outPtr = out.data() + used;
        size_t outLeft = room;
        const size_t result = iconv(
            static_cast<iconv_t>(cd), text.isNull() ? nullptr : &in, &left, &outPtr, &outLeft);
        const int code = errno;
        out.resize(outPtr - out.data());
        if (result != size_t(-1))
            return true;
        if (code != E2BIG)
            return false;
    }
}

// The UTF-8 text in the given encoding, each character that the encoding
// lacks written as a decimal character reference. iconv's own error path
// costs thousands of steps per such character, so each distinct character
// is tried once on its own and the text goes to the converter in runs of
// characters the encoding has.
std::optional<QByteArray> encodeWithReferences(QByteArrayView utf8, const char *encoding)
{
    const IconvPtr converter = openConverter(encoding);
    const IconvPtr probe = openConverter(encoding);
    if (!converter || !probe)
        return std::nullopt;
    // 0 not tried yet, 1 in the encoding, 2 not
    std::vector<unsigned char> known(0x10000);
    std::unordered_map<char32_t, bool> knownAbove;
    QByteArray scratch;
    const auto encodable = [&](char32_t c, QByteArrayView bytes) {
        unsigned char *state = c < 0x10000 ? &known[c] : nullptr;
        if (state && *state)
            return *state == 1;
        if (!state) {
            if (const auto found = knownAbove.find(c); found != knownAbove.end())
                return found->second;
        }
        scratch.clear();
        const bool result = convertAll(probe.get(), bytes, scratch);
        convertAll(probe.get(), {}, scratch); // back to the initial shift state
        if (state)
            *state = result ? 1 : 2;
        else
            knownAbove.emplace(c, result);
        return result;
    };

    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 8 + 16);
    const char *data = utf8.data();
    const qsizetype size = utf8.size();
    qsizetype run = 0; // where the run of characters in the encoding began
    for (qsizetype i = 0; i < size;) {
        const auto first = static_cast<unsigned char>(data[i]);
        const qsizetype length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
        // libxml2 hands out whole UTF-8 sequences.
        if ((first >= 0x80 && first < 0xC0) || i + length > size)
            return std::nullopt;
        char32_t c = length == 1 ? first : first & (0x7F >> length);
        for (qsizetype k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(data[i + k]) & 0x3F);
        if (encodable(c, utf8.sliced(i, length))) {
            i += length;
            continue;
        }
        const QByteArray reference = "&#" + QByteArray::number(uint(c)) + ';';
        if (!convertAll(converter.get(), utf8.sliced(run, i - run), out)
            || !convertAll(converter.get(), reference, out))
            return std::nullopt;
        i += length;
        run = i;
    }
    // The last run, and the end of a stateful encoding's last shift sequence.
    if (!convertAll(converter.get(), utf8.sliced(run), out)
        || !convertAll(converter.get(), {}, out))
        return std::nullopt;
    return out;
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

xmlAttr *findAttribute(xmlNode *element, const xmlChar *name)
{
    for (xmlAttr *attr = element->properties; attr; attr = attr->next) {
        if (!attr->ns && xmlStrEqual(attr->name, name))
            return attr;
    }
    return nullptr;
}

QString attributeValue(xmlDoc *doc, xmlAttr *attr)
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

ParseResult parse(QByteArrayView data)
{
    ensureParserInitialized();
    ParseResult result;
    if (data.size() > INT_MAX) {
        result.error = u"The file is too large for the XML parser"_s;
        return result;
    }
    if (!checkAttributeCounts(data, &result.error))
        return result;
    ParserPtr parser(xmlNewParserCtxt());
    if (!parser) {
        result.error = u"Out of memory"_s;
        return result;
    }
    ParseErrors errors;
    errors.parser = parser.get();
    errors.source = data;
    {
        ErrorHandlerScope scope(&errors, collectParseError);
        // libxml2 says nothing about a null buffer; an empty one is "Document is empty".
        const char *bytes = data.isNull() ? "" : data.data();
        result.doc.reset(xmlCtxtReadMemory(
            parser.get(), bytes, int(data.size()), nullptr, nullptr, ParseOptions));
        errors.parser = nullptr;
    }
    if (!result.doc || !parser->wellFormed || !xmlDocGetRootElement(result.doc.get())) {
        result.doc.reset();
        result.error = errors.text();
        return result;
    }
    AttributeEntityExpander expander(result.doc.get());
    if (!settleTree(xmlDocGetRootElement(result.doc.get()), false, expander, &result.error))
        result.doc.reset();
    return result;
}

std::optional<QByteArray> serialize(xmlDoc *doc, QString *error)
{
    ensureParserInitialized();
    const char *declared = reinterpret_cast<const char *>(doc->encoding);
    const QByteArray encoding = declared ? canonicalEncoding(declared) : QByteArray();

    // The declaration as libxml2 writes it, but with the standard name.
    QByteArray bytes = "<?xml version=\""
        + QByteArray(doc->version ? reinterpret_cast<const char *>(doc->version) : "1.0") + '"';
    if (declared)
        bytes += " encoding=\"" + encoding + '"';
    if (doc->standalone == 0)
        bytes += " standalone=\"no\"";
    else if (doc->standalone == 1)
        bytes += " standalone=\"yes\"";
    bytes += "?>\n";

    // The rest in UTF-8, encoded below. Without a declared encoding libxml2
    // writes every non-ASCII character as a reference.
    struct BufferFree
    {
        void operator()(xmlBuffer *buffer) const { xmlBufferFree(buffer); }
    };
    const std::unique_ptr<xmlBuffer, BufferFree> buffer(xmlBufferCreate());
    ParseErrors errors; // keeps the serializer's complaints off stderr
    bool written = false;
    if (buffer) {
        ErrorHandlerScope scope(&errors, collectParseError);
        if (xmlSaveCtxt *save
            = xmlSaveToBuffer(buffer.get(), declared ? "UTF-8" : nullptr, XML_SAVE_NO_DECL)) {
            written = xmlSaveDoc(save, doc) >= 0;
            written = xmlSaveClose(save) >= 0 && written;
        }
    }
    if (!written) {
        *error = errors.haveError ? errors.reason : u"The document could not be serialized"_s;
        return std::nullopt;
    }
    bytes.append(reinterpret_cast<const char *>(xmlBufferContent(buffer.get())),
        xmlBufferLength(buffer.get()));
    if (!declared || encoding == "UTF-8")
        return bytes;

    std::optional<QByteArray> encoded = encodeWithReferences(bytes, encoding.constData());
    if (!encoded)
        *error = u"The document could not be written in its encoding %1"_s.arg(
            QString::fromLatin1(encoding));
    return encoded;
}

} // namespace Lumavane::Xml
