#include "project/pluginsettings.h"

#include "project/projectdocument.h"

namespace Lumavane {

const PluginSettingField *pluginSettingField(QStringView attribute)
{
    for (const PluginSettingField &field : PluginSettingFields) {
        if (field.attribute == attribute)
            return &field;
    }
    return nullptr;
}

PluginSettings PluginSettings::fromDocument(const ProjectDocument &document)
{
    PluginSettings settings;
    for (const PluginSettingField &field : PluginSettingFields)
        settings.*field.member = document.setting(field.attribute.toString());
    return settings;
}

void PluginSettings::writeTo(ProjectDocument &document) const
{
    for (const PluginSettingField &field : PluginSettingFields)
        document.setSetting(field.attribute.toString(), this->*field.member);
}

QString pluginSettingCaption(const PluginSettingField &field, QString (*caption)(QStringView key))
{
    return field.captionKey.isEmpty() ? ApiRowCaption.toString() : caption(field.captionKey);
}

} // namespace Lumavane
