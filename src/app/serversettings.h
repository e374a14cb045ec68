#pragma once

#include <QString>
#include <QUrl>

namespace Lumavane {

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
