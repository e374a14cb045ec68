#include "project/xmlencoding.h"

#include "project/xmltree.h"

#include <QStringDecoder>

#include <libxml/xmlsave.h>

#include <cerrno>
#include <iconv.h>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace Lumavane::Xml {

namespace {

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
    FirstError errors; // keeps the serializer's complaints off stderr
    bool written = false;
    if (buffer) {
        ErrorHandlerScope scope(&errors,
            [](void *context, ErrorArg error) { static_cast<FirstError *>(context)->take(error); });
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
