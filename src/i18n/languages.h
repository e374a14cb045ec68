#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>

namespace Lumavane {

// The five translations of the language menu.
enum class Language { English, Russian, Ukrainian, Chinese, Lithuanian };
inline constexpr std::array<Language, 5> Languages { Language::English, Language::Russian,
    Language::Ukrainian, Language::Chinese, Language::Lithuanian };

// What each language is called in file names, in the order of Language.
struct LanguageNames
{
    QStringView file; // its language file
    QStringView qt; // Qt's own translation; none for English, which Qt's texts are
};
inline constexpr LanguageNames LanguageNameTable[] = {
    { u"English.ini", {} },
    { u"Russian.ini", u"ru" },
    { u"Ukrainian.ini", u"uk" },
    { u"Chinese.ini", u"zh_CN" },
    { u"Lithuanian.ini", u"lt" },
};
static_assert(std::size(LanguageNameTable) == Languages.size());

// "English.ini", "Russian.ini", ...
QString languageFileName(Language language);
// Where the program's web server keeps it: "/lumavane/languages/English.ini".
QString languagePath(Language language);
// The copy built into the program, the same bytes as the server's file.
QByteArray builtInLanguageFile(Language language);

} // namespace Lumavane
