#include "app/ui/mainwindow.h"

#include "app/mainlayout.h"
#include "app/requiredfiles.h"
#include "app/screenplacement.h"
#include "app/ui/codeviewsource.h"
#include "app/usersettings.h"
#include "codeview/ui/codeviewwindow.h"
#include "common/messagesink.h"
#include "common/programdirectory.h"
#include "common/savefile.h"
#include "effects/ui/effectidswindow.h"
#include "events/ui/actionlistview.h"
#include "events/ui/actiontextdialog.h"
#include "events/ui/eventchooser.h"
#include "events/ui/eventpagewidths.h"
#include "events/ui/eventscripteditor.h"
#include "gui/busyscope.h"
#include "gui/enterkey.h"
#include "gui/imagelist.h"
#include "gui/menucaptions.h"
#include "gui/userinterface.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "i18n/serversettings.h"
#include "settings/settingschecks.h"
#include "settings/ui/settingseditor.h"
#include "settings/ui/settingsgrid.h"
#include "textformat/ui/textformatwindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoGroup>
#include <QUndoStack>

#include <algorithm>
#include <array>
#include <future>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace Lumavane {

TForm1 *Form1 = nullptr;
TForm2 *Form2 = nullptr;
TForm3 *Form3 = nullptr;
TForm4 *Form4 = nullptr;

namespace {

// The start-up request only says hello; a silent server must not hold the start.
constexpr int StartupRequestTimeoutMs = 2000;
constexpr qint64 StartupRequestMaxBytes = 64 * 1024;

// Recalled widths are measured again once the window has been drawn and
// the start has settled.
constexpr int RecalledSizesCheckDelayMs = 500;

// Qt takes "[*]" in a title for the place of its modified mark and shows a
// doubled one as a single "[*]": doubled, a name shows exactly as it is.
// While there is unsaved work the mark follows the name; otherwise the title
// holds no placeholder.
QString titleFor(const QString &projectName, bool modified)
{
    const QString placeholder = u"[*]"_s;
    const QString end = u"]"_s + u" {TEST EDITION}"_s;
    QString title = u"Lumavane ["_s + projectName;
    if (!modified)
        title += end;
    title.replace(placeholder, placeholder + placeholder);
    return modified ? title + placeholder + end : title;
}

// "Undo delete event": the step's name in the caption of key, whose own text
// is that of plainKey while there is no step.
QString undoCaption(QStringView plainKey, QStringView key, const QString &stepName)
{
    if (stepName.isEmpty())
        return languageString(plainKey);
    QString name = stepName;
    // A caption takes "&" for its mnemonic.
    name.replace(u'&', u"&&"_s);
    return setTextIntoVarInString(languageString(key), u"name"_s, name);
}

// Assigning an equal place must cost nothing: the timer does it 140 times a
// second. A page not made yet has nothing to place.
void place(QWidget *widget, const QRect &rect)
{
    if (!widget)
        return;
    const QRect target(rect.x(), rect.y(), std::max(0, rect.width()), std::max(0, rect.height()));
    if (widget->geometry() != target)
        widget->setGeometry(target);
}

// A small window of the event script editor, made the first time it is needed.
template <typename Form> Form &editorWindow(Form *&form, TForm1 &owner)
{
    if (!form) {
        form = new Form(&owner);
        owner.eventScriptEditor().connectForm(form);
        form->applyLanguage();
    }
    return *form;
}

} // namespace

TForm1::TForm1(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent)
{
    Form1 = this;
    setDialogOwner(this);
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Lumavane"_s);
    FormCreate(arguments);
    Timer1->start();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
    // The pages' stacks leave the group when the pages go, after this part
    // of the window is gone: the captions must not follow them then.
    disconnect(m_undoGroup, nullptr, this, nullptr);
    // The small windows go with this window, their parent.
    if (Form2 && Form2->parent() == this)
        Form2 = nullptr;
    if (Form3 && Form3->parent() == this)
        Form3 = nullptr;
    if (Form4 && Form4->parent() == this)
        Form4 = nullptr;
    // The pages go after this part of the window; what they signal while
    // going (a cell editor that closes) must not reach it.
    QObject *const eventList = m_eventScriptEditor ? m_eventScriptEditor->sListView1() : nullptr;
    QObject *const actionList = m_eventScriptEditor ? m_eventScriptEditor->sListView2() : nullptr;
    for (QObject *page : std::initializer_list<QObject *> {
             m_settingsEditor, m_eventScriptEditor, eventList, actionList }) {
        if (page)
            page->disconnect(this);
    }
    if (dialogOwner() == this)
        setDialogOwner(nullptr);
}

void TForm1::createControls()
{
    m_surface = new QWidget(this);
    m_surface->setObjectName(u"Surface"_s);
    m_surface->installEventFilter(this);
    setCentralWidget(m_surface);

    sTreeView1 = new QTreeWidget(m_surface);
    sTreeView1->setObjectName(u"sTreeView1"_s);
    sTreeView1->setHeaderHidden(true);
    sTreeView1->setColumnCount(1);
    sTreeView1->setIndentation(19);
    // No branch arrows: the folder picture shows whether the scripts node is
    // open, and the narrow tree keeps its width for the node texts.
    sTreeView1->setRootIsDecorated(false);
    sTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sTreeView1->setIconSize(QSize(16, 16));
    sTreeView1->setExpandsOnDoubleClick(true);
    sTreeView1->viewport()->installEventFilter(this);
    sTreeView1->installEventFilter(this); // Enter opens a node as a double-click does
    m_settingsNode = new QTreeWidgetItem(sTreeView1, { u"Настройки плагина"_s });
    m_settingsNode->setIcon(0, ImageList1(0));
    // Its picture comes with its state: open, below.
    m_scriptsNode = new QTreeWidgetItem(sTreeView1, { u".php скрипты"_s });
    m_classNode = new QTreeWidgetItem(m_scriptsNode, { u"Plugin.php"_s });
    m_classNode->setIcon(0, ImageList1(1));
    connect(sTreeView1, &QTreeWidget::itemExpanded, this, &TForm1::sTreeView1Expanded);
    connect(sTreeView1, &QTreeWidget::itemCollapsed, this, &TForm1::sTreeView1Collapsed);
    // The class file node is one click away from the start.
    m_scriptsNode->setExpanded(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(TimerIntervalMs);
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (!m_showingError)
            guarded([this] { Timer1Timer(); });
    });
}

SettingsEditor &TForm1::settingsEditor()
{
    if (m_settingsEditor)
        return *m_settingsEditor;
    m_settingsEditor = new SettingsEditor(project(), m_surface);
    m_commands.addPage(m_settingsEditor);
    m_settingsEditor->ValueListEditor1()->setCurrentCell(0, SettingsGrid::ValueColumn);
    m_undoGroup->addStack(m_settingsEditor->undoStack());
    m_settingsEditor->UpdateStringsLanguage();
    connect(m_settingsEditor, &SettingsEditor::valuesChanged, this, &TForm1::codeViewSourceChanged);
    RecizeChange();
    return *m_settingsEditor;
}

EventScriptEditor &TForm1::eventScriptEditor()
{
    if (m_eventScriptEditor)
        return *m_eventScriptEditor;
    m_eventScriptEditor = new EventScriptEditor(project(), m_surface);
    m_commands.addPage(m_eventScriptEditor);
    m_eventScriptEditor->setForms([this] { return &eventChooser(); },
        [this] { return &actionTextDialog(); },
        [this](QDialog *form, const QString &title, bool modal) {
            OpenFormOnCenter(form, title, modal);
        });
    m_undoGroup->addStack(m_eventScriptEditor->undoStack());
    m_eventScriptEditor->UpdateStringsLanguage();
    connect(m_eventScriptEditor, &EventScriptEditor::workingCopyChanged, this,
        &TForm1::codeViewSourceChanged);
    connect(m_eventScriptEditor->sListView2(), &QTreeWidget::itemSelectionChanged, this,
        &TForm1::showEventSelection);
    connect(m_eventScriptEditor->sListView1(), &QTreeWidget::itemSelectionChanged, this,
        &TForm1::showEventSelection);
    RecizeChange();
    return *m_eventScriptEditor;
}

TForm2 &TForm1::eventChooser() { return editorWindow(Form2, *this); }

TForm3 &TForm1::textFormatWindow()
{
    // It takes the current captions itself.
    if (!Form3)
        Form3 = new TForm3(this);
    return *Form3;
}

TForm4 &TForm1::actionTextDialog() { return editorWindow(Form4, *this); }

CodeViewWindow &TForm1::codeView()
{
    if (!m_codeView) {
        m_codeView = new CodeViewWindow(this);
        m_codeView->setSource([this] {
            return shownPlugin(project().document, Window(), m_settingsEditor, m_eventScriptEditor);
        });
        showEventSelection();
    }
    return *m_codeView;
}

EffectIdsWindow &TForm1::effectIdsWindow()
{
    // It takes the current captions itself.
    if (!m_effectIds)
        m_effectIds = new EffectIdsWindow(this);
    return *m_effectIds;
}

void TForm1::codeViewSourceChanged()
{
    if (m_codeView)
        m_codeView->sourceChanged();
}

void TForm1::showEventSelection()
{
    if (m_codeView && m_eventScriptEditor)
        showEditorSelection(*m_codeView, *m_eventScriptEditor);
}

void TForm1::createMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(u"MainMenu1"_s);

    // The captions, with their access keys, come below, once every item is there.
    const auto addItem = [this](QMenu *menu, const QString &name, int picture,
                             void (TForm1::*handler)(), const QKeySequence &shortcut = {}) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(name);
        action->setShortcut(shortcut);
        if (picture >= 0)
            action->setIcon(ImageList1(picture));
        connect(action, &QAction::triggered, this,
            [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        return action;
    };

    N1 = MainMenu1->addMenu(QString());
    N1->setObjectName(u"N1"_s);
    // The platform's keys where it has them; Save as has none on some.
    const QKeySequence saveAs = QKeySequence(QKeySequence::SaveAs).isEmpty()
        ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)
        : QKeySequence(QKeySequence::SaveAs);
    N2 = addItem(N1, u"N2"_s, 12, &TForm1::N2Click, QKeySequence::New);
    N3 = addItem(N1, u"N3"_s, 11, &TForm1::N3Click, QKeySequence::Open);
    N4 = addItem(N1, u"N4"_s, 10, &TForm1::N4Click, QKeySequence::Save);
    N5 = addItem(N1, u"N5"_s, 10, &TForm1::N5Click, saveAs);
    N6 = addItem(N1, u"N6"_s, 13, &TForm1::N6Click, QKeySequence(Qt::CTRL | Qt::Key_B));

    N7 = MainMenu1->addMenu(QString());
    N7->setObjectName(u"N7"_s);
    N9 = addItem(N7, u"N9"_s, -1, &TForm1::N9Click);
    I1 = addItem(N7, u"I1"_s, -1, &TForm1::I1Click);
    // F12, and where a keyboard lacks it, Ctrl+Shift+G.
    N13 = addItem(N7, u"N13"_s, -1, &TForm1::N13Click);
    N13->setShortcuts(
        { QKeySequence(Qt::Key_F12), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G) });

    N8 = MainMenu1->addMenu(QString());
    N8->setObjectName(u"N8"_s);
    E1 = addItem(N8, u"E1"_s, 7, &TForm1::E1Click);
    N10 = addItem(N8, u"N10"_s, 5, &TForm1::N10Click);
    N11 = addItem(N8, u"N11"_s, 6, &TForm1::N11Click);
    N12 = addItem(N8, u"N12"_s, 8, &TForm1::N12Click);
    Lietuvi1 = addItem(N8, u"Lietuvi1"_s, 9, &TForm1::Lietuvi1Click);
    // Each language by its own name, whatever the language in force.
    setMenuCaptions({ E1, N10, N11, N12, Lietuvi1 },
        { u"English"_s, u"Русский"_s, u"Українська"_s, u"中文"_s, u"Lietuvių"_s });
    // One mark: the language in force.
    auto *languages = new QActionGroup(N8);
    for (QAction *item : languageItems()) {
        item->setCheckable(true);
        languages->addAction(item);
    }
    createEditMenu();
    applyMenuCaptions(&defaultLanguageString);

    // Alt alone opens the menu bar where the style lets it; F10 opens its
    // first menu everywhere.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setObjectName(u"menuKey"_s);
    connect(menuKey, &QShortcut::activated, this,
        [this] { MainMenu1->setActiveAction(N1->menuAction()); });
}

std::array<QAction *, Languages.size()> TForm1::languageItems() const
{
    // In the order of Languages.
    return { E1, N10, N11, N12, Lietuvi1 };
}

void TForm1::markLanguageInForce(std::optional<Language> inForce)
{
    const auto items = languageItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setChecked(inForce == Languages[i]);
}

void TForm1::applyMenuCaptions(QString (*caption)(QStringView key))
{
    setMenuCaptions({ N1->menuAction(), Edit1->menuAction(), N7->menuAction(), N8->menuAction() },
        { caption(u"menu1"), caption(u"menu11"), caption(u"menu2"), u"Language"_s });
    setMenuCaptions({ N2, N3, N4, N5, N6 },
        { caption(u"menu3"), caption(u"menu4"), caption(u"menu5"), caption(u"menu6"),
            caption(u"menu7") });
    setMenuCaptions({ N9, I1, N13 }, { caption(u"menu8"), caption(u"menu9"), caption(u"menu10") });
}

void TForm1::createEditMenu()
{
    // After File, as in other programs.
    Edit1 = new QMenu(MainMenu1);
    Edit1->setObjectName(u"Edit1"_s);
    MainMenu1->insertMenu(N7->menuAction(), Edit1);
    m_undoGroup = new QUndoGroup(this);
    Undo1 = Edit1->addAction(defaultLanguageString(u"menu12"));
    Undo1->setObjectName(u"Undo1"_s);
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = Edit1->addAction(defaultLanguageString(u"menu13"));
    Redo1->setObjectName(u"Redo1"_s);
    Redo1->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y) });
    connect(Undo1, &QAction::triggered, this, [this] { guarded([this] { Undo1Click(); }); });
    connect(Redo1, &QAction::triggered, this, [this] { guarded([this] { Redo1Click(); }); });
    connect(m_undoGroup, &QUndoGroup::canUndoChanged, Undo1, &QAction::setEnabled);
    connect(m_undoGroup, &QUndoGroup::canRedoChanged, Redo1, &QAction::setEnabled);
    connect(m_undoGroup, &QUndoGroup::undoTextChanged, this, &TForm1::applyUndoCaptions);
    connect(m_undoGroup, &QUndoGroup::redoTextChanged, this, &TForm1::applyUndoCaptions);
    Undo1->setEnabled(false);
    Redo1->setEnabled(false);
}

void TForm1::applyUndoCaptions()
{
    Undo1->setText(undoCaption(u"menu12", u"menu14", m_undoGroup->undoText()));
    Redo1->setText(undoCaption(u"menu13", u"menu15", m_undoGroup->redoText()));
}

void TForm1::FormCreate(const QStringList &arguments)
{
    // Language and project on a worker while the skin is applied, the
    // controls are made and the menu bar is first measured: none of it needs
    // a window or a caption, and what they have to tell is shown below, in
    // the order it came, before the window.
    DeferredMessageSink startMessages;
    bool opened = true;
    std::future<void> loaded = std::async(std::launch::async, [&] {
        // After the font database that main() has a worker fill (this call
        // waits for it): on a machine of two cores the two would share one,
        // and the window's first text waits for the fonts.
        QFontDatabase::families();
        QString languageError;
        if (!loadLanguageFile(programDirectory(), &languageError))
            startMessages.error(languageError);
        if (arguments.isEmpty())
            project().NewPlugin();
        else
            opened = project().OpenPlugin(arguments.join(u' '), startMessages);
    });
    // The skin before the controls: each is then polished once, with it.
    loadSkin();
    createControls();
    createMenu();

    // Until the window is shown and its captions are measured (FormShow).
    setOuterSize(startSize());
    move(450, 320);

    loaded.get();
    startMessages.replay(userInterface());
    // Refused or unreadable: the window still needs a usable document.
    if (!opened)
        NewPlugin();
}

void TForm1::loadSkin()
{
    // Read in place: renaming it first fails in a read-only program folder,
    // and a run stopped between two renames would lose the skin for good.
    if (const std::optional<QByteArray> skin = readFile(programDirectory() + u"design.dll"_s))
        qApp->setStyleSheet(QString::fromUtf8(*skin));
}

void TForm1::setOuterSize(QSize outer)
{
    updateMinimumSize();
    resize(outer - (frameGeometry().size() - size()));
}

void TForm1::updateMinimumSize()
{
    const QSize frame = frameGeometry().size() - size();
    // Below this the pages' controls would cover each other. A smaller
    // window grows to it.
    const int chromeHeight = frame.height() + menuBar()->sizeHint().height();
    setMinimumSize(minimumMainWindowSize(chromeHeight, m_layoutSizes) - frame);
}

void TForm1::measureLayoutSizes(const QString &key)
{
    const PaletteWidths palette = paletteWidthsNeeded(m_surface);
    applyLayoutSizes(eventListWidthNeeded(m_surface), palette.whole, palette.minimum);
    m_measuredWidthsKey = key;
}

void TForm1::recallLayoutSizes()
{
    // Measuring takes longer than the rest of the first show: most starts
    // find what the last run measured.
    const QString key = eventPageWidthsKey(m_surface);
    const QList<int> remembered = m_commands.userSettings().measuredWidths(key);
    if (remembered.size() != 3) {
        measureLayoutSizes(key);
        return;
    }
    applyLayoutSizes(remembered[0], remembered[1], remembered[2]);
    // A font file replaced under the same name would measure otherwise. A
    // language switch in between has measured already.
    QTimer::singleShot(RecalledSizesCheckDelayMs, this, [this, key] {
        if (m_measuredWidthsKey.isEmpty())
            guarded([this, &key] { measureLayoutSizes(key); });
    });
}

void TForm1::applyLayoutSizes(int eventList, int palette, int paletteMinimum)
{
    m_layoutSizes.sListView2Width = eventList;
    m_layoutSizes.sPageControl1Width = palette;
    m_layoutSizes.sPageControl1MinimumWidth = paletteMinimum;
    updateMinimumSize();
    RecizeChange();
}

void TForm1::placeOnStart()
{
    QList<QRect> screens;
    for (const QScreen *each : QGuiApplication::screens())
        screens.append(each->availableGeometry());
    const QSize minimum = minimumSize() + (frameGeometry().size() - size());
    const std::optional<WindowPlace> remembered = m_commands.userSettings().windowPlace();
    if (remembered && fitsTheScreens(remembered->frame, screens, minimum)) {
        setOuterSize(remembered->frame.size());
        move(remembered->frame.topLeft());
        if (remembered->maximized)
            setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // The stored place suits large screens only.
    const QScreen *onScreen = screen();
    const QRect placed = placeOnScreen(QRect(frameGeometry().topLeft(), startSize()),
        onScreen ? onScreen->availableGeometry() : QRect());
    setOuterSize(placed.size());
    move(placed.topLeft());
}

void TForm1::rememberPlace()
{
    // The frame of the normal state, also of a maximized window.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom());
    const bool maximized = isMaximized();
    const WindowPlace place { maximized ? normalGeometry().marginsAdded(margins) : frame,
        maximized };
    bool written = m_commands.userSettings().setWindowPlace(place);
    if (!m_measuredWidthsKey.isEmpty()) {
        written = m_commands.userSettings().setMeasuredWidths(m_measuredWidthsKey,
                      { m_layoutSizes.sListView2Width, m_layoutSizes.sPageControl1Width,
                          m_layoutSizes.sPageControl1MinimumWidth })
            && written;
    }
    if (!written)
        m_commands.reportUnwrittenSettings();
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    guarded([this] { FormShow(); });
}

void TForm1::FormShow()
{
    // Again now that the window has its frame and its styled controls can
    // be measured: before it is shown the outer size can only be guessed.
    recallLayoutSizes();
    placeOnStart();
    for (const QString &path : requiredFilePaths(programDirectory()))
        FileImportant(path);
    UpdateStringsLanguage();
    // Once the window is on screen: the answer can take seconds, and the
    // window ignores input until it has come.
    QMetaObject::invokeMethod(
        this, [this] { guarded([this] { sendStartupRequest(); }); }, Qt::QueuedConnection);
}

void TForm1::sendStartupRequest()
{
    // Whatever comes back, or fails, is of no interest.
    const QUrl startupRequest
        = ServerSettings::load(programDirectory()).url(u"/lumavane/empty.txt"_s);
    if (startupRequest.isValid())
        m_http.get(startupRequest, StartupRequestTimeoutMs, StartupRequestMaxBytes);

    if (m_quitRequested)
        Q_EMIT quitRequested(1);
}

void TForm1::FileImportant(const QString &Path)
{
    if (QFileInfo(Path).isFile())
        return;
    userInterface().message(
        setTextIntoVarInString(languageString(u"msg9"), u"name"_s, QDir::toNativeSeparators(Path)),
        MessageKind::Error);
    m_quitRequested = true;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    bool mayClose = false;
    guarded([this, &mayClose] { mayClose = m_commands.mayDiscardUnsavedWork(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    Timer1->stop();
    rememberPlace();
    project().document = ProjectDocument();
    event->accept();
    Q_EMIT quitRequested(0);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == m_surface)
        FormClick();
    // The controls stay inside the client area from the moment it changes,
    // as when the window is first shown.
    else if (event->type() == QEvent::Resize && watched == m_surface)
        RecizeChange();
    else if (event->type() == QEvent::MouseButtonDblClick && sTreeView1
        && watched == sTreeView1->viewport())
        guarded([this] { sTreeView1DblClick(); });
    else if (event->type() == QEvent::KeyPress && sTreeView1 && watched == sTreeView1
        && isEnterKey(*static_cast<QKeyEvent *>(event))) {
        // The tree's own part of a double-click too: the scripts node opens or closes.
        if (QTreeWidgetItem *node = sTreeView1->currentItem(); node && node->childCount() > 0)
            node->setExpanded(!node->isExpanded());
        guarded([this] { sTreeView1DblClick(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::guarded(const std::function<void()> &command) { runGuarded(command, &m_showingError); }

void TForm1::RecizeChange()
{
    const QRect frame = frameGeometry();
    m_laidOutSize = frame.size();
    const auto rects
        = computeMainLayoutInside(frame.width(), frame.height(), m_surface->size(), m_layoutSizes)
              .rects();
    // In the order of MainLayout's members; a page not made yet has none.
    SettingsEditor *const s = m_settingsEditor;
    EventScriptEditor *const e = m_eventScriptEditor;
    QWidget *const controls[] = { sTreeView1, s ? s->ValueListEditor1() : nullptr,
        s ? s->sBitBtn1() : nullptr, s ? s->sBitBtn2() : nullptr, e ? e->sBitBtn3() : nullptr,
        e ? e->sBitBtn4() : nullptr, e ? e->sBitBtn5() : nullptr, e ? e->sBitBtn6() : nullptr,
        e ? e->sBitBtn7() : nullptr, e ? e->sBitBtn8() : nullptr, e ? e->sListView1() : nullptr,
        e ? e->sListView2() : nullptr, e ? e->sPageControl1() : nullptr };
    static_assert(std::size(controls) == MainLayout::ControlCount);
    for (std::size_t i = 0; i < rects.size(); ++i)
        place(controls[i], rects[i]);
}

void TForm1::Timer1Timer()
{
    // Only what can have changed since the last tick: at 140 ticks a second
    // the rest would be most of what the idle window costs.
    const Project &current = project();
    const bool modified = current.isModified();
    if (m_titledProjectName != current.ProjectName || m_titledModified != modified) {
        m_titledProjectName = current.ProjectName;
        m_titledModified = modified;
        // The title first: a modified window needs the placeholder in it.
        setWindowTitle(titleFor(current.ProjectName, modified));
        setWindowModified(modified);
    }

    if (m_namedRevision != current.document.revision()) {
        m_namedRevision = current.document.revision();
        codeViewSourceChanged();
        const QString classFile = mainClassFileName();
        if (m_classNode->text(0) != classFile)
            m_classNode->setText(0, classFile);
    }

    if (m_eventScriptEditor)
        m_eventScriptEditor->updateEventButtons();

    if (frameGeometry().size() != m_laidOutSize)
        RecizeChange();
}

QString TForm1::mainClassFileName()
{
    return getClassFromNamespace(project().document.setting(u"main"_s)) + u".php"_s;
}

void TForm1::sTreeView1DblClick()
{
    const QList<QTreeWidgetItem *> selected = sTreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    const QString S = selected.constFirst()->text(0);
    if (S == languageString(u"rsrs1")) {
        if (Window() == EditorMode::None)
            OpenPluginSettings();
        return;
    }
    if (S == mainClassFileName() && Window() == EditorMode::None)
        OpenPhpScript();
}

void TForm1::sTreeView1Expanded(QTreeWidgetItem *node) { node->setIcon(0, ImageList1(4)); }

void TForm1::sTreeView1Collapsed(QTreeWidgetItem *node) { node->setIcon(0, ImageList1(3)); }

void TForm1::FormClick()
{
    sTreeView1->clearSelection();
    sTreeView1->setCurrentItem(nullptr);
}

void TForm1::OpenFormOnCenter(QDialog *Form, const QString &title1, bool Mode)
{
    Form->setWindowTitle(title1);
    // A window shown for the first time takes its size on show; take it now
    // so that the centring uses the size it will have.
    if (!Form->testAttribute(Qt::WA_Resized))
        Form->adjustSize();
    // A hidden window lays itself out again only when shown: captions of
    // another language since its last showing change its size only then.
    if (QLayout *layout = Form->layout())
        layout->activate();
    const QRect main = frameGeometry();
    QSize form = Form->frameGeometry().size();
    // Before its first showing a window has no frame yet: it will get one
    // like the main window's.
    if (Form->frameGeometry() == Form->geometry()
        && !Form->windowFlags().testFlag(Qt::FramelessWindowHint))
        form += main.size() - geometry().size();
    Form->move(main.left() + main.width() / 2 - form.width() / 2,
        main.top() + main.height() / 2 - form.height() / 2);
    if (Mode) {
        Form->exec();
    } else {
        Form->show();
        Form->raise();
        Form->activateWindow();
    }
}

void TForm1::UpdateStringsLanguage()
{
    // Pages and windows not made yet take the captions when they are made.
    if (m_settingsEditor)
        m_settingsEditor->UpdateStringsLanguage();
    if (m_eventScriptEditor)
        m_eventScriptEditor->UpdateStringsLanguage();
    if (Form3)
        Form3->applyButtonLanguage();
    if (Form2)
        Form2->applyLanguage();
    if (Form3) {
        Form3->applyRadioButtonLanguage();
        Form3->applyTitleLanguage();
    }
    applyMenuCaptions(&languageString);
    applyUndoCaptions();
    m_settingsNode->setText(0, languageString(u"rsrs1"));
    m_scriptsNode->setText(0, u".php "_s + languageString(u"rsrs2"));
    // The tree's width is fixed, and some languages' captions do not fit.
    for (QTreeWidgetItem *node : { m_settingsNode, m_scriptsNode })
        node->setToolTip(0, node->text(0));
    if (Form4)
        Form4->applyLanguage();
    if (m_codeView)
        m_codeView->applyLanguage();
    if (m_effectIds)
        m_effectIds->applyLanguage();
    // Telling the language compares the strings with every translation: once
    // for both.
    const std::optional<Language> inForce = interfaceLanguage();
    // Qt's own texts in the same language, where the system has them.
    m_qtTranslations.apply(inForce);
    markLanguageInForce(inForce);

    if (project().GlobalPluginDirectory.isEmpty())
        project().ProjectName = languageString(u"othr1");
}

void TForm1::SetLanguage(const QString &Link)
{
    runLanguageSwitch([this, &Link]() -> LanguageSwitchResult {
        const QUrl link(Link);
        // Only what a server setting can name is fetched: no credentials, no
        // query, no other scheme.
        if (!isPlainHttpUrl(link))
            return { LanguageSwitchResult::Outcome::Failed, notPlainHttpMessage(link) };
        return switchLanguage(programDirectory(), link, m_http, m_languageDownloadTimeoutMs);
    });
}

void TForm1::SetLanguage(Language language)
{
    runLanguageSwitch([this, language] {
        const QString directory = programDirectory();
        return switchLanguage(directory, language, ServerSettings::load(directory).address(),
            m_http, m_languageDownloadTimeoutMs);
    });
}

void TForm1::runLanguageSwitch(const std::function<LanguageSwitchResult()> &languageSwitch)
{
    // A refused or failed switch takes back the mark that the click moved.
    auto remark = qScopeGuard([this] { markLanguageInForce(interfaceLanguage()); });
    if (Window() != EditorMode::None) {
        userInterface().message(languageString(u"msg7"));
        return;
    }
    LanguageSwitchResult result;
    {
        BusyScope busy;
        result = languageSwitch();
    }
    switch (result.outcome) {
    case LanguageSwitchResult::Outcome::Switched:
        // Marks the language in force itself.
        UpdateStringsLanguage();
        remark.dismiss();
        // A file of the user's own may hold longer captions.
        measureLayoutSizes(eventPageWidthsKey(m_surface));
        break;
    case LanguageSwitchResult::Outcome::DownloadFailed:
        userInterface().message(languageString(u"msg8"), MessageKind::Error);
        break;
    case LanguageSwitchResult::Outcome::Failed:
        userInterface().error(result.error);
        break;
    }
}

void TForm1::NewPlugin() { m_commands.NewPlugin(); }

bool TForm1::OpenPlugin(const QString &path) { return m_commands.OpenPlugin(path); }

void TForm1::SaveDialogOpenEx() { m_commands.saveAs(); }

EditorMode TForm1::Window() const
{
    if (m_settingsEditor && m_settingsEditor->isOpen())
        return EditorMode::Settings;
    if (m_eventScriptEditor && m_eventScriptEditor->isOpen())
        return EditorMode::EventScript;
    return EditorMode::None;
}

void TForm1::OpenPluginSettings() { settingsEditor().OpenPluginSettings(); }

// A page never made was never open: there is nothing to hide or keep.
void TForm1::ClosePluginSettings(bool save)
{
    if (m_settingsEditor)
        m_settingsEditor->ClosePluginSettings(save);
}

void TForm1::OpenPhpScript() { eventScriptEditor().OpenPhpScript(); }

void TForm1::ClosePhpScript(bool save)
{
    if (m_eventScriptEditor)
        m_eventScriptEditor->ClosePhpScript(save);
}

void TForm1::N2Click() { m_commands.newProject(); }

void TForm1::N3Click() { m_commands.open(); }

void TForm1::N4Click() { m_commands.save(); }

void TForm1::N5Click() { SaveDialogOpenEx(); }

void TForm1::N6Click() { m_commands.compile(); }

void TForm1::N9Click() { OpenFormOnCenter(&textFormatWindow(), languageString(u"ttl1"), false); }

void TForm1::I1Click() { OpenFormOnCenter(&effectIdsWindow(), languageString(u"ttl6"), false); }

void TForm1::N13Click() { OpenFormOnCenter(&codeView(), languageString(u"ttl5"), false); }

// Only the open page has steps; a page never made was never open.
void TForm1::Undo1Click()
{
    if (Window() == EditorMode::Settings && m_settingsEditor)
        m_settingsEditor->undo();
    else if (Window() == EditorMode::EventScript && m_eventScriptEditor)
        m_eventScriptEditor->undo();
}

void TForm1::Redo1Click()
{
    if (Window() == EditorMode::Settings && m_settingsEditor)
        m_settingsEditor->redo();
    else if (Window() == EditorMode::EventScript && m_eventScriptEditor)
        m_eventScriptEditor->redo();
}

void TForm1::E1Click() { SetLanguage(Language::English); }

void TForm1::N10Click() { SetLanguage(Language::Russian); }

void TForm1::N11Click() { SetLanguage(Language::Ukrainian); }

void TForm1::N12Click() { SetLanguage(Language::Chinese); }

void TForm1::Lietuvi1Click() { SetLanguage(Language::Lithuanian); }

} // namespace Lumavane
