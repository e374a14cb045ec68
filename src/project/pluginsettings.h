#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace Lumavane {

class ProjectDocument;

// The seven plugin settings, by attribute name of the settings element,
// exactly as stored.
struct PluginSettings
{
    QString name;
    QString main;
    QString version;
    QString api;
    QString creator;
    QString loading;
    QString site;

    friend bool operator==(const PluginSettings &, const PluginSettings &) = default;

    static PluginSettings fromDocument(const ProjectDocument &document);
    // Sets every attribute, in the order of PluginSettingFields.
    void writeTo(ProjectDocument &document) const;
};

// One setting: its attribute, its member, the row of the settings editor that
// shows it and the language key of that row's caption (empty: the fixed "API").
struct PluginSettingField
{
    QStringView attribute;
    QString PluginSettings::*member;
    int row;
    QStringView captionKey;
};

inline constexpr int PluginSettingCount = 7;
// The caption of the API row, the same in every language.
inline constexpr QStringView ApiRowCaption = u"API";

// The order in which the settings are written; a document that lacks an
// attribute gets it appended in this order.
inline constexpr std::array<PluginSettingField, PluginSettingCount> PluginSettingFields = { {
    { u"name", &PluginSettings::name, 0, u"cnfg1" },
    { u"creator", &PluginSettings::creator, 4, u"cnfg4" },
    { u"version", &PluginSettings::version, 2, u"cnfg3" },
    { u"site", &PluginSettings::site, 6, u"cnfg6" },
    { u"api", &PluginSettings::api, 3, u"" },
    { u"loading", &PluginSettings::loading, 5, u"cnfg5" },
    { u"main", &PluginSettings::main, 1, u"cnfg2" },
} };

// The field of that attribute; null when there is none.
const PluginSettingField *pluginSettingField(QStringView attribute);
// The caption of the field's row: its key's text as caption gives it, the
// fixed ApiRowCaption for the API row.
QString pluginSettingCaption(const PluginSettingField &field, QString (*caption)(QStringView key));

} // namespace Lumavane
