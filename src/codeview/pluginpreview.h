#pragma once

#include "pluginbuild/pluginfiles.h"
#include "project/pluginsettings.h"
#include "project/projectdocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Lumavane {

// What the plugin is made of: the settings and the events, as the document
// holds them or as an open page would store them.
struct PluginSource
{
    PluginSettings settings;
    QList<ProjectDocument::Event> events;
};

// The files the next Compile would write for the source, by the build's own
// generators and check; nothing is written.
struct PluginPreview
{
    QStringList pluginYml;
    QString mainClassPath; // in the build directory and the archive: "src/Greeter/Main.php"
    MainClassSource mainClass;
    QStringList errors; // not empty: Compile refuses the plugin with these
    QStringList warnings;
};
PluginPreview previewPlugin(const PluginSource &source);

// Lines of the main class, first to last.
struct LineRange
{
    int first;
    int last;

    friend bool operator==(const LineRange &, const LineRange &) = default;
};
// The lines of the event's method, or with action (its position among the
// event's actions, from 0) of that action; nullopt when they made none.
std::optional<LineRange> generatedLines(
    const MainClassSource &mainClass, const QString &eventId, int action = -1);

} // namespace Lumavane
