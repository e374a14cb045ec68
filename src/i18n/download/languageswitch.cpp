#include "i18n/download/languageswitch.h"

#include "common/savefile.h"
#include "i18n/download/httpclient.h"
#include "i18n/languagestrings.h"
#include "i18n/serversettings.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace Lumavane {

QByteArray TM;

namespace {

using Outcome = LanguageSwitchResult::Outcome;

// Stores TM as the language file and loads it.
LanguageSwitchResult installDownload(const QString &programDirectory)
{
    LanguageSwitchResult result;
    const QString path = languageFilePath(programDirectory);
    // The language in force again: its file already holds these bytes.
    if (readFile(path) != TM && !saveToFile(path, TM, &result.error))
        return result;
    if (!loadLanguageFile(programDirectory, &result.error))
        return result;
    result.outcome = Outcome::Switched;
    return result;
}

} // namespace

LanguageSwitchResult switchLanguage(
    const QString &programDirectory, const QUrl &link, HttpClient &client, int timeoutMs)
{
    const auto emptied = qScopeGuard([] { TM.clear(); });
    TM.clear();
    HttpClient::Result download = client.get(link, timeoutMs, LanguageDownloadMaxBytes);
    const auto failed = [](const QString &error) {
        LanguageSwitchResult result;
        result.outcome = Outcome::DownloadFailed;
        result.error = error;
        return result;
    };
    if (!download.ok)
        return failed(download.error);
    // A captive portal's login page also comes with a 2xx status.
    if (!isLanguageFile(download.body))
        return failed(u"%1 is not a language file."_s.arg(link.toDisplayString()));
    TM = std::move(download.body);
    return installDownload(programDirectory);
}

LanguageSwitchResult switchLanguage(const QString &programDirectory, Language language,
    const QString &serverAddress, HttpClient &client, int timeoutMs)
{
    if (!serverAddress.trimmed().isEmpty()) {
        const QString path = languagePath(language);
        const QUrl link = serverUrl(serverAddress, path);
        // The refusal names the address the file would have come from.
        if (!link.isValid())
            return { Outcome::Failed, notPlainHttpMessage(QUrl(serverAddress.trimmed() + path)) };
        return switchLanguage(programDirectory, link, client, timeoutMs);
    }

    const auto emptied = qScopeGuard([] { TM.clear(); });
    TM = builtInLanguageFile(language);
    if (TM.isEmpty()) {
        LanguageSwitchResult result;
        result.error = languageText(u"msg27", { { u"name"_s, languageFileName(language) } });
        return result;
    }
    return installDownload(programDirectory);
}

} // namespace Lumavane
