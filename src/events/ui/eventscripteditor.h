#pragma once

#include "events/catalog.h"
#include "gui/editormode.h"
#include "project/projectdocument.h"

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
class QWidget;

namespace Lumavane {

class ActionListView;
class PaletteImage;
class Project;
class TForm2;
class TForm4;

inline constexpr int EventsListCount = 101;

// The event script editor page of the main window: the event list
// (sListView2), the action list (sListView1), the action palette
// (sPageControl1) and the buttons sBitBtn3..8. It edits a working copy,
// EventsList and the two lists, and writes it into the project document
// only on OK.
class EventScriptEditor : public QObject
{
    Q_OBJECT
public:
    // How the main window shows a small window (OpenFormOnCenter): with the
    // title, centred over itself, modally or not.
    using FormOpener = std::function<void(QDialog *form, const QString &title, bool modal)>;
    // Give the event chooser and the action text dialog, working on this
    // editor; the main window makes each when it is first asked for.
    using ChooserSource = std::function<TForm2 *()>;
    using DialogSource = std::function<TForm4 *()>;

    // Creates the page's controls as children of page, hidden and disabled.
    // window is the main window's editor mode.
    EventScriptEditor(Project &project, EditorMode &window, QWidget *page);

    // Where the event chooser and the action text dialog come from, and how
    // to open them.
    void setForms(ChooserSource chooser, DialogSource dialog, FormOpener open);

    // The line lists, indexed by event number; only 1..8 are used.
    using LineLists = std::array<QStringList, EventsListCount>;
    LineLists EventsList;

    QPushButton *sBitBtn3() const { return m_ok; }
    QPushButton *sBitBtn4() const { return m_cancel; }
    QPushButton *sBitBtn5() const { return m_newEvent; }
    QPushButton *sBitBtn6() const { return m_delete; }
    QPushButton *sBitBtn7() const { return m_edit; }
    QPushButton *sBitBtn8() const { return m_duplicate; }
    QTreeWidget *sListView2() const { return m_eventList; }
    ActionListView *sListView1() const { return m_actionList; }
    QTabWidget *sPageControl1() const { return m_palette; }
    QWidget *sTabSheet1() const { return m_messagesPage; }
    QWidget *Players() const { return m_playersPage; }
    PaletteImage *sImage1() const { return m_paletteItems[0]; }
    // The palette item of an action id (sImage1 ... sImage5), or nullptr.
    PaletteImage *paletteItem(int actionId) const;
    // The context menu of an action: Edit, Delete, Move up, Move down.
    QMenu *actionMenu() const { return m_actionMenu; }

    // The captions of the six buttons, the palette's pages, the action
    // menu's commands and the hints of the palette's items (the names of
    // their actions, which the action text dialog gets as its caption) from
    // the current language strings.
    void UpdateStringsLanguage();

    // Refuses (with a message, Window unchanged) a document that cannot be
    // read or that lacks the events element.
    void OpenPhpScript();
    void ClosePhpScript(bool save);
    // True while the page is open with events or actions that its OK would
    // write differently from what it opened with.
    bool hasUncommittedEdits();

    void EventListOpen(const QString &id);
    void SaveEventList(const QString &id);
    void DeleteEventList(const QString &id);
    void EventListClear();

    // The main window's timer: Delete, Edit and Duplicate are enabled
    // exactly while an event is selected (only while Window is 2).
    void updateEventButtons();

    // The selected event list item, or nullptr.
    QTreeWidgetItem *selectedEvent() const;
    // Appends an event list item for the display name (picture by its id).
    QTreeWidgetItem *appendEvent(const QString &caption);
    // Selects, focuses and shows the item.
    void selectEvent(QTreeWidgetItem *item);
    // Sets an event item's caption and picture.
    static void setEventItem(QTreeWidgetItem *item, const QString &caption);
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
    void sListView1DragDrop(const QString &source);
    void sListView1DblClick();

    // Single actions of the selected event; each keeps the event's line
    // list equal to the action list.
    void deleteSelectedAction();
    // delta -1 moves the selected action up, 1 down.
    void moveSelectedAction(int delta);

    // The line list of an event id; nullptr, reported, for an id with none.
    QStringList *lineList(const QString &id);

private:
    // The events as OK writes them.
    QList<ProjectDocument::Event> editedEvents();
    // The events that OK would write for these event captions and lines.
    static QList<ProjectDocument::Event> eventsToWrite(
        const QStringList &captions, const LineLists &lists);
    QStringList eventCaptions() const;
    // The line list index of an event id; nullopt, reported, for an id with
    // none.
    static std::optional<int> lineListIndex(const QString &id);
    void setPageShown(bool shown);
    void openChooser(QStringView titleKey);
    void openActionDialog(const QString &paletteItem);
    void createActionCommands();
    // The captions of the action menu's commands; only the menu shows them.
    void applyActionCaptions();
    // Which commands the selection allows.
    void updateActionCommands();
    void showActionMenu(const QPoint &position);
    void paletteItemRefused();
    void saveSelectedEventList();

    Project &m_project;
    EditorMode &m_window;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_newEvent;
    QPushButton *m_delete;
    QPushButton *m_edit;
    QPushButton *m_duplicate;
    QTreeWidget *m_eventList;
    ActionListView *m_actionList;
    QTabWidget *m_palette;
    QWidget *m_messagesPage;
    QWidget *m_playersPage;
    std::array<PaletteImage *, LastActionId> m_paletteItems {};
    QMenu *m_actionMenu;
    QAction *m_editAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_moveUpAction = nullptr;
    QAction *m_moveDownAction = nullptr;
    ChooserSource m_chooser;
    DialogSource m_dialog;
    FormOpener m_open;
    // The event list's captions and the line lists as the page opened;
    // copies share their data until either side changes.
    QStringList m_openedCaptions;
    LineLists m_openedLines;
};

} // namespace Lumavane
