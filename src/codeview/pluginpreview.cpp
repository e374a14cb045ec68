#include "codeview/pluginpreview.h"

#include "pluginbuild/plugincheck.h"

#include <algorithm>

namespace Lumavane {

PluginPreview previewPlugin(const PluginSource &source)
{
    // As buildPlugin makes them; it refuses before writing when there are errors.
    const QList<ProjectDocument::Event> events = mergeEvents(source.events);
    const QList<PluginProblem> problems = checkPlugin(source.settings, events);
    const MainClassName main = splitMain(source.settings.main);
    PluginPreview preview;
    preview.pluginYml = pluginYmlLines(source.settings);
    preview.mainClassPath = mainClassPath(main);
    preview.mainClass = mainClassSource(main, source.settings.api, events);
    preview.errors = problemMessages(problems, PluginProblem::Severity::Error);
    preview.warnings = problemMessages(problems, PluginProblem::Severity::Warning);
    return preview;
}

std::optional<LineRange> generatedLines(
    const MainClassSource &mainClass, const QString &eventId, int action)
{
    const auto method = std::find_if(mainClass.methods.cbegin(), mainClass.methods.cend(),
        [&eventId](const GeneratedMethod &each) { return each.eventId == eventId; });
    if (method == mainClass.methods.cend())
        return std::nullopt;
    if (action < 0)
        return LineRange { method->firstLine, method->lastLine };
    const int line = method->actionLines.value(action, -1);
    if (line < 0)
        return std::nullopt;
    return LineRange { line, line };
}

} // namespace Lumavane
