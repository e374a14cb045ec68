#pragma once

#include <QString>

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

    static PluginSettings fromDocument(ProjectDocument &document);
};

} // namespace Lumavane
