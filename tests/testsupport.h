#pragma once

#include "events/catalog.h"
#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "project/projectdocument.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(Lumavane::Language)

// File and language helpers shared by the tests.
namespace TestSupport {

// The whole file; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes data to path, creating its folder, and gives it the permissions
// when there are any; true when all of that worked.
inline bool writeFile(
    const QString &path, const QByteArray &data, QFile::Permissions permissions = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return false;
    file.close();
    return permissions == QFile::Permissions() || file.setPermissions(permissions);
}

// Names of letters joined by separator, so that the whole takes length (at
// least 1) characters: at most 200 a name, never an empty one.
inline QString namesOfLength(qsizetype length, QChar letter, QChar separator)
{
    QStringList names;
    for (qsizetype left = length; left > 0;) {
        qsizetype size = std::min<qsizetype>(200, left);
        if (left - size == 1)
            --size; // a separator needs a name after it
        names.append(QString(size, letter));
        left -= size + 1;
    }
    return names.join(separator);
}

// A main class whose file in the archive, "src/<namespace>/Main.php", takes
// that many bytes (at least 15).
inline QString mainWithClassPathBytes(qsizetype bytes)
{
    const qsizetype fixed = QStringLiteral("src//Main.php").size();
    return namesOfLength(bytes - fixed, u'N', u'\\') + QStringLiteral("\\Main");
}

// The folder path with folders added to it, so that it takes that many bytes
// (at least two more than it does).
inline QString folderOfBytes(const QString &folder, qsizetype bytes)
{
    return folder + u'/' + namesOfLength(bytes - folder.toUtf8().size() - 1, u'p', u'/');
}

// A caption as it shows: without the "&" that marks its access key, with a
// doubled "&" as one.
inline QString withoutAccessKey(const QString &caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        text += caption[i];
    }
    return text;
}

// The INI section of the interface string with that key.
inline QString sectionOf(QStringView key)
{
    const Lumavane::LanguageEntry *entry = Lumavane::languageEntry(key);
    return entry ? entry->section.toString() : QString();
}

// Sets the current text of the interface string with that key.
inline void setLanguageString(QStringView key, const QString &text)
{
    const Lumavane::LanguageEntry *entry = Lumavane::languageEntry(key);
    if (!entry)
        qFatal("no language string with that key");
    Lumavane::LanguageStrings[entry->index] = text;
}

// An action with its values, stored as the action text dialog stores them.
inline Lumavane::ProjectDocument::Action actionWithValues(int id, const QStringList &values = {})
{
    return { id, Lumavane::argumentString(Lumavane::makeActionLine(id, values)) };
}

// The English strings of the served language file in force.
inline void useEnglish()
{
    Lumavane::LanguageFile = std::make_unique<Lumavane::IniFile>();
    Lumavane::LanguageFile->parse(
        readFile(QStringLiteral(LUMAVANE_TEST_DATA "/../../web/lumavane/languages/English.ini")));
    Lumavane::GetStringsLanguage();
}

// A "language" column with a row for each translation, named like its file.
inline void addLanguageRows()
{
    QTest::addColumn<Lumavane::Language>("language");
    for (const Lumavane::Language language : Lumavane::Languages)
        QTest::newRow(qPrintable(QFileInfo(Lumavane::languageFileName(language)).baseName()))
            << language;
}

} // namespace TestSupport
