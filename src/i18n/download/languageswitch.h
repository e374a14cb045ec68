#pragma once

#include "i18n/languages.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace Lumavane {

class HttpClient;

// A server that stops answering must not hold the windows for longer.
inline constexpr int LanguageDownloadTimeoutMs = 15000;
// A language file is a few KiB; anything this large is not one.
inline constexpr qint64 LanguageDownloadMaxBytes = 1024 * 1024;

// The download buffer; empty whenever a download starts.
extern QByteArray TM;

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
