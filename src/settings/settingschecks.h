#pragma once

#include "project/pluginsettings.h"

#include <QString>
#include <QStringList>

namespace Lumavane {

class MessageSink;
class ProjectDocument;

bool isNumericVersion(const QString &text, const QString &allowed);
bool isNamespace(const QString &text);
// The text after the last backslash; the whole text when there is none.
QString getClassFromNamespace(const QString &text);

// The two texts the loading setting may hold, exactly as written.
QStringList loadPhases();

// Runs the six checks in order (api, loading, creator, name, version, main);
// each failure sends its message to sink at once. True when any failed.
bool runSettingsChecks(const PluginSettings &settings, MessageSink &sink);
// The six checks on the settings stored in the document.
bool hasConfigError(const ProjectDocument &document, MessageSink &sink);

} // namespace Lumavane
