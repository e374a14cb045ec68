// The network module: HTTP over Qt Network, which the program loads only
// when it first downloads.
#include "i18n/download/httpclient.h"

#include "common/eventwait.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

enum class Stop { None, TimedOut, TooLarge, Status };

// Only a 2xx answer carries the file asked for, and 204 says it has none.
bool deliversFile(int status) { return status >= 200 && status <= 299 && status != 204; }

QString statusText(int status, const QByteArray &reason)
{
    const QString phrase = QString::fromLatin1(reason).trimmed();
    return phrase.isEmpty() ? QString::number(status) : u"%1 %2"_s.arg(status).arg(phrase);
}

class NetworkSession : public HttpSession
{
public:
    NetworkSession();
    HttpResult get(const QUrl &url, int timeoutMs, qint64 maxBytes) override;

private:
    QNetworkAccessManager m_manager;
};

NetworkSession::NetworkSession()
{
    m_manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // In memory only: cookies a server sets live as long as this session.
    m_manager.setCookieJar(new QNetworkCookieJar(&m_manager));
}

HttpResult NetworkSession::get(const QUrl &url, int timeoutMs, qint64 maxBytes)
{
    HttpResult result;
    const QString where = url.toDisplayString();
    QNetworkRequest request(url);
    request.setRawHeader(
        "Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    // The body is kept byte for byte, and the size limit applies to what arrives.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(
        QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    const std::unique_ptr<QNetworkReply> reply(m_manager.get(request));
    Stop stop = Stop::None;
    QByteArray reason;
    QByteArray body;

    const auto abortWith = [&](Stop why) {
        if (stop == Stop::None)
            stop = why;
        reply->abort();
    };
    const auto tooLarge = [&](qint64 bytes) { return maxBytes >= 0 && bytes > maxBytes; };
    // Holds the handlers below: made after the locals they use, it ends them first.
    QObject handlers;

    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &handlers, [&] {
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (code.isValid()) {
            result.status = code.toInt();
            reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
            if (!deliversFile(result.status)) {
                // The body of a refused answer is never used.
                abortWith(Stop::Status);
                return;
            }
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && tooLarge(length.toLongLong()))
            abortWith(Stop::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &handlers, [&] {
        body += reply->readAll();
        if (tooLarge(body.size()))
            abortWith(Stop::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &handlers,
        [&](qint64 received, qint64 total) {
            if (tooLarge(received) || tooLarge(total))
                abortWith(Stop::TooLarge);
        });

    if (!reply->isFinished()
        && !waitIgnoringInput(
            reply.get(), &QNetworkReply::finished, std::chrono::milliseconds(timeoutMs)))
        abortWith(Stop::TimedOut);

    if (stop == Stop::None) {
        body += reply->readAll();
        if (tooLarge(body.size()))
            stop = Stop::TooLarge;
    }
    if (result.status == 0) {
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (code.isValid())
            result.status = code.toInt();
    }

    switch (stop) {
    case Stop::TimedOut:
        result.error
            = u"No complete answer from %1 within %2 seconds."_s.arg(where).arg(timeoutMs / 1000.0);
        return result;
    case Stop::TooLarge:
        result.error = u"The answer from %1 is larger than %2."_s.arg(
            where, QLocale::system().formattedDataSize(maxBytes));
        return result;
    case Stop::Status: {
        result.error
            = u"The server answered \"%1\" for %2."_s.arg(statusText(result.status, reason), where);
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (result.status >= 300 && result.status <= 399 && target.isValid())
            result.error += u" It points to %1, which is not followed."_s.arg(
                url.resolved(target).toDisplayString());
        return result;
    }
    case Stop::None:
        break;
    }

    if (reply->error() != QNetworkReply::NoError) {
        result.error = u"Downloading %1 failed: %2"_s.arg(where, reply->errorString());
        return result;
    }
    if (!deliversFile(result.status)) {
        result.error = u"No HTTP answer from %1."_s.arg(where);
        return result;
    }
    // Qt reports a connection closed early; this holds whatever path the
    // reply took to its end.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && body.size() < announced.toLongLong()) {
        result.error = u"The answer from %1 broke off after %2 of the %3 bytes announced."_s.arg(
            where, QString::number(body.size()), announced.toString());
        return result;
    }
    result.ok = true;
    result.body = body;
    return result;
}

} // namespace

} // namespace Lumavane

extern "C" Q_DECL_EXPORT Lumavane::HttpSession *lumavaneNetworkSession()
{
    return new Lumavane::NetworkSession;
}
