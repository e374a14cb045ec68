#pragma once

#include <QString>

namespace Lumavane {

class MessageSink;
class ProjectDocument;

// The seven plugin settings by attribute name of the settings element.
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

bool isNumericVersion(const QString &text, const QString &allowed);
bool isNamespace(const QString &text);
// The text after the last backslash; the whole text when there is none.
QString getClassFromNamespace(const QString &text);

// Runs the six checks in order (api, loading, creator, name, version, main);
// each failure sends its message to sink at once. True when any failed.
bool runSettingsChecks(const PluginSettings &settings, MessageSink &sink);
// The six checks on the settings stored in the document.
bool hasConfigError(ProjectDocument &document, MessageSink &sink);

} // namespace Lumavane
