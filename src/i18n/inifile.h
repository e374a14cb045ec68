#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace Lumavane {

// The language file's INI document: ordered sections of ordered lines. Its
// rules (trimming, ";" comments, case-insensitive names, a repeated section
// kept but never matched, lines without "=" kept) are not QSettings' rules.
class IniFile
{
public:
    struct Section
    {
        QString name;
        QStringList lines; // normally key + "=" + value
    };

    IniFile() = default;
    // Binds the document to path and reads the file when it exists. Returns
    // false and sets *error when an existing file could not be read.
    bool open(const QString &path, QString *error = nullptr);
    // Binds the document to another path, where UpdateFile writes it: the
    // file it was read from may lie in a folder the program cannot write.
    void setPath(const QString &path) { m_path = path; }

    // Decodes by byte-order mark (UTF-8, UTF-16 LE/BE); without one as UTF-8
    // when the bytes are valid UTF-8, else as windows-1251.
    void parse(const QByteArray &bytes);
    QString readString(
        const QString &section, const QString &key, const QString &defaultValue) const;
    // True when the section holds a line with that key, also one with an empty value.
    bool contains(const QString &section, const QString &key) const;
    void writeString(const QString &section, const QString &key, const QString &value);

    // UTF-8 with byte-order mark, CR LF, one empty line after each section.
    QByteArray serialize() const;
    // Writes serialize() atomically to the bound path, unless those are the
    // very bytes that open() read: a complete file is left alone.
    bool UpdateFile(QString *error = nullptr);

    QString path() const { return m_path; }
    const QList<Section> &sections() const { return m_sections; }

private:
    // The first line of each key in a section, by the key as a comparison
    // without regard to case sees it; kept only for the first section of a
    // name, the one lookups see.
    struct Keys
    {
        bool indexed = false; // the first section of its name
        QHash<QString, qsizetype> lines;
    };

    void clearSections();
    // The section and line indexes of the line of key in section.
    std::optional<std::pair<qsizetype, qsizetype>> locate(
        QStringView section, QStringView key) const;
    const QString *findLine(const QString &section, const QString &key) const;
    void appendSection(const QString &name);
    // Appends line to the section at index section.
    void appendLine(qsizetype section, const QString &line);

    QString m_path;
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex; // the first section of each name
    QList<Keys> m_keys; // by section
    std::optional<QByteArray> m_bytesRead; // what open() found; none when there was no file
};

} // namespace Lumavane
