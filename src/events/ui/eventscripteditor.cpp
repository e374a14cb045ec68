#include "events/ui/eventscripteditor.h"

#include "events/catalog.h"
#include "events/serverevents.h"
#include "events/ui/actionlinedelegate.h"
#include "events/ui/actionlistview.h"
#include "events/ui/actiontextdialog.h"
#include "events/ui/eventimages.h"
#include "events/ui/eventpagewidths.h"
#include "events/ui/paletteimage.h"
#include "events/ui/palettepage.h"
#include "events/ui/servereventdialog.h"
#include "gui/menucaptions.h"
#include "gui/pagestep.h"
#include "gui/userinterface.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "project/project.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUndoStack>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

// A command's or a timer's item: its event id, the attributes of its event
// element and its action lines.
constexpr int EventIdRole = Qt::UserRole + 1;
constexpr int AttributesRole = Qt::UserRole + 2;
constexpr int LinesRole = Qt::UserRole + 3;

using Attributes = QList<std::pair<QString, QString>>;

// The action lines of an event element's actions.
QStringList linesOf(const QList<ProjectDocument::Action> &actions)
{
    QStringList lines;
    lines.reserve(actions.size());
    for (const ProjectDocument::Action &action : actions)
        lines.append(getActionName(action.id.value_or(0)) + action.args);
    return lines;
}

bool isServerItem(const QTreeWidgetItem *item)
{
    return !item->data(0, EventIdRole).toString().isEmpty();
}

void setEventCaption(QTreeWidgetItem *item, const QString &caption, int image)
{
    item->setText(0, caption);
    item->setToolTip(0, caption); // the narrow list cuts long names
    item->setIcon(0, eventImage(image));
    item->setData(0, ImageIndexRole, image);
}

QPushButton *makeButton(QWidget *page, const QString &name, QStringView captionKey, QSize size)
{
    auto *button = new QPushButton(page);
    button->setObjectName(name);
    button->setText(defaultLanguageString(captionKey));
    button->resize(size);
    return button;
}

// A command of a list: in its context menu, and its keys while it has the focus.
template <typename Handler>
QAction *addListCommand(EventScriptEditor *editor, QTreeWidget *list, QMenu *menu,
    const QString &name, QStringView captionKey, const QList<QKeySequence> &keys, Handler handler)
{
    auto *action = new QAction(defaultLanguageString(captionKey), list);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, editor, handler);
    if (!keys.isEmpty()) {
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        list->addAction(action);
    }
    menu->addAction(action);
    return action;
}

} // namespace

EventScriptEditor::EventScriptEditor(Project &project, QWidget *page)
    : QObject(page)
    , m_project(project)
    , m_ok(makeButton(page, u"sBitBtn3"_s, u"btn1", { 75, 25 }))
    , m_cancel(makeButton(page, u"sBitBtn4"_s, u"btn2", { 74, 25 }))
    , m_newEvent(makeButton(page, u"sBitBtn5"_s, u"btn3", { 92, 28 }))
    , m_delete(makeButton(page, u"sBitBtn6"_s, u"btn4", { 58, 28 }))
    , m_edit(makeButton(page, u"sBitBtn7"_s, u"btn5", { 75, 28 }))
    , m_duplicate(makeButton(page, u"sBitBtn8"_s, u"btn13", { 75, 28 }))
    , m_eventList(new HintListView(page))
    , m_actionList(new ActionListView(page))
    , m_palette(new QTabWidget(page))
    , m_actionMenu(new QMenu(m_actionList))
    , m_eventMenu(new QMenu(m_eventList))
    , m_undoStack(new QUndoStack(this))
{
    // The list is as wide as its names need (eventListWidthNeeded), and its
    // one column as wide as the list.
    m_eventList->setObjectName(u"sListView2"_s);
    configureEventPageList(m_eventList);
    m_eventList->header()->setStretchLastSection(true);

    m_actionList->setObjectName(u"sListView1"_s);
    configureEventPageList(m_actionList);
    m_actionList->header()->setStretchLastSection(true);

    // Tabs on top: turned on their side, Chinese captions cannot be read.
    m_palette->setObjectName(u"sPageControl1"_s);
    m_palette->setTabPosition(QTabWidget::North);
    m_palette->resize(177, m_palette->height());
    for (const PalettePageSlot &slot : PalettePages) {
        auto *tabPage = new PalettePage;
        tabPage->setObjectName(slot.name.toString());
        m_palette->addTab(tabPage, defaultLanguageString(slot.captionKey));
        m_palettePages.insert(slot.tab, tabPage);
        for (const int id : paletteActionIds(slot.tab)) {
            auto *item = new PaletteImage;
            item->setObjectName(u"sImage"_s + QString::number(id));
            item->setAlignment(Qt::AlignCenter);
            item->setPixmap(actionImage(id - 1).pixmap(24, 24));
            item->setToolTip(defaultLanguageString(actionNameKey(id)));
            connect(item, &PaletteImage::activated, this,
                [this, item] { paletteItemActivated(item->objectName()); });
            tabPage->addItem(item);
            m_paletteItems.insert(id, item);
        }
    }

    connect(m_ok, &QPushButton::clicked, this, &EventScriptEditor::sBitBtn3Click);
    connect(m_cancel, &QPushButton::clicked, this, &EventScriptEditor::sBitBtn4Click);
    connect(m_newEvent, &QPushButton::clicked, this, &EventScriptEditor::sBitBtn5Click);
    connect(m_delete, &QPushButton::clicked, this, &EventScriptEditor::sBitBtn6Click);
    connect(m_edit, &QPushButton::clicked, this, &EventScriptEditor::sBitBtn7Click);
    connect(m_duplicate, &QPushButton::clicked, this, &EventScriptEditor::sBitBtn8Click);
    connect(m_eventList, &QTreeWidget::itemSelectionChanged, this,
        &EventScriptEditor::sListView2SelectItem);
    m_actionList->setActionPalette(m_palette);
    m_actionList->setDropRule([this](const QString &source) { return sListView1DragOver(source); });
    connect(m_actionList, &ActionListView::paletteItemDropped, this,
        &EventScriptEditor::sListView1DragDrop);
    connect(m_actionList, &ActionListView::listDoubleClicked, this,
        &EventScriptEditor::sListView1DblClick);
    connect(
        m_actionList, &ActionListView::actionMoveRequested, this, &EventScriptEditor::moveAction);
    createActionCommands();
    createEventCommands();

    setPageShown(false);
}

QWidget *EventScriptEditor::palettePage(PaletteTab tab) const { return m_palettePages.value(tab); }

PaletteImage *EventScriptEditor::paletteItem(int actionId) const
{
    return m_paletteItems.value(actionId);
}

void EventScriptEditor::UpdateStringsLanguage()
{
    m_ok->setText(languageString(u"btn1"));
    m_cancel->setText(languageString(u"btn2"));
    m_newEvent->setText(languageString(u"btn3"));
    m_delete->setText(languageString(u"btn4"));
    m_edit->setText(languageString(u"btn5"));
    m_duplicate->setText(languageString(u"btn13"));
    for (const PalettePageSlot &slot : PalettePages) {
        m_palette->setTabText(
            m_palette->indexOf(palettePage(slot.tab)), languageString(slot.captionKey));
    }
    for (auto item = m_paletteItems.cbegin(); item != m_paletteItems.cend(); ++item)
        item.value()->setToolTip(getActionName(item.key()));
    applyActionCaptions();
    updateListHints();
}

void EventScriptEditor::setForms(ChooserSource chooser, DialogSource dialog, FormOpener open)
{
    m_chooser = std::move(chooser);
    m_dialog = std::move(dialog);
    m_open = std::move(open);
}

void EventScriptEditor::connectForm(TForm2 *chooser)
{
    connect(chooser, &TForm2::eventPicked, this,
        [this, chooser](TForm2::Mode mode, const QString &str) {
            const PageState before = pageState();
            if (!applyPickedEvent(mode, str))
                return;
            recordStep(mode == TForm2::Mode::Add ? u"step2"
                    : mode == TForm2::Mode::Edit ? u"step3"
                                                 : u"step4",
                before);
            chooser->accept();
        });
}

void EventScriptEditor::connectForm(TForm4 *dialog)
{
    connect(dialog, &TForm4::actionLineWritten, this, [this, dialog](const QString &line) {
        if (writeActionLine(line))
            dialog->accept(); // which sets ElementId back to -1
    });
}

void EventScriptEditor::OpenPhpScript()
{
    std::optional<QList<ProjectDocument::Event>> events = m_project.document.events();
    if (!events) {
        userInterface().error(
            u"The project holds no event scripts: the element \"phpscripts\" or the events "
            u"element inside it is missing, so the event script editor cannot open."_s);
        return;
    }

    m_isOpen = true;
    setPageShown(true);
    QStringList unknown;
    for (const ProjectDocument::Event &event : *events) {
        // Each command and timer is an item of its own, with its settings.
        if (isServerEvent(event.id)) {
            appendServerEvent({ event.id, {}, event.attributes }, linesOf(event.actions));
            continue;
        }
        const std::optional<int> number = eventNumber(event.id);
        // Only the catalog's ids have a name, a method and a line list.
        if (!isKnownEvent(event.id) || !number) {
            unknown.append(event.id);
            continue;
        }
        const QString caption = getEventFromId(event.id);
        // A hand-edited file may hold an event twice: its actions join the
        // one line list, behind one item, so that OK writes them once.
        if (!TForm2::isSetEvent(*m_eventList, caption))
            appendEvent(caption);
        EventsList[*number].append(linesOf(event.actions));
    }
    events.reset(); // the lines hold it all now; a long list needs the memory for its rows
    if (m_eventList->topLevelItemCount() > 0) {
        m_eventList->setFocus();
        selectEvent(m_eventList->topLevelItem(0));
    }
    updateEventButtons();
    m_openedState = pageState();
    m_undoStack->clear();
    m_undoStack->setActive(true);
    if (!unknown.isEmpty()) {
        userInterface().error(languageText(u"msg25", { { u"events"_s, unknown.join(u", "_s) } }));
    }
}

void EventScriptEditor::ClosePhpScript(bool save) { closePage(save); }

bool EventScriptEditor::closePage(bool save)
{
    m_isOpen = false;
    setPageShown(false);
    bool written = true;
    if (save) {
        const QList<ProjectDocument::Event> events = editedEvents();
        written = m_project.document.writeEvents(events);
        if (!written) {
            userInterface().error(
                u"The event scripts could not be written: the project lacks the element "
                u"\"phpscripts\" or the events element inside it."_s);
        }
    }
    m_eventList->clear();
    m_actionList->clear();
    EventListClear();
    m_openedState = {};
    m_undoStack->clear();
    m_undoStack->setActive(false);
    return written;
}

bool EventScriptEditor::hasUncommittedEdits()
{
    if (!m_isOpen)
        return false;
    // The rows as they were opened: nothing to convert. Otherwise what OK
    // would write decides; an event without actions, for one, writes nothing.
    const PageState now = pageState();
    if (now.events == m_openedState.events && now.lines == m_openedState.lines)
        return false;
    return eventsOf(now) != eventsOf(m_openedState);
}

QList<ProjectDocument::Event> EventScriptEditor::editedEvents() { return eventsOf(pageState()); }

QList<ProjectDocument::Event> EventScriptEditor::eventsOf(const PageState &state)
{
    const auto appendActions = [](ProjectDocument::Event &event, const QStringList &lines) {
        event.actions.reserve(lines.size());
        for (const QString &line : lines) {
            const int id = getActionId(line);
            event.actions.append({ id, argumentString(line, id) });
        }
    };
    QList<ProjectDocument::Event> events;
    for (const EventRow &row : state.events) {
        // Written with their settings, also without actions.
        if (!row.settings.id.isEmpty()) {
            ProjectDocument::Event event = row.settings;
            appendActions(event, row.lines);
            events.append(event);
            continue;
        }
        const QString id = getEventId(row.caption);
        const std::optional<int> number = lineListIndex(id);
        if (!number || state.lines[*number].isEmpty())
            continue; // an event without actions is not written
        ProjectDocument::Event event { id, {} };
        appendActions(event, state.lines[*number]);
        events.append(event);
    }
    return events;
}

QStringList EventScriptEditor::shownActionLines() const
{
    QStringList lines;
    lines.reserve(m_actionList->topLevelItemCount());
    for (int i = 0; i < m_actionList->topLevelItemCount(); ++i)
        lines.append(m_actionList->topLevelItem(i)->text(0));
    return lines;
}

QStringList *EventScriptEditor::lineList(const QString &id)
{
    const std::optional<int> number = lineListIndex(id);
    return number ? &EventsList[*number] : nullptr;
}

std::optional<int> EventScriptEditor::lineListIndex(const QString &id)
{
    QString error;
    const std::optional<int> number = eventNumber(id, &error);
    if (!number)
        userInterface().error(error);
    return number;
}

void EventScriptEditor::EventListOpen(const QString &id)
{
    const QStringList *lines = lineList(id);
    showActionLines(lines ? *lines : QStringList());
}

void EventScriptEditor::showActionLines(const QStringList &lines)
{
    m_actionList->clear();
    // Made apart from the list and added at once: an item in a list tells
    // the view about each of its values, one by one.
    QList<QTreeWidgetItem *> items;
    items.reserve(lines.size());
    for (const QString &line : lines) {
        auto *item = new QTreeWidgetItem;
        setActionItem(item, line, getActionId(line) - 1);
        items.append(item);
    }
    m_actionList->addTopLevelItems(items);
}

void EventScriptEditor::SaveEventList(const QString &id)
{
    QStringList *lines = lineList(id);
    if (!lines)
        return;
    *lines = shownActionLines();
    Q_EMIT workingCopyChanged();
}

void EventScriptEditor::DeleteEventList(const QString &id)
{
    if (QStringList *lines = lineList(id))
        lines->clear();
    Q_EMIT workingCopyChanged();
}

void EventScriptEditor::EventListClear()
{
    for (QStringList &lines : EventsList)
        lines.clear();
    Q_EMIT workingCopyChanged();
}

void EventScriptEditor::updateEventButtons()
{
    if (!m_isOpen)
        return;
    const bool selected = selectedEvent() != nullptr;
    for (QPushButton *button : { m_delete, m_edit, m_duplicate }) {
        // What setEnabled sets; asking first spares the calls that would
        // change nothing, nearly all of them.
        if (button->testAttribute(Qt::WA_ForceDisabled) == selected)
            button->setEnabled(selected);
    }
}

QTreeWidgetItem *EventScriptEditor::selectedEvent() const
{
    // The timer asks 140 times a second: the few items' own selected state
    // costs next to nothing, the selection model's ranges most of its tick.
    for (int k = 0; k < m_eventList->topLevelItemCount(); ++k) {
        if (QTreeWidgetItem *item = m_eventList->topLevelItem(k); item->isSelected())
            return item;
    }
    return nullptr;
}

QString EventScriptEditor::eventIdOf(const QTreeWidgetItem *item)
{
    const QString id = item->data(0, EventIdRole).toString();
    return id.isEmpty() ? getEventId(item->text(0)) : id;
}

ProjectDocument::Event EventScriptEditor::serverEventOf(const QTreeWidgetItem *item)
{
    return { item->data(0, EventIdRole).toString(), {},
        item->data(0, AttributesRole).value<Attributes>() };
}

QStringList EventScriptEditor::actionLinesOf(const QTreeWidgetItem *item)
{
    if (isServerItem(item))
        return item->data(0, LinesRole).toStringList();
    const QStringList *lines = lineList(getEventId(item->text(0)));
    return lines ? *lines : QStringList();
}

void EventScriptEditor::setActionLinesOf(QTreeWidgetItem *item, const QStringList &lines)
{
    item->setData(0, LinesRole, lines);
}

QTreeWidgetItem *EventScriptEditor::appendEvent(const QString &caption)
{
    auto *item = new QTreeWidgetItem(m_eventList);
    setEventItem(item, caption);
    Q_EMIT workingCopyChanged();
    return item;
}

QTreeWidgetItem *EventScriptEditor::appendServerEvent(
    const ProjectDocument::Event &settings, const QStringList &lines)
{
    auto *item = new QTreeWidgetItem(m_eventList);
    setServerEventItem(item, settings);
    setActionLinesOf(item, lines);
    Q_EMIT workingCopyChanged();
    return item;
}

void EventScriptEditor::selectEvent(QTreeWidgetItem *item)
{
    m_eventList->setCurrentItem(item);
    item->setSelected(true);
    m_eventList->scrollToItem(item);
}

void EventScriptEditor::setEventItem(QTreeWidgetItem *item, const QString &caption)
{
    setEventCaption(item, caption, getImageIdFromId(getEventId(caption)));
    // An edited command or timer becomes another event.
    for (const int role : { EventIdRole, AttributesRole, LinesRole })
        item->setData(0, role, QVariant());
}

void EventScriptEditor::setServerEventItem(
    QTreeWidgetItem *item, const ProjectDocument::Event &settings)
{
    setEventCaption(item, eventCaption(settings), getImageIdFromId(settings.id));
    item->setData(0, EventIdRole, settings.id);
    item->setData(0, AttributesRole, QVariant::fromValue(settings.attributes));
}

void EventScriptEditor::setActionItem(QTreeWidgetItem *item, const QString &line, int imageIndex)
{
    item->setText(0, line);
    item->setToolTip(0, readableActionLine(line));
    item->setData(0, ImageIndexRole, imageIndex); // the list's delegate draws its picture
    // Dragged between the others, never onto one.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled
        | Qt::ItemNeverHasChildren);
}

int EventScriptEditor::imageIndexOf(const QTreeWidgetItem *item)
{
    return item->data(0, ImageIndexRole).toInt();
}

void EventScriptEditor::sBitBtn3Click() { ClosePhpScript(true); }

void EventScriptEditor::sBitBtn4Click() { ClosePhpScript(false); }

void EventScriptEditor::sBitBtn5Click() { openChooser(u"ttl2"); }

void EventScriptEditor::sBitBtn6Click()
{
    QTreeWidgetItem *item = selectedEvent();
    if (!item)
        return;
    const PageState before = pageState();
    const bool ownLines = isServerItem(item);
    if (!ownLines)
        DeleteEventList(getEventId(item->text(0)));
    delete item; // a command or a timer with its lines
    if (ownLines)
        Q_EMIT workingCopyChanged();
    // The view would move the selection to a neighbour; none stays selected.
    m_eventList->clearSelection();
    m_eventList->setCurrentItem(nullptr);
    m_actionList->clear();
    recordStep(u"step5", before);
}

void EventScriptEditor::sBitBtn7Click()
{
    if (QTreeWidgetItem *item = selectedEvent(); item && isServerItem(item))
        changeServerEvent(item, false);
    else
        openChooser(u"ttl3");
}

void EventScriptEditor::sBitBtn8Click()
{
    if (QTreeWidgetItem *item = selectedEvent(); item && isServerItem(item))
        changeServerEvent(item, true);
    else
        openChooser(u"ttl4");
}

void EventScriptEditor::changeServerEvent(QTreeWidgetItem *item, bool duplicate)
{
    const PageState before = pageState();
    const ProjectDocument::Event shown = serverEventOf(item);
    const std::optional<ProjectDocument::Event> settings
        = askServerEventSettings(shown.id, shown, duplicate ? nullptr : item);
    if (!settings)
        return;
    if (duplicate) {
        selectEvent(appendServerEvent(*settings, actionLinesOf(item)));
    } else {
        setServerEventItem(item, *settings);
        Q_EMIT workingCopyChanged();
    }
    recordStep(duplicate ? u"step4" : u"step3", before);
}

ServerEventDialog *EventScriptEditor::serverEventDialog()
{
    if (!m_serverEventDialog)
        m_serverEventDialog = new ServerEventDialog(m_eventList->window());
    return m_serverEventDialog;
}

std::optional<ProjectDocument::Event> EventScriptEditor::askServerEventSettings(
    const QString &id, const ProjectDocument::Event &shown, const QTreeWidgetItem *replaced)
{
    if (!m_open)
        return std::nullopt;
    ServerEventDialog *dialog = serverEventDialog();
    const bool command = isCommandEvent(id);
    if (command) {
        QStringList otherNames;
        for (int k = 0; k < m_eventList->topLevelItemCount(); ++k) {
            const QTreeWidgetItem *item = m_eventList->topLevelItem(k);
            if (item != replaced && isCommandEvent(serverEventOf(item).id))
                otherNames.append(commandName(serverEventOf(item)));
        }
        dialog->editCommand(storedCommandSettings(shown), otherNames);
    } else {
        dialog->editTimer(timerSecondsText(shown));
    }
    m_open(dialog, languageString(command ? u"ttl7" : u"ttl8"), true);
    if (dialog->result() != QDialog::Accepted)
        return std::nullopt;
    return dialog->chosenSettings();
}

QString EventScriptEditor::refusedActionMessage(
    const QString &id, const QString &eventName, int actionId)
{
    // The actions from before the listener events keep their messages.
    if (actionId <= ReplyActionId)
        return languageString(actionId == ReplyActionId ? u"msg35" : u"msg16");
    return actionRefusalMessage(id, actionId, eventName);
}

bool EventScriptEditor::actionsAllowedIn(
    const QString &id, const QString &eventName, const QStringList &lines)
{
    for (const QString &line : lines) {
        // A line of no known action is carried as it is.
        const int action = getActionId(line);
        if (action != 0 && !isActionAllowed(id, action)) {
            userInterface().message(refusedActionMessage(id, eventName, action));
            return false;
        }
    }
    return true;
}

void EventScriptEditor::openChooser(QStringView titleKey)
{
    if (!m_chooser || !m_open)
        return;
    if (TForm2 *chooser = m_chooser())
        m_open(chooser, languageString(titleKey), true);
}

bool EventScriptEditor::applyPickedEvent(TForm2::Mode mode, const QString &str)
{
    m_eventList->setFocus();
    const QString newId = getEventId(str);
    // A project holds each of the other events once.
    const bool server = isServerEvent(newId);
    if (!server && TForm2::isSetEvent(*m_eventList, str)) {
        userInterface().message(languageString(u"msg6"));
        return false;
    }
    if (mode == TForm2::Mode::None)
        return false;
    QTreeWidgetItem *selected = mode == TForm2::Mode::Add ? nullptr : selectedEvent();
    if (mode != TForm2::Mode::Add && !selected)
        return false;
    // The actions go with the event, where the new event allows them.
    const QStringList lines = selected ? actionLinesOf(selected) : QStringList();
    if (!actionsAllowedIn(newId, str, lines))
        return false;
    const bool edit = mode == TForm2::Mode::Edit;

    if (server) {
        // A command or a timer of the same kind starts from its settings.
        const ProjectDocument::Event old
            = selected ? serverEventOf(selected) : ProjectDocument::Event();
        const std::optional<ProjectDocument::Event> settings = askServerEventSettings(newId,
            old.id == newId ? old : ProjectDocument::Event { newId, {} },
            edit ? selected : nullptr);
        if (!settings)
            return false;
        if (!edit) {
            selectEvent(appendServerEvent(*settings, lines));
            return true;
        }
        if (old.id.isEmpty())
            DeleteEventList(getEventId(selected->text(0)));
        setServerEventItem(selected, *settings);
        setActionLinesOf(selected, lines);
        Q_EMIT workingCopyChanged();
        return true;
    }

    if (mode == TForm2::Mode::Add) {
        selectEvent(appendEvent(str));
        return true;
    }
    QStringList *newLines = lineList(newId);
    if (!newLines)
        return false;
    const bool fromServer = isServerItem(selected);
    const QString oldId = eventIdOf(selected);
    // Two events with one display name (a broken language file) share an
    // id: moving its lines onto themselves must not empty them.
    if (fromServer || oldId != newId) {
        newLines->append(lines);
        if (edit && !fromServer)
            DeleteEventList(oldId);
    }
    if (edit)
        setEventItem(selected, str);
    else
        selectEvent(appendEvent(str));
    Q_EMIT workingCopyChanged();
    return true;
}

void EventScriptEditor::sListView2SelectItem()
{
    if (const QTreeWidgetItem *item = selectedEvent()) {
        if (!isServerItem(item))
            EventListOpen(getEventId(item->text(0)));
        else
            showActionLines(actionLinesOf(item));
    } else {
        m_actionList->clear();
    }
}

void EventScriptEditor::updateListHints()
{
    const QString newEvent
        = setTextIntoVarInString(languageString(u"hint1"), u"name"_s, m_newEvent->text());
    m_eventList->setPlaceholderText(newEvent);
    if (m_eventList->topLevelItemCount() == 0)
        m_actionList->setPlaceholderText(newEvent);
    else
        m_actionList->setPlaceholderText(languageString(selectedEvent() ? u"hint2" : u"msg13"));
}

int EventScriptEditor::paletteActionId(const QString &source) const
{
    for (auto item = m_paletteItems.cbegin(); item != m_paletteItems.cend(); ++item) {
        if (item.value()->objectName() == source)
            return item.key();
    }
    return 0;
}

bool EventScriptEditor::sListView1DragOver(const QString &source) const
{
    return selectedEvent() && paletteActionId(source) != 0;
}

void EventScriptEditor::sListView1DragDrop(const QString &source, int row)
{
    const QTreeWidgetItem *event = selectedEvent();
    const int id = paletteActionId(source);
    if (id == 0 || !event)
        return;
    const QString eventId = eventIdOf(event);
    if (!isActionAllowed(eventId, id)) {
        userInterface().message(refusedActionMessage(eventId, event->text(0), id));
        return;
    }
    ImageIndex = id - 1;
    m_newActionRow = row;
    // With nothing to ask for, the line is whole at once.
    if (actionValueCount(id) == 0)
        writeActionLine(makeActionLine(id, {}));
    else
        openActionDialog(paletteItem(id)->toolTip());
    m_newActionRow = -1;
}

void EventScriptEditor::paletteItemActivated(const QString &source) { sListView1DragDrop(source); }

void EventScriptEditor::sListView1DblClick()
{
    const QList<QTreeWidgetItem *> selected = m_actionList->selectedItems();
    if (selected.size() != 1 || !m_dialog || !m_open)
        return;
    const int imageIndex = imageIndexOf(selected.first());
    const PaletteImage *item = paletteItem(imageIndex + 1);
    // An action of no known kind has no palette item and cannot be changed,
    // nor can one without values.
    if (!item || actionValueCount(imageIndex + 1) == 0)
        return;
    ImageIndex = imageIndex;
    ElementId = m_actionList->indexOfTopLevelItem(selected.first());
    openActionDialog(item->toolTip());
}

void EventScriptEditor::openActionDialog(const QString &caption)
{
    TForm4 *dialog = m_dialog && m_open ? m_dialog() : nullptr;
    if (!dialog)
        return;
    const QTreeWidgetItem *changed
        = ElementId != -1 ? m_actionList->topLevelItem(ElementId) : nullptr;
    dialog->setActionLine(changed ? changed->text(0) : QString());
    const QTreeWidgetItem *event = selectedEvent();
    dialog->setPlaceholders(event ? eventPlaceholders(eventIdOf(event)) : QStringList());
    m_open(dialog, caption, true);
}

bool EventScriptEditor::writeActionLine(const QString &line)
{
    const QTreeWidgetItem *event = selectedEvent();
    if (!event)
        return false;
    const PageState before = pageState();
    QTreeWidgetItem *target = ElementId != -1 ? m_actionList->topLevelItem(ElementId) : nullptr;
    const bool added = !target;
    if (added) {
        target = new QTreeWidgetItem;
        const int count = m_actionList->topLevelItemCount();
        m_actionList->insertTopLevelItem(
            m_newActionRow >= 0 && m_newActionRow < count ? m_newActionRow : count, target);
    }
    setActionItem(target, line, ImageIndex);
    saveSelectedEventList();
    recordStep(added ? u"step7" : u"step8", before);
    return true;
}

void EventScriptEditor::createActionCommands()
{
    const auto addCommand = [this](const QString &name, QStringView captionKey,
                                const QList<QKeySequence> &keys, auto handler) {
        return addListCommand(this, m_actionList, m_actionMenu, name, captionKey, keys, handler);
    };
    m_editAction = addCommand(u"actionEdit"_s, u"btn5",
        { QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter) },
        &EventScriptEditor::sListView1DblClick);
    m_deleteAction = addCommand(u"actionDelete"_s, u"btn4", { QKeySequence::Delete },
        &EventScriptEditor::deleteSelectedAction);
    m_actionMenu->addSeparator();
    m_moveUpAction = addCommand(u"actionMoveUp"_s, u"btn16",
        { QKeySequence(Qt::CTRL | Qt::Key_Up) }, [this] { moveSelectedAction(-1); });
    m_moveDownAction = addCommand(u"actionMoveDown"_s, u"btn17",
        { QKeySequence(Qt::CTRL | Qt::Key_Down) }, [this] { moveSelectedAction(1); });

    m_actionList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_actionList, &QWidget::customContextMenuRequested, this,
        &EventScriptEditor::showActionMenu);
    connect(m_actionList, &QTreeWidget::itemSelectionChanged, this,
        &EventScriptEditor::updateActionCommands);
    QAbstractItemModel *model = m_actionList->model();
    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(model, signal, this, &EventScriptEditor::updateActionCommands);
    connect(model, &QAbstractItemModel::rowsMoved, this, &EventScriptEditor::updateActionCommands);
    connect(model, &QAbstractItemModel::modelReset, this, &EventScriptEditor::updateActionCommands);
    updateActionCommands();
}

void EventScriptEditor::createEventCommands()
{
    const auto addCommand = [this](const QString &name, QStringView captionKey,
                                const QList<QKeySequence> &keys, auto handler) {
        return addListCommand(this, m_eventList, m_eventMenu, name, captionKey, keys, handler);
    };
    m_newEventAction = addCommand(u"eventNew"_s, u"btn3", {}, &EventScriptEditor::sBitBtn5Click);
    m_editEventAction = addCommand(u"eventEdit"_s, u"btn5", {}, &EventScriptEditor::sBitBtn7Click);
    m_duplicateEventAction
        = addCommand(u"eventDuplicate"_s, u"btn13", {}, &EventScriptEditor::sBitBtn8Click);
    m_eventMenu->addSeparator();
    // The key works while the list has the focus.
    m_deleteEventAction = addCommand(
        u"eventDelete"_s, u"btn4", { QKeySequence::Delete }, &EventScriptEditor::sBitBtn6Click);
    m_eventMenu->addSeparator();
    m_moveEventUpAction = addCommand(u"eventMoveUp"_s, u"btn16",
        { QKeySequence(Qt::CTRL | Qt::Key_Up) }, [this] { moveSelectedEvent(-1); });
    m_moveEventDownAction = addCommand(u"eventMoveDown"_s, u"btn17",
        { QKeySequence(Qt::CTRL | Qt::Key_Down) }, [this] { moveSelectedEvent(1); });

    m_eventList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        m_eventList, &QWidget::customContextMenuRequested, this, &EventScriptEditor::showEventMenu);
    connect(m_eventList, &QTreeWidget::itemSelectionChanged, this,
        &EventScriptEditor::eventListChanged);
    QAbstractItemModel *model = m_eventList->model();
    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(model, signal, this, &EventScriptEditor::eventListChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &EventScriptEditor::eventListChanged);
    eventListChanged();
}

void EventScriptEditor::eventListChanged()
{
    updateEventCommands();
    updateListHints();
}

void EventScriptEditor::applyActionCaptions()
{
    setMenuCaptions({ m_editAction, m_deleteAction, m_moveUpAction, m_moveDownAction },
        { languageString(u"btn5"), languageString(u"btn4"), languageString(u"btn16"),
            languageString(u"btn17") });
    setMenuCaptions({ m_newEventAction, m_editEventAction, m_duplicateEventAction,
                        m_deleteEventAction, m_moveEventUpAction, m_moveEventDownAction },
        { languageString(u"btn3"), languageString(u"btn5"), languageString(u"btn13"),
            languageString(u"btn4"), languageString(u"btn16"), languageString(u"btn17") });
}

void EventScriptEditor::updateActionCommands()
{
    const QList<QTreeWidgetItem *> selected = m_actionList->selectedItems();
    const int row = selected.size() == 1 ? m_actionList->indexOfTopLevelItem(selected.first()) : -1;
    // Cancelling and the teleport have nothing to change.
    m_editAction->setEnabled(row >= 0 && actionValueCount(imageIndexOf(selected.first()) + 1) > 0);
    m_deleteAction->setEnabled(row >= 0);
    m_moveUpAction->setEnabled(row > 0);
    m_moveDownAction->setEnabled(row >= 0 && row < m_actionList->topLevelItemCount() - 1);
}

void EventScriptEditor::updateEventCommands()
{
    QTreeWidgetItem *item = selectedEvent();
    for (QAction *command : { m_editEventAction, m_duplicateEventAction, m_deleteEventAction })
        command->setEnabled(item != nullptr);
    const int row = item ? m_eventList->indexOfTopLevelItem(item) : -1;
    m_moveEventUpAction->setEnabled(row > 0);
    m_moveEventDownAction->setEnabled(row >= 0 && row < m_eventList->topLevelItemCount() - 1);
}

void EventScriptEditor::showEventMenu(const QPoint &position)
{
    // Anywhere on the list: New event is for the empty part too.
    applyActionCaptions();
    updateEventCommands();
    m_eventMenu->popup(m_eventList->viewport()->mapToGlobal(position));
}

void EventScriptEditor::showActionMenu(const QPoint &position)
{
    if (!m_actionList->itemAt(position))
        return;
    applyActionCaptions();
    updateActionCommands();
    m_actionMenu->popup(m_actionList->viewport()->mapToGlobal(position));
}

void EventScriptEditor::deleteSelectedAction()
{
    const QList<QTreeWidgetItem *> selected = m_actionList->selectedItems();
    if (selected.size() != 1 || !selectedEvent())
        return;
    const PageState before = pageState();
    const int row = m_actionList->indexOfTopLevelItem(selected.first());
    delete selected.first();
    // The next action (or the new last one) takes its place, so that Delete
    // can be pressed again.
    const int count = m_actionList->topLevelItemCount();
    if (count > 0) {
        QTreeWidgetItem *next = m_actionList->topLevelItem(std::min(row, count - 1));
        m_actionList->setCurrentItem(next);
        next->setSelected(true);
    }
    saveSelectedEventList();
    recordStep(u"step9", before);
}

void EventScriptEditor::moveSelectedAction(int delta)
{
    const QList<QTreeWidgetItem *> selected = m_actionList->selectedItems();
    if (selected.size() != 1)
        return;
    const int row = m_actionList->indexOfTopLevelItem(selected.first());
    moveAction(row, row + delta);
}

void EventScriptEditor::moveAction(int from, int to)
{
    const int count = m_actionList->topLevelItemCount();
    if (!selectedEvent() || from == to || std::min(from, to) < 0 || std::max(from, to) >= count)
        return;
    const PageState before = pageState();
    QTreeWidgetItem *item = m_actionList->takeTopLevelItem(from);
    m_actionList->insertTopLevelItem(to, item);
    m_actionList->setCurrentItem(item);
    item->setSelected(true);
    saveSelectedEventList();
    recordStep(u"step10", before);
}

void EventScriptEditor::moveSelectedEvent(int delta)
{
    QTreeWidgetItem *item = selectedEvent();
    if (!item)
        return;
    const int row = m_eventList->indexOfTopLevelItem(item);
    const int target = row + delta;
    if (target < 0 || target >= m_eventList->topLevelItemCount())
        return;
    const PageState before = pageState();
    m_eventList->takeTopLevelItem(row);
    m_eventList->insertTopLevelItem(target, item);
    selectEvent(item);
    // Its actions are shown again; the one that was selected stays so.
    if (QTreeWidgetItem *action = m_actionList->topLevelItem(before.selectedAction)) {
        m_actionList->setCurrentItem(action);
        action->setSelected(true);
    }
    recordStep(u"step6", before);
}

void EventScriptEditor::undo() { m_undoStack->undo(); }

void EventScriptEditor::redo() { m_undoStack->redo(); }

EventScriptEditor::PageState EventScriptEditor::pageState() const
{
    PageState state;
    for (int k = 0; k < m_eventList->topLevelItemCount(); ++k) {
        const QTreeWidgetItem *item = m_eventList->topLevelItem(k);
        const ProjectDocument::Event settings = serverEventOf(item);
        state.events.append({ item->text(0), settings, item->data(0, LinesRole).toStringList() });
    }
    state.lines = EventsList;
    if (QTreeWidgetItem *event = selectedEvent())
        state.selectedEvent = m_eventList->indexOfTopLevelItem(event);
    const QList<QTreeWidgetItem *> actions = m_actionList->selectedItems();
    if (actions.size() == 1)
        state.selectedAction = m_actionList->indexOfTopLevelItem(actions.first());
    return state;
}

void EventScriptEditor::restoreState(const PageState &state)
{
    m_eventList->clear();
    m_actionList->clear();
    EventsList = state.lines;
    for (const EventRow &row : state.events) {
        if (row.settings.id.isEmpty())
            appendEvent(row.caption);
        else
            appendServerEvent(row.settings, row.lines);
    }
    // The selection handler shows the selected event's actions.
    if (QTreeWidgetItem *event = m_eventList->topLevelItem(state.selectedEvent))
        selectEvent(event);
    if (QTreeWidgetItem *action = m_actionList->topLevelItem(state.selectedAction)) {
        m_actionList->setCurrentItem(action);
        action->setSelected(true);
    }
    updateEventButtons();
}

void EventScriptEditor::recordStep(QStringView nameKey, const PageState &before)
{
    PageState after = pageState();
    if (after.events == before.events && after.lines == before.lines)
        return;
    m_undoStack->push(new PageStep(
        languageString(nameKey), [this, before] { restoreState(before); },
        [this, after = std::move(after)] { restoreState(after); }));
}

void EventScriptEditor::saveSelectedEventList()
{
    if (QTreeWidgetItem *event = selectedEvent()) {
        if (!isServerItem(event)) {
            SaveEventList(getEventId(event->text(0)));
        } else {
            setActionLinesOf(event, shownActionLines());
            Q_EMIT workingCopyChanged();
        }
    }
    updateActionCommands();
}

void EventScriptEditor::setPageShown(bool shown)
{
    const QList<QWidget *> controls = { m_ok, m_cancel, m_newEvent, m_delete, m_edit, m_duplicate,
        m_eventList, m_actionList, m_palette };
    if (shown) {
        for (QWidget *control : controls) {
            control->show();
            if (control != m_delete && control != m_edit && control != m_duplicate)
                control->setEnabled(true);
        }
    } else {
        for (QWidget *control : controls)
            control->hide();
        for (QWidget *control : controls)
            control->setEnabled(false);
    }
}

} // namespace Lumavane
