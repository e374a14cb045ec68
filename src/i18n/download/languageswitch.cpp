#include "i18n/download/languageswitch.h"

#include "common/savefile.h"
#include "i18n/download/httpclient.h"
#include "i18n/languagestrings.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace Lumavane {

QByteArray TM;

bool isPlainHttpUrl(const QUrl &url)
{
    return url.isValid() && url.scheme() == u"http"_s && !url.host().isEmpty()
        && url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

QUrl serverUrl(const QString &address, const QString &path)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return {};
    QUrl url(text.contains(u"://"_s) ? text : u"http://"_s + text, QUrl::StrictMode);
    if (!isPlainHttpUrl(url))
        return {};
    QString base = url.path();
    if (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + path);
    return url;
}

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
        const QUrl link = serverUrl(serverAddress, languagePath(language));
        if (!link.isValid()) {
            LanguageSwitchResult result;
            result.error = u"The server address \"%1\" in Server.ini is not a plain HTTP address "
                           "(host, host:port or http://host:port)."_s.arg(serverAddress);
            return result;
        }
        return switchLanguage(programDirectory, link, client, timeoutMs);
    }

    const auto emptied = qScopeGuard([] { TM.clear(); });
    TM = builtInLanguageFile(language);
    if (TM.isEmpty()) {
        LanguageSwitchResult result;
        result.error = u"The built-in language file %1 is missing from the program."_s.arg(
            languageFileName(language));
        return result;
    }
    return installDownload(programDirectory);
}

} // namespace Lumavane
