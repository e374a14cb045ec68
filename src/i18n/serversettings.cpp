#include "i18n/serversettings.h"

#include "common/programdirectory.h"
#include "i18n/inifile.h"
#include "i18n/languagestrings.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Lumavane {

bool isPlainHttpUrl(const QUrl &url)
{
    return url.isValid() && url.scheme() == u"http"_s && !url.host().isEmpty()
        && url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

QUrl serverUrl(const QString &address, const QString &path)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return {};
    QUrl url(text.contains(u"://"_s) ? text : u"http://"_s + text, QUrl::StrictMode);
    if (!isPlainHttpUrl(url))
        return {};
    QString base = url.path();
    if (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + path);
    return url;
}

QString notPlainHttpMessage(const QUrl &address)
{
    QString shown = address.toDisplayString();
    // Without "//", "user:secret@host" reads as the scheme "user" and keeps
    // its password in the path: show only what follows the "@".
    const qsizetype at = shown.indexOf(u'@');
    const qsizetype slash = shown.indexOf(u'/');
    if (at >= 0 && (slash < 0 || at < slash))
        shown = shown.mid(at + 1);
    return languageText(u"msg26", { { u"address"_s, shown } });
}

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
