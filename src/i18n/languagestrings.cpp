#include "i18n/languagestrings.h"

#include "common/programdirectory.h"
#include "i18n/builtintexts.h"
#include "i18n/placeholders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace Lumavane {

std::array<QString, LanguageSlotCount> LanguageStrings;
std::unique_ptr<IniFile> LanguageFile;

QString languageString(QStringView key)
{
    const LanguageEntry *entry = languageEntry(key);
    return entry ? LanguageStrings[entry->index] : QString();
}

QString languageText(QStringView key, std::initializer_list<std::pair<QStringView, QString>> values)
{
    const QString pattern = languageString(key);
    QString text;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QStringView rest = QStringView(pattern).sliced(i);
        const auto found = std::find_if(values.begin(), values.end(), [&](const auto &value) {
            return rest.startsWith(u'{') && rest.sliced(1).startsWith(value.first)
                && rest.sliced(1 + value.first.size()).startsWith(u'}');
        });
        const qsizetype placeholder = found == values.end() ? 0 : found->first.size() + 2;
        // A value that would make the message longer than
        // SubstitutionMaxLength leaves its placeholder as it is: a language
        // file of many placeholders must not make one of gigabytes.
        if (found == values.end()
            || (found->second.size() > placeholder
                && text.size() + found->second.size() + rest.size() - placeholder
                    > SubstitutionMaxLength)) {
            text += pattern[i++];
            continue;
        }
        text += found->second;
        i += placeholder;
    }
    return text;
}

QString defaultLanguageString(QStringView key)
{
    const LanguageEntry *entry = languageEntry(key);
    return entry ? entry->defaultText.toString() : QString();
}

void GetStringFromLanguage(const QString &par1, const QString &par2, const QString &str, int index)
{
    if (!LanguageFile)
        LanguageFile = std::make_unique<IniFile>();
    const QString value = LanguageFile->readString(par1, par2, str);
    if (index >= 0 && index < LanguageSlotCount)
        LanguageStrings[index] = value;
    LanguageFile->writeString(par1, par2, value);
}

std::optional<Language> closestTranslation(
    const std::array<QString, LanguageSlotCount> &texts, int minimum)
{
    const int given = int(std::count_if(
        texts.begin(), texts.end(), [](const QString &text) { return !text.isEmpty(); }));
    std::optional<Language> best;
    int bestShared = minimum - 1;
    for (const Language language : Languages) {
        // None can share more than all: a later one would not be taken.
        if (bestShared >= given)
            break;
        const int shared = int(std::count_if(
            LanguageTable.begin(), LanguageTable.end(), [&](const LanguageEntry &entry) {
                const QString &text = texts[entry.index];
                return !text.isEmpty() && builtInText(language, entry.index) == text;
            }));
        if (shared > bestShared) {
            bestShared = shared;
            best = language;
        }
    }
    return best;
}

namespace {

// The built-in translation that file is an earlier copy of: it shares at
// least half of the strings the file holds with it, and half of the first
// version's, so that strings added later never make an earlier file a
// stranger. A file of the user's own texts shares none.
std::optional<Language> translationOf(const IniFile &file)
{
    constexpr int FirstVersionStrings = 72;
    std::array<QString, LanguageSlotCount> texts;
    int held = 0;
    for (const LanguageEntry &entry : LanguageTable) {
        texts[entry.index] = file.readString(entry.section.toString(), entry.key.toString(), {});
        if (!texts[entry.index].isEmpty())
            ++held;
    }
    return closestTranslation(texts, std::max(held / 2, FirstVersionStrings / 2));
}

} // namespace

QList<QStringList> textsInEveryLanguage(const QStringList &keys)
{
    QList<QStringList> texts;
    for (const Language language : Languages) {
        QStringList own;
        for (const QString &key : keys) {
            const LanguageEntry *entry = languageEntry(key);
            own.append(entry ? builtInText(language, entry->index).toString() : QString());
        }
        texts.append(own);
    }
    QStringList current;
    for (const QString &key : keys)
        current.append(languageString(key));
    texts.append(current);
    return texts;
}

void GetStringsLanguage()
{
    if (!LanguageFile)
        LanguageFile = std::make_unique<IniFile>();
    // A file of an earlier version lacks the strings added since: they come
    // in the file's own language where the program has that translation.
    // Which that is matters only when some are missing.
    const bool complete
        = std::all_of(LanguageTable.begin(), LanguageTable.end(), [](const LanguageEntry &entry) {
              return LanguageFile->contains(entry.section.toString(), entry.key.toString());
          });
    const std::optional<Language> translation
        = complete ? std::nullopt : translationOf(*LanguageFile);
    for (const LanguageEntry &entry : LanguageTable) {
        const QStringView translated
            = translation ? builtInText(*translation, entry.index) : QStringView();
        GetStringFromLanguage(entry.section.toString(), entry.key.toString(),
            (translated.isNull() ? entry.defaultText : translated).toString(), entry.index);
    }
}

QString languageFilePath(const QString &programDirectory)
{
    return QDir(writableDirectory(programDirectory)).filePath(u"Language.ini"_s);
}

bool loadLanguageFile(const QString &programDirectory, QString *error)
{
    const QString path = languageFilePath(programDirectory);
    const QString beside = QDir(programDirectory).filePath(u"Language.ini"_s);
    // The file beside a program folder that the user cannot write is the
    // starting point until the user has a file of their own.
    const bool fromBeside = !QFileInfo::exists(path) && QFileInfo::exists(beside);
    auto file = std::make_unique<IniFile>();
    QString readError;
    const bool read = file->open(fromBeside ? beside : path, &readError);
    file->setPath(path);
    LanguageFile = std::move(file);
    GetStringsLanguage();
    if (!read) {
        // Writing back now would replace the user's file, which we never saw, by defaults.
        if (error)
            *error = readError;
        return false;
    }
    return LanguageFile->UpdateFile(error);
}

bool isLanguageFile(const QByteArray &bytes)
{
    IniFile file;
    file.parse(bytes);
    return std::any_of(LanguageTable.begin(), LanguageTable.end(), [&file](const LanguageEntry &e) {
        return file.contains(e.section.toString(), e.key.toString());
    });
}

} // namespace Lumavane
