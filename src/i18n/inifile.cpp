#include "i18n/inifile.h"

#include "common/savefile.h"

#include <QFileInfo>
#include <QStringDecoder>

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

} // namespace

bool IniFile::open(const QString &path, QString *error)
{
    m_path = path;
    m_sections.clear();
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

void IniFile::parse(const QByteArray &bytes)
{
    m_sections.clear();
    const QString text = decode(bytes);

    Section *current = nullptr;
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
            m_sections.append(Section { line.sliced(1, line.size() - 2).trimmed(), {} });
            current = &m_sections.last();
            continue;
        }
        if (!current)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            current->lines.append(line);
        else
            current->lines.append(
                line.first(equals).trimmed() + u'=' + line.sliced(equals + 1).trimmed());
    }
}

const QString *IniFile::findLine(const QString &section, const QString &key) const
{
    for (const Section &s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        // Only the first section of a name is ever looked at.
        for (const QString &line : s.lines) {
            const QStringView lineKey = keyOf(line);
            if (!lineKey.isNull() && lineKey.compare(key, Qt::CaseInsensitive) == 0)
                return &line;
        }
        return nullptr;
    }
    return nullptr;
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
    for (Section &s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (QString &line : s.lines) {
            const QStringView lineKey = keyOf(line);
            if (!lineKey.isNull() && lineKey.compare(key, Qt::CaseInsensitive) == 0) {
                line = newLine;
                return;
            }
        }
        s.lines.append(newLine);
        return;
    }
    m_sections.append(Section { section, { newLine } });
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
