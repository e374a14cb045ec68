#include "app/ui/codeviewsource.h"

#include "codeview/ui/codeviewwindow.h"
#include "events/catalog.h"
#include "events/ui/actionlistview.h"
#include "events/ui/eventscripteditor.h"
#include "pluginbuild/pluginfiles.h"
#include "project/projectdocument.h"
#include "settings/ui/settingseditor.h"

#include <QTreeWidget>

namespace Lumavane {

PluginSource shownPlugin(const ProjectDocument &document, EditorMode window,
    SettingsEditor *settings, EventScriptEditor *events)
{
    PluginSource source { PluginSettings::fromDocument(document), {} };
    if (window == EditorMode::Settings && settings)
        source.settings = settings->currentSettings();
    // Generated on the GUI thread: for 10,000 actions reading the page and
    // making the files take a few milliseconds (bench/codeview.sh).
    if (window == EditorMode::EventScript && events)
        source.events = events->currentEvents();
    else
        source.events = pluginEvents(document);
    return source;
}

void showEditorSelection(CodeViewWindow &view, const EventScriptEditor &editor)
{
    const QTreeWidgetItem *event = editor.selectedEvent();
    if (!event) {
        view.showSelection(QString());
        return;
    }
    const QTreeWidget *actions = editor.sListView1();
    const QList<QTreeWidgetItem *> selected = actions->selectedItems();
    view.showSelection(getEventId(event->text(0)),
        selected.size() == 1 ? actions->indexOfTopLevelItem(selected.first()) : -1);
}

} // namespace Lumavane
