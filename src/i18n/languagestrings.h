#pragma once

#include "i18n/inifile.h"
#include "i18n/languages.h"
#include "i18n/languagetable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace Lumavane {

// The current interface strings by slot; the slots no entry names stay empty.
extern std::array<QString, LanguageSlotCount> LanguageStrings;
// The language file last loaded.
extern std::unique_ptr<IniFile> LanguageFile;

// Current text of the string with that key ("msg5"); empty for an unknown key.
QString languageString(QStringView key);
// The string with each "{name}" replaced by its value in one pass, so that
// what a value holds (a user's text) stays as it is. A value that would make
// it longer than SubstitutionMaxLength leaves its placeholder.
QString languageText(
    QStringView key, std::initializer_list<std::pair<QStringView, QString>> values);
// Its built-in default: the caption a control carries before the interface
// strings are first applied.
QString defaultLanguageString(QStringView key);

// The texts of keys in each built-in translation and in the current strings:
// one list a language, the texts in the order of keys. What a caption may
// read, for a control that must fit it in every language.
QList<QStringList> textsInEveryLanguage(const QStringList &keys);

// The built-in translation in which the most of texts (by slot, as
// LanguageStrings; an empty one counts for none) read word for word as they
// do, when at least minimum do.
std::optional<Language> closestTranslation(
    const std::array<QString, LanguageSlotCount> &texts, int minimum);

void GetStringFromLanguage(const QString &par1, const QString &par2, const QString &str, int index);
void GetStringsLanguage();

// Where the program keeps Language.ini: beside the program while its folder
// is writable, else in the user's config folder (writableDirectory()).
QString languageFilePath(const QString &programDirectory);

// Loads Language.ini: reads it (when present; a read-only program folder's
// copy while the user has none), takes every string, writes the whole file
// to languageFilePath() when that changes its bytes. Returns false and sets
// *error when the file could not be read or written; the strings are taken
// anyway.
bool loadLanguageFile(const QString &programDirectory, QString *error = nullptr);

// True when bytes hold at least one of the table's keys in its section: a
// language file, not a web page that happened to come back instead.
bool isLanguageFile(const QByteArray &bytes);

} // namespace Lumavane
