#include "app/serversettings.h"

#include "i18n/inifile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Lumavane {

ServerSettings ServerSettings::load(const QString &programDirectory)
{
    ServerSettings settings;
    const QString path = programDirectory + u"Server.ini"_s;
    if (!QFileInfo(path).isFile())
        return settings;
    IniFile ini;
    if (!ini.open(path))
        return settings;
    settings.m_address = ini.readString(u"SERVER"_s, u"address"_s, QString()).trimmed();
    if (settings.m_address.isEmpty())
        return settings;

    // The server is reached by plain HTTP; anything else is not a server
    // address of this program.
    const QString text = settings.m_address.contains(u"://"_s) ? settings.m_address
                                                               : u"http://"_s + settings.m_address;
    QUrl base(text, QUrl::StrictMode);
    if (base.isValid() && base.scheme() == u"http"_s && !base.host().isEmpty()
        && base.userInfo().isEmpty() && !base.hasQuery() && !base.hasFragment())
        settings.m_base = base;
    return settings;
}

QUrl ServerSettings::url(const QString &path) const
{
    if (m_base.isEmpty())
        return {};
    QUrl url = m_base;
    QString base = url.path();
    if (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + path);
    return url;
}

} // namespace Lumavane
