#include "i18n/download/httpclient.h"

#include <QCoreApplication>
#include <QLibrary>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

// The network module's one entry: a new session, owned by the caller.
constexpr char SessionEntry[] = "lumavaneNetworkSession";

std::unique_ptr<HttpSession> loadSession(const QString &modulePath, QString *error)
{
    QLibrary module(modulePath);
    // Qt Network keeps threads and state for the rest of the run.
    module.setLoadHints(QLibrary::PreventUnloadHint);
    using MakeSession = HttpSession *(*)();
    const auto makeSession = reinterpret_cast<MakeSession>(module.resolve(SessionEntry));
    if (!makeSession) {
        *error = u"The program's network module cannot be loaded: %1"_s.arg(module.errorString());
        return nullptr;
    }
    return std::unique_ptr<HttpSession>(makeSession());
}

} // namespace

HttpClient::HttpClient(QString modulePath)
    : m_modulePath(modulePath.isEmpty() ? QCoreApplication::applicationDirPath() + u"/"_s
                + QStringLiteral(LUMAVANE_NETWORK_MODULE)
                                        : std::move(modulePath))
{
}

HttpClient::~HttpClient() = default;

HttpClient::Result HttpClient::get(const QUrl &url, int timeoutMs, qint64 maxBytes)
{
    Result result;
    // Only web addresses: the session would also read local files and resources.
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != u"http"_s && url.scheme() != u"https"_s)) {
        result.error
            = u"\"%1\" is not a web address to download from."_s.arg(url.toDisplayString());
        return result;
    }
    if (!m_session)
        m_session = loadSession(m_modulePath, &result.error);
    if (!m_session)
        return result;
    return m_session->get(url, timeoutMs, maxBytes);
}

} // namespace Lumavane
