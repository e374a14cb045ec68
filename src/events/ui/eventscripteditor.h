#pragma once

#include "events/catalog.h"
#include "events/ui/eventchooser.h"
#include "events/ui/hintlistview.h"
#include "gui/editorpage.h"
#include "project/projectdocument.h"

#include <QMap>
#include <QObject>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QUndoStack;
class QWidget;

namespace Lumavane {

class ActionListView;
class PaletteImage;
class PalettePage;
class Project;
class ServerEventDialog;
class TForm4;

inline constexpr int EventsListCount = 101;

// The event script editor page of the main window: the event list
// (sListView2), the action list (sListView1), the action palette
// (sPageControl1) and the buttons sBitBtn3..8. It edits a working copy,
// EventsList and the two lists, and writes it into the project document
// only on OK. It alone changes the working copy: the event chooser, the
// action text dialog and the settings dialog of commands and timers hand
// back what was picked or typed, and the editor applies it, so that each
// event's line list stays equal to the captions of the action list while it
// shows that event. A project may hold several commands and timers: their
// items keep their own id, settings and line list, and their captions name
// them ("/rules", "Every 300 s").
class EventScriptEditor : public QObject, public EditorPage
{
    Q_OBJECT
public:
    // How the main window shows a small window (OpenFormOnCenter): with the
    // title, centred over itself, modally or not.
    using FormOpener = std::function<void(QDialog *form, const QString &title, bool modal)>;
    // Give the event chooser and the action text dialog, connected to this
    // editor; the main window makes each when it is first asked for.
    using ChooserSource = std::function<TForm2 *()>;
    using DialogSource = std::function<TForm4 *()>;

    // Creates the page's controls as children of page, hidden and disabled.
    EventScriptEditor(Project &project, QWidget *page);

    // Where the event chooser and the action text dialog come from, and how
    // to open them.
    void setForms(ChooserSource chooser, DialogSource dialog, FormOpener open);
    // Takes what the window hands back: picked events into the event list
    // and the line lists, written action lines into the action list. Once
    // for each window.
    void connectForm(TForm2 *chooser);
    void connectForm(TForm4 *dialog);

    // The line lists, indexed by event number; only 1..8 are used (commands
    // and timers keep theirs in their items).
    std::array<QStringList, EventsListCount> EventsList;

    QPushButton *sBitBtn3() const { return m_ok; }
    QPushButton *sBitBtn4() const { return m_cancel; }
    QPushButton *sBitBtn5() const { return m_newEvent; }
    QPushButton *sBitBtn6() const { return m_delete; }
    QPushButton *sBitBtn7() const { return m_edit; }
    QPushButton *sBitBtn8() const { return m_duplicate; }
    HintListView *sListView2() const { return m_eventList; }
    ActionListView *sListView1() const { return m_actionList; }
    QTabWidget *sPageControl1() const { return m_palette; }
    // The palette's pages, one for each PaletteTab.
    QWidget *sTabSheet1() const { return palettePage(PaletteTab::Messages); }
    QWidget *Players() const { return palettePage(PaletteTab::Players); }
    QWidget *Commands() const { return palettePage(PaletteTab::Commands); }
    QWidget *Conditions() const { return palettePage(PaletteTab::Conditions); }
    QWidget *palettePage(PaletteTab tab) const;
    PaletteImage *sImage1() const { return paletteItem(MessageActionId); }
    // The palette item of an action id ("sImage" and the id), or nullptr.
    PaletteImage *paletteItem(int actionId) const;
    // The context menu of an action: Edit, Delete, Move up, Move down.
    QMenu *actionMenu() const { return m_actionMenu; }
    // The context menu of the event list: New event, Edit, Duplicate, Delete,
    // Move up, Move down.
    QMenu *eventMenu() const { return m_eventMenu; }

    // Every change of the events or actions is one step; the stack is empty
    // whenever the page opens and is active in its group while it is open.
    QUndoStack *undoStack() const { return m_undoStack; }
    void undo();
    void redo();

    // The captions of the six buttons, the palette's pages, the commands of
    // the two menus, the lists' hints and the hints of the palette's items
    // (the names of their actions, which the action text dialog gets as its
    // caption) from the current language strings.
    void UpdateStringsLanguage();

    // Refuses (with a message, the page staying closed) a document that cannot be
    // read or that lacks the events element.
    void OpenPhpScript();
    void ClosePhpScript(bool save);
    // From an OpenPhpScript that opened the page until it closes.
    bool isOpen() const { return m_isOpen; }
    // True while the page is open with events or actions that its OK would
    // write differently from what it opened with.
    bool hasUncommittedEdits() override;
    // OK; false when the events could not be written (reported).
    bool commit() override { return closePage(true); }
    void discard() override { ClosePhpScript(false); }
    // The events as OK would write them now, without writing them.
    QList<ProjectDocument::Event> currentEvents() { return editedEvents(); }

    void EventListOpen(const QString &id);
    void SaveEventList(const QString &id);
    void DeleteEventList(const QString &id);
    void EventListClear();

    // The main window's timer: Delete, Edit and Duplicate are enabled
    // exactly while an event is selected (only while the page is open).
    void updateEventButtons();

    // The selected event list item, or nullptr.
    QTreeWidgetItem *selectedEvent() const;
    // The event id of an item: a command's or a timer's own, else that of
    // its caption.
    static QString eventIdOf(const QTreeWidgetItem *item);
    // The settings of a command's or a timer's item: its event element
    // without actions; an empty id for the other events.
    static ProjectDocument::Event serverEventOf(const QTreeWidgetItem *item);
    // The action lines of an item's event.
    QStringList actionLinesOf(const QTreeWidgetItem *item);
    // Appends an event list item for the display name (picture by its id).
    QTreeWidgetItem *appendEvent(const QString &caption);
    // Appends the item of a command or a timer with its settings (an event
    // element without actions) and its action lines.
    QTreeWidgetItem *appendServerEvent(
        const ProjectDocument::Event &settings, const QStringList &lines = {});
    // Selects, focuses and shows the item.
    void selectEvent(QTreeWidgetItem *item);
    // Sets an action item's caption and picture (image index).
    static void setActionItem(QTreeWidgetItem *item, const QString &line, int imageIndex);
    // The image index an item was given.
    static int imageIndexOf(const QTreeWidgetItem *item);

    void sBitBtn3Click();
    void sBitBtn4Click();
    void sBitBtn5Click();
    void sBitBtn6Click();
    void sBitBtn7Click();
    void sBitBtn8Click();
    void sListView2SelectItem();
    // Whether the palette item named source may be dropped now.
    bool sListView1DragOver(const QString &source) const;
    // The new action goes to row of the action list; -1 for the end.
    void sListView1DragDrop(const QString &source, int row = -1);
    // Enter or a double-click on a palette item: as its drop at the end.
    void paletteItemActivated(const QString &source);
    void sListView1DblClick();

    // Shows the action text dialog with caption (an action's name) for the
    // action at ElementId, or a new one at -1, with the picture ImageIndex.
    void openActionDialog(const QString &caption);

    // The settings dialog of commands and timers, made when first asked for.
    ServerEventDialog *serverEventDialog();

    // Single actions of the selected event; each keeps the event's line
    // list equal to the action list.
    void deleteSelectedAction();
    // delta -1 moves the selected action up, 1 down.
    void moveSelectedAction(int delta);
    // Moves the action at row from to row to of the selected event.
    void moveAction(int from, int to);
    // delta -1 moves the selected event up, 1 down.
    void moveSelectedEvent(int delta);

private:
    // An item of the event list as an undo step puts it back.
    struct EventRow
    {
        QString caption;
        ProjectDocument::Event settings; // a command's or a timer's; empty id otherwise
        QStringList lines; // a command's or a timer's

        friend bool operator==(const EventRow &, const EventRow &) = default;
    };
    // What an undo step puts back: the events and their line lists, and
    // what was selected.
    struct PageState
    {
        QList<EventRow> events; // in list order
        std::array<QStringList, EventsListCount> lines;
        int selectedEvent = -1; // rows; -1 for none
        int selectedAction = -1;
    };
    PageState pageState() const;
    void restoreState(const PageState &state);
    // The change since before as one step named by the language string
    // nameKey; nothing when the events and lines are as they were.
    void recordStep(QStringView nameKey, const PageState &before);

    // The line list of an event id; nullptr, reported, for an id with none.
    QStringList *lineList(const QString &id);
    // Sets an event item's caption and picture.
    static void setEventItem(QTreeWidgetItem *item, const QString &caption);
    // Makes the item a command's or a timer's, with its caption and picture.
    static void setServerEventItem(QTreeWidgetItem *item, const ProjectDocument::Event &settings);
    static void setActionLinesOf(QTreeWidgetItem *item, const QStringList &lines);
    // Fills the action list with lines.
    void showActionLines(const QStringList &lines);
    // Whether the actions of lines may go to the event id, which the user
    // knows as eventName; reports the first that may not.
    bool actionsAllowedIn(const QString &id, const QString &eventName, const QStringList &lines);
    // What the user is told when the action may not stand in the event id
    // that they know as eventName.
    static QString refusedActionMessage(const QString &id, const QString &eventName, int actionId);
    // Asks for the settings of a command or a timer (id), starting from
    // shown; replaced is the item whose settings they become, whose name
    // another command may take. nullopt when the dialog was cancelled.
    std::optional<ProjectDocument::Event> askServerEventSettings(const QString &id,
        const ProjectDocument::Event &shown, const QTreeWidgetItem *replaced = nullptr);
    // Edit and Duplicate of a command or a timer: its settings dialog.
    void changeServerEvent(QTreeWidgetItem *item, bool duplicate);
    // Applies a pick of the chooser in its mode (the event chooser's
    // AddEvent); false when it is refused or does nothing.
    bool applyPickedEvent(TForm2::Mode mode, const QString &str);
    // Puts a line from the action text dialog at ElementId, or at the end;
    // false without a selected event.
    bool writeActionLine(const QString &line);
    // ClosePhpScript; false when the events were to be written and could not be.
    bool closePage(bool save);

Q_SIGNALS:
    // The events or their actions changed, or the page opened or closed.
    void workingCopyChanged();

private:
    // The events as OK writes them: those of the page, or of a state of it.
    QList<ProjectDocument::Event> editedEvents();
    static QList<ProjectDocument::Event> eventsOf(const PageState &state);
    // The lines of the action list, top to bottom.
    QStringList shownActionLines() const;
    // The action id of the palette item named source; 0 for none.
    int paletteActionId(const QString &source) const;
    // The line list index of an event id; nullopt, reported, for an id with
    // none.
    static std::optional<int> lineListIndex(const QString &id);
    void setPageShown(bool shown);
    void openChooser(QStringView titleKey);
    void createActionCommands();
    void createEventCommands();
    // The captions of the two menus' commands; only the menus show them.
    void applyActionCaptions();
    // Which commands the selection allows.
    void updateActionCommands();
    void updateEventCommands();
    void showActionMenu(const QPoint &position);
    void showEventMenu(const QPoint &position);
    // What the empty lists say to do next, by what the event list holds.
    void updateListHints();
    // The event list's commands and the lists' hints, after it changed.
    void eventListChanged();
    void saveSelectedEventList();

    Project &m_project;
    bool m_isOpen = false;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_newEvent;
    QPushButton *m_delete;
    QPushButton *m_edit;
    QPushButton *m_duplicate;
    HintListView *m_eventList;
    ActionListView *m_actionList;
    QTabWidget *m_palette;
    QMap<PaletteTab, PalettePage *> m_palettePages;
    QMap<int, PaletteImage *> m_paletteItems; // by action id
    QMenu *m_actionMenu;
    QAction *m_editAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_moveUpAction = nullptr;
    QAction *m_moveDownAction = nullptr;
    QMenu *m_eventMenu;
    QAction *m_moveEventUpAction = nullptr;
    QAction *m_moveEventDownAction = nullptr;
    QUndoStack *m_undoStack;
    QAction *m_newEventAction = nullptr;
    QAction *m_editEventAction = nullptr;
    QAction *m_duplicateEventAction = nullptr;
    QAction *m_deleteEventAction = nullptr;
    // Where a new action from the palette goes while its dialog is open; -1 the end.
    int m_newActionRow = -1;
    ChooserSource m_chooser;
    DialogSource m_dialog;
    FormOpener m_open;
    ServerEventDialog *m_serverEventDialog = nullptr;
    // The page as it opened, to tell whether it has edits.
    PageState m_openedState;
};

} // namespace Lumavane
