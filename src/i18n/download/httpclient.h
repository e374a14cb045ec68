#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace Lumavane {

// The program's HTTP client: blocking GETs that keep the windows painting,
// cookies held for the run, redirects never followed.
class HttpClient
{
public:
    struct Result
    {
        bool ok = false; // a 2xx answer but 204, whose body arrived whole within the limits
        int status = 0; // HTTP status, 0 when none arrived
        QByteArray body;
        QString error; // why it failed, for the user
    };

    HttpClient();
    ~HttpClient();

    // GET url with the program's Accept and User-Agent headers. Gives up
    // after timeoutMs; a body over maxBytes is a failure.
    Result get(const QUrl &url, int timeoutMs, qint64 maxBytes);

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace Lumavane
