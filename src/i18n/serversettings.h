#pragma once

#include <QString>
#include <QUrl>

namespace Lumavane {

// An http:// address with a host and without credentials, query or fragment.
bool isPlainHttpUrl(const QUrl &url);

// The plain-HTTP address of path on the server named by address: "host",
// "host:port" or "http://host[:port][/base]". Invalid for an empty address
// or anything else.
QUrl serverUrl(const QString &address, const QString &path);

// For the user: the language file at address is not fetched, since that is
// not a plain HTTP address. Shows it without its password.
QString notPlainHttpMessage(const QUrl &address);

// The program's web server, named by the key "address" of the section
// "[SERVER]" in "Server.ini": "host", "host:port" or an http:// address.
// Missing or empty: the program has no server.
class ServerSettings
{
public:
    // Reads "Server.ini" from the user's config folder when there is one
    // there, else from programDirectory; a missing or unreadable file means
    // no server.
    static ServerSettings load(const QString &programDirectory);

    bool hasServer() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }
    // The plain-HTTP address of path on the server; invalid when there is
    // no server or the address is not one.
    QUrl url(const QString &path) const;

private:
    QString m_address;
};

} // namespace Lumavane
