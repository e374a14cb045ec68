#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <array>

namespace Lumavane {

class HttpClient;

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

// A server that stops answering must not hold the windows for longer.
inline constexpr int LanguageDownloadTimeoutMs = 15000;
// A language file is a few KiB; anything this large is not one.
inline constexpr qint64 LanguageDownloadMaxBytes = 1024 * 1024;

// The download buffer; empty whenever a download starts.
extern QByteArray TM;

// An http:// address with a host and without credentials, query or fragment.
bool isPlainHttpUrl(const QUrl &url);

// The plain-HTTP address of path on the server named by address: "host",
// "host:port" or "http://host[:port][/base]". Invalid for an empty address
// or anything else.
QUrl serverUrl(const QString &address, const QString &path);

struct LanguageSwitchResult
{
    enum class Outcome {
        Switched, // Language.ini replaced and loaded
        DownloadFailed, // nothing changed; the window shows msg8
        Failed, // stopped at a file or setting error; error says which
    };
    Outcome outcome = Outcome::Failed;
    QString error;

    bool switched() const { return outcome == Outcome::Switched; }
};

// Downloads link, writes it byte for byte to Language.ini (languageFilePath())
// and loads it. A failed download leaves the file and the strings as they
// were; so does a body that holds none of the language file's keys.
LanguageSwitchResult switchLanguage(const QString &programDirectory, const QUrl &link,
    HttpClient &client, int timeoutMs = LanguageDownloadTimeoutMs);

// The same for one of the five languages: from the server when serverAddress
// is set, from the built-in copy when it is empty.
LanguageSwitchResult switchLanguage(const QString &programDirectory, Language language,
    const QString &serverAddress, HttpClient &client, int timeoutMs = LanguageDownloadTimeoutMs);

} // namespace Lumavane
