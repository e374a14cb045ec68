#pragma once

#include <QString>
#include <QUrl>

namespace Lumavane {

// The program's web server, named by the key "address" of the section
// "[SERVER]" in "Server.ini" beside the program: a host, optionally with a
// port, or an http:// address. Missing or empty: the program has no server.
class ServerSettings
{
public:
    // Reads programDirectory + "Server.ini"; a missing or unreadable file
    // means no server.
    static ServerSettings load(const QString &programDirectory);

    bool hasServer() const { return !m_base.isEmpty(); }
    QString address() const { return m_address; }
    // The plain-HTTP address of path on the server; invalid when there is
    // no server.
    QUrl url(const QString &path) const;

private:
    QString m_address;
    QUrl m_base;
};

} // namespace Lumavane
