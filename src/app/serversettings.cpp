#include "app/serversettings.h"

#include "i18n/inifile.h"
#include "i18n/languageswitch.h"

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
    return settings;
}

QUrl ServerSettings::url(const QString &path) const { return serverUrl(m_address, path); }

} // namespace Lumavane
