#include "project/xmlencoding.h"

#include "project/xmltree.h"

#include <QStringDecoder>

#include <libxml/xmlsave.h>

#include <cerrno>
#include <charconv>
#include <functional>
#include <iconv.h>
#include <unordered_map>
#include <utility>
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

// Writes UTF-8 text, handed over in pieces, in the given encoding, each
// character that the encoding lacks as a decimal character reference. iconv's
// own error path costs thousands of steps per such character, so each
// distinct character is tried once on its own and the text goes to the
// converter in runs of characters the encoding has.
class ReferenceEncoder
{
public:
    explicit ReferenceEncoder(const char *encoding)
        : m_converter(openConverter(encoding))
        , m_probe(openConverter(encoding))
        , m_known(0x10000)
    {
        m_failed = !m_converter || !m_probe;
    }

    QByteArray &output() { return m_out; }
    void reserve(qsizetype size) { m_out.reserve(size); }

    // Pieces may end inside a UTF-8 sequence: its start waits for the next.
    void append(QByteArrayView utf8)
    {
        if (m_failed)
            return;
        if (!m_pending.isEmpty()) {
            const qsizetype missing = sequenceLength(m_pending.front()) - m_pending.size();
            m_pending.append(utf8.first(qMin(missing, utf8.size())));
            utf8 = utf8.sliced(qMin(missing, utf8.size()));
            if (m_pending.size() < sequenceLength(m_pending.front()))
                return;
            const QByteArray sequence = std::exchange(m_pending, {});
            if (encodeComplete(sequence) != sequence.size()) {
                m_failed = true;
                return;
            }
        }
        const qsizetype used = encodeComplete(utf8);
        if (!m_failed)
            m_pending = utf8.sliced(used).toByteArray();
    }

    // False when the text broke off inside a sequence or did not convert.
    bool finish()
    {
        // The end of a stateful encoding's last shift sequence.
        if (!m_failed && (!m_pending.isEmpty() || !convertAll(m_converter.get(), {}, m_out)))
            m_failed = true;
        return !m_failed;
    }

private:
    static qsizetype sequenceLength(char first)
    {
        const auto byte = static_cast<unsigned char>(first);
        return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    }

    // Encodes the whole sequences of utf8 and returns how many bytes they
    // take: all of it but the start of a sequence that goes on in the next
    // piece.
    qsizetype encodeComplete(QByteArrayView utf8)
    {
        const char *data = utf8.data();
        const qsizetype size = utf8.size();
        qsizetype run = 0; // where the run of characters in the encoding began
        qsizetype i = 0;
        while (i < size) {
            const auto first = static_cast<unsigned char>(data[i]);
            const qsizetype length = sequenceLength(data[i]);
            // libxml2 hands out whole UTF-8 sequences.
            if (first >= 0x80 && first < 0xC0) {
                m_failed = true;
                return i;
            }
            if (i + length > size)
                break;
            char32_t c = length == 1 ? first : first & (0x7F >> length);
            for (qsizetype k = 1; k < length; ++k)
                c = (c << 6) | (static_cast<unsigned char>(data[i + k]) & 0x3F);
            if (encodable(c, utf8.sliced(i, length))) {
                i += length;
                continue;
            }
            char reference[16] = "&#";
            char *end = std::to_chars(reference + 2, reference + 15, uint(c)).ptr;
            *end = ';';
            if (!convertAll(m_converter.get(), utf8.sliced(run, i - run), m_out)
                || !convertAll(m_converter.get(), QByteArrayView(reference, end + 1), m_out)) {
                m_failed = true;
                return i;
            }
            i += length;
            run = i;
        }
        if (!convertAll(m_converter.get(), utf8.sliced(run, i - run), m_out))
            m_failed = true;
        return i;
    }

    bool encodable(char32_t c, QByteArrayView bytes)
    {
        unsigned char *state = c < 0x10000 ? &m_known[c] : nullptr;
        if (state && *state)
            return *state == 1;
        if (!state) {
            if (const auto found = m_knownAbove.find(c); found != m_knownAbove.end())
                return found->second;
        }
        m_scratch.clear();
        const bool result = convertAll(m_probe.get(), bytes, m_scratch);
        convertAll(m_probe.get(), {}, m_scratch); // back to the initial shift state
        if (state)
            *state = result ? 1 : 2;
        else
            m_knownAbove.emplace(c, result);
        return result;
    }

    IconvPtr m_converter;
    IconvPtr m_probe;
    // 0 not tried yet, 1 in the encoding, 2 not
    std::vector<unsigned char> m_known;
    std::unordered_map<char32_t, bool> m_knownAbove;
    QByteArray m_scratch;
    QByteArray m_pending; // the start of a sequence that the next piece ends
    QByteArray m_out;
    bool m_failed = false;
};

// Runs libxml2's writer over the document without its declaration; it hands
// its text to sink in pieces, in UTF-8 when utf8 is set, else in ASCII with
// every other character as a reference. False, with *error, when it fails.
bool writeContent(
    xmlDoc *doc, bool utf8, const std::function<void(QByteArrayView)> &sink, QString *error)
{
    FirstError errors; // keeps the serializer's complaints off stderr
    bool written = false;
    {
        ErrorHandlerScope scope(&errors,
            [](void *context, ErrorArg error) { static_cast<FirstError *>(context)->take(error); });
        const auto write = [](void *context, const char *buffer, int length) {
            (*static_cast<const std::function<void(QByteArrayView)> *>(context))(
                QByteArrayView(buffer, length));
            return length;
        };
        if (xmlSaveCtxt *save
            = xmlSaveToIO(write, nullptr, const_cast<void *>(static_cast<const void *>(&sink)),
                utf8 ? "UTF-8" : nullptr, XML_SAVE_NO_DECL)) {
            written = xmlSaveDoc(save, doc) >= 0;
            written = xmlSaveClose(save) >= 0 && written;
        }
    }
    if (!written)
        *error = errors.haveError ? errors.reason : u"The document could not be serialized"_s;
    return written;
}

} // namespace

std::optional<QByteArray> serialize(xmlDoc *doc, QString *error)
{
    ensureParserInitialized();
    const char *declared = reinterpret_cast<const char *>(doc->encoding);
    const QByteArray encoding = declared ? canonicalEncoding(declared) : QByteArray();

    // The declaration as libxml2 writes it, but with the standard name.
    QByteArray declaration = "<?xml version=\""
        + QByteArray(doc->version ? reinterpret_cast<const char *>(doc->version) : "1.0") + '"';
    if (declared)
        declaration += " encoding=\"" + encoding + '"';
    if (doc->standalone == 0)
        declaration += " standalone=\"no\"";
    else if (doc->standalone == 1)
        declaration += " standalone=\"yes\"";
    declaration += "?>\n";

    // The rest goes from libxml2's writer, in pieces, straight into the
    // declared encoding, written twice: first only to learn its size, so that
    // the bytes get their room at once, as a buffer that grows by copying
    // leaves its old copies behind. Without a declared encoding libxml2
    // writes every non-ASCII character as a reference.
    qsizetype contentSize = 0;
    if (!writeContent(
            doc, declared, [&](QByteArrayView piece) { contentSize += piece.size(); }, error))
        return std::nullopt;
    const qsizetype room = declaration.size() + contentSize;
    if (!declared || encoding == "UTF-8") {
        QByteArray bytes = declaration;
        bytes.reserve(room);
        if (!writeContent(
                doc, declared, [&](QByteArrayView piece) { bytes.append(piece); }, error))
            return std::nullopt;
        return bytes;
    }
    ReferenceEncoder encoder(encoding.constData());
    // Most characters take no more room in the encoding; a few become references.
    encoder.reserve(room + room / 8 + 16);
    encoder.append(declaration);
    if (!writeContent(
            doc, true, [&](QByteArrayView piece) { encoder.append(piece); }, error))
        return std::nullopt;
    if (!encoder.finish()) {
        *error = u"The document could not be written in its encoding %1"_s.arg(
            QString::fromLatin1(encoding));
        return std::nullopt;
    }
    return std::move(encoder.output());
}

} // namespace Lumavane::Xml
