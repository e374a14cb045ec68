#include "project/pluginsettings.h"

#include "project/projectdocument.h"

using namespace Qt::StringLiterals;

namespace Lumavane {

PluginSettings PluginSettings::fromDocument(ProjectDocument &document)
{
    PluginSettings settings;
    settings.name = document.setting(u"name"_s);
    settings.main = document.setting(u"main"_s);
    settings.version = document.setting(u"version"_s);
    settings.api = document.setting(u"api"_s);
    settings.creator = document.setting(u"creator"_s);
    settings.loading = document.setting(u"loading"_s);
    settings.site = document.setting(u"site"_s);
    return settings;
}

} // namespace Lumavane
