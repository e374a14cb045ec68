#include "i18n/inifile.h"

#include "common/savefile.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

QString decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::Utf8)(QByteArrayView(bytes).sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE)(QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE)(QByteArrayView(bytes).sliced(2));
    // Without a mark: UTF-8 when the bytes are valid UTF-8, as Linux editors
    // write it; else the ANSI code page, here windows-1251, in which a
    // Cyrillic text is practically never valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1251");
    if (ansi.isValid())
        return ansi(bytes);
    // A Qt without ICU lacks the code page; Latin-1 at least keeps every byte.
    return QStringDecoder(QStringDecoder::Latin1)(bytes);
}

// The key of a line, or a null string for a line without "=".
QStringView keyOf(QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QStringView() : line.first(equals);
}

// The text as QString::compare() without regard to case sees it: every
// character folded on its own, as toCaseFolded() does. ASCII, which nearly
// every key is, without Qt's tables.
QString folded(QStringView text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c < u'\x80'; });
    if (ascii) {
        QString result(text.size(), Qt::Uninitialized);
        std::transform(text.begin(), text.end(), result.begin(),
            [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c; });
        return result;
    }
    return text.toString().toCaseFolded();
}

// Already trimmed around its "=": what reading keeps of it, as it is.
bool trimmedAroundEquals(QStringView line, qsizetype equals)
{
    const QStringView key = line.first(equals);
    const QStringView value = line.sliced(equals + 1);
    return key.trimmed().size() == key.size() && value.trimmed().size() == value.size();
}

} // namespace

bool IniFile::open(const QString &path, QString *error)
{
    m_path = path;
    clearSections();
    m_bytesRead.reset();
    if (!QFileInfo::exists(path))
        return true;

    const std::optional<QByteArray> bytes = readFile(path, error);
    if (!bytes)
        return false;
    parse(*bytes);
    m_bytesRead = *bytes;
    return true;
}

void IniFile::clearSections()
{
    m_sections.clear();
    m_sectionIndex.clear();
    m_keys.clear();
}

void IniFile::parse(const QByteArray &bytes)
{
    clearSections();
    const QString text = decode(bytes);

    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString line = QStringView(text).sliced(start, end - start).trimmed().toString();
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size()
            && text[end + 1] == u'\n')
            ++end;
        start = end + 1;

        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            appendSection(line.sliced(1, line.size() - 2).trimmed());
            continue;
        }
        if (m_sections.isEmpty())
            continue;
        const qsizetype equals = line.indexOf(u'=');
        appendLine(m_sections.size() - 1,
            equals < 0 || trimmedAroundEquals(line, equals)
                ? line
                : line.first(equals).trimmed() + u'=' + line.sliced(equals + 1).trimmed());
    }
}

void IniFile::appendSection(const QString &name)
{
    const QString indexName = folded(name);
    const bool indexed = !m_sectionIndex.contains(indexName);
    if (indexed)
        m_sectionIndex.insert(indexName, m_sections.size());
    m_sections.append(Section { name, {} });
    m_keys.append(Keys { indexed, {} });
}

void IniFile::appendLine(qsizetype section, const QString &line)
{
    QStringList &lines = m_sections[section].lines;
    Keys &keys = m_keys[section];
    const QStringView key = keyOf(line);
    if (keys.indexed && !key.isNull()) {
        const QString indexKey = folded(key);
        if (!keys.lines.contains(indexKey))
            keys.lines.insert(indexKey, lines.size());
    }
    lines.append(line);
}

std::optional<std::pair<qsizetype, qsizetype>> IniFile::locate(
    QStringView section, QStringView key) const
{
    const auto found = m_sectionIndex.constFind(folded(section));
    if (found == m_sectionIndex.constEnd())
        return std::nullopt;
    const QHash<QString, qsizetype> &lines = m_keys.at(*found).lines;
    const auto line = lines.constFind(folded(key));
    if (line == lines.constEnd())
        return std::nullopt;
    return std::pair(*found, *line);
}

const QString *IniFile::findLine(const QString &section, const QString &key) const
{
    const auto where = locate(section, key);
    return where ? &m_sections.at(where->first).lines.at(where->second) : nullptr;
}

QString IniFile::readString(
    const QString &section, const QString &key, const QString &defaultValue) const
{
    const QString *line = findLine(section, key);
    return line ? line->sliced(keyOf(*line).size() + 1) : defaultValue;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return findLine(section, key) != nullptr;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString newLine = key + u'=' + value;
    if (const auto where = locate(section, key)) {
        m_sections[where->first].lines[where->second] = newLine;
        return;
    }
    if (!m_sectionIndex.contains(folded(section)))
        appendSection(section);
    appendLine(m_sectionIndex.value(folded(section)), newLine);
}

QByteArray IniFile::serialize() const
{
    QString text;
    for (const Section &s : m_sections) {
        text += u'[' + s.name + u"]\r\n"_s;
        for (const QString &line : s.lines)
            text += line + u"\r\n"_s;
        text += u"\r\n"_s;
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}

bool IniFile::UpdateFile(QString *error)
{
    if (m_path.isEmpty()) {
        if (error)
            *error = u"The language file has no path."_s;
        return false;
    }
    const QByteArray bytes = serialize();
    if (m_bytesRead == bytes)
        return true;
    if (!saveToFile(m_path, bytes, error))
        return false;
    m_bytesRead = bytes;
    return true;
}

} // namespace Lumavane
