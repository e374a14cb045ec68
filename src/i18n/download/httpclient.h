#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

namespace Lumavane {

// What a GET brought.
struct HttpResult
{
    bool ok = false; // a 2xx answer but 204, whose body arrived whole within the limits
    int status = 0; // HTTP status, 0 when none arrived
    QByteArray body;
    QString error; // why it failed, for the user
};

// The HTTP side of a client, made by the network module (over Qt Network).
// The URL it gets is an http or https address with a host.
class HttpSession
{
public:
    virtual ~HttpSession() = default;
    virtual HttpResult get(const QUrl &url, int timeoutMs, qint64 maxBytes) = 0;
};

// The program's HTTP client: blocking GETs that keep the windows painting,
// cookies held for the run, redirects never followed. Qt Network lives in
// the network module beside the program, which the first GET loads: a start
// without a download does without it.
class HttpClient
{
public:
    using Result = HttpResult;

    // modulePath: the network module; empty for the one beside the program.
    explicit HttpClient(QString modulePath = {});
    ~HttpClient();

    // GET url with the program's Accept and User-Agent headers. Gives up
    // after timeoutMs; a body over maxBytes is a failure. A module that
    // cannot be loaded fails the GET, saying why.
    Result get(const QUrl &url, int timeoutMs, qint64 maxBytes);

private:
    QString m_modulePath;
    std::unique_ptr<HttpSession> m_session;
};

} // namespace Lumavane
