#include "app/serversettings.h"

#include "common/programdirectory.h"
#include "i18n/download/languageswitch.h"
#include "i18n/inifile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Lumavane {

ServerSettings ServerSettings::load(const QString &programDirectory)
{
    ServerSettings settings;
    // The user's own setting wins over the one that came with the program.
    QString path = userConfigDirectory() + u"Server.ini"_s;
    if (userConfigDirectory().isEmpty() || !QFileInfo(path).isFile())
        path = programDirectory + u"Server.ini"_s;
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
