#include "project/xmlguard.h"

#include <QStringDecoder>

#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace Lumavane::Xml {

namespace {

// libxml2 compares each attribute of an element with every one before it, so
// 100,000 attributes on one element take seconds; a project element has at
// most seven. It also looks up every prefix among all namespaces in scope:
// 2.5 MB with 50,000 of them took 45 s. A project declares none.
constexpr int MaxAttributesPerElement = 256;
constexpr int MaxNamespaceDeclarations = 64;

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

} // namespace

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

} // namespace Lumavane::Xml
