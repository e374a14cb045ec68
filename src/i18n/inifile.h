#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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

    // Decodes by byte-order mark (UTF-8, UTF-16 LE/BE), else windows-1251.
    void parse(const QByteArray &bytes);
    QString readString(
        const QString &section, const QString &key, const QString &defaultValue) const;
    void writeString(const QString &section, const QString &key, const QString &value);

    // UTF-8 with byte-order mark, CR LF, one empty line after each section.
    QByteArray serialize() const;
    // Writes serialize() atomically to the bound path.
    bool UpdateFile(QString *error = nullptr) const;

    QString path() const { return m_path; }
    const QList<Section> &sections() const { return m_sections; }

private:
    QString m_path;
    QList<Section> m_sections;
};

} // namespace Lumavane
