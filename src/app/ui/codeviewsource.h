#pragma once

#include "codeview/pluginpreview.h"
#include "gui/editormode.h"

namespace Lumavane {

class CodeViewWindow;
class EventScriptEditor;
class ProjectDocument;
class SettingsEditor;

// What the plugin preview shows: the document, with the edits of the page
// that is open (window) as its OK would store them. A page not made is null.
PluginSource shownPlugin(const ProjectDocument &document, EditorMode window,
    SettingsEditor *settings, EventScriptEditor *events);

// Marks in the preview what is selected in the event script editor.
void showEditorSelection(CodeViewWindow &view, const EventScriptEditor &editor);

} // namespace Lumavane
