#pragma once

#include "app/dialogplaces.h"
#include "gui/editormode.h"
#include "i18n/download/httpclient.h"
#include "i18n/download/languageswitch.h"
#include "i18n/qttranslations.h"
#include "project/project.h"

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QDialog;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QUndoGroup;

namespace Lumavane {

class ActionListView;
class EventScriptEditor;
class PaletteImage;
class SettingsEditor;
class TForm2;
class TForm3;
class TForm4;

// The main window's outer size at start.
inline constexpr QSize MainWindowStartSize(689, 475);
// How often the main window's timer refreshes it.
inline constexpr int TimerIntervalMs = 7;

// The main window: the navigation tree, the settings page and the event
// script page (groups of controls shown by the editor mode), the main menu
// and the 7 ms timer that keeps title, class node, buttons and layout current.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // Runs FormCreate; arguments are the command-line arguments after the
    // program's name, joined by blanks into the project path to open.
    explicit TForm1(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TForm1() override;

    // The editor page that is open.
    EditorMode Window = EditorMode::None;

    Project &project() { return m_project; }
    // The editor pages and the small windows are made when first needed
    // (most starts need none of them), with the captions then in force.
    SettingsEditor &settingsEditor();
    EventScriptEditor &eventScriptEditor();
    TForm2 &eventChooser(); // Form2
    TForm3 &textFormatWindow(); // Form3
    TForm4 &actionTextDialog(); // Form4
    // True once a required file was found missing; the program quits when
    // start-up has run.
    bool isQuitRequested() const { return m_quitRequested; }

    // Controls, named as the form names them; those of a page are null
    // until the page is made.
    QTreeWidget *sTreeView1 = nullptr; // navigation tree
    QTableWidget *ValueListEditor1 = nullptr; // settings grid
    QPushButton *sBitBtn1 = nullptr; // settings OK
    QPushButton *sBitBtn2 = nullptr; // settings Cancel
    QPushButton *sBitBtn3 = nullptr; // event script OK
    QPushButton *sBitBtn4 = nullptr; // event script Cancel
    QPushButton *sBitBtn5 = nullptr; // New event
    QPushButton *sBitBtn6 = nullptr; // Delete event
    QPushButton *sBitBtn7 = nullptr; // Edit event
    QPushButton *sBitBtn8 = nullptr; // Duplicate event
    ActionListView *sListView1 = nullptr; // actions of the selected event
    QTreeWidget *sListView2 = nullptr; // events
    QTabWidget *sPageControl1 = nullptr; // action palette
    QWidget *sTabSheet1 = nullptr; // palette page: messages
    QWidget *Players = nullptr; // palette page: players
    PaletteImage *sImage1 = nullptr; // palette item: message action
    QMenuBar *MainMenu1 = nullptr;
    QMenu *N1 = nullptr; // File
    QMenu *Edit1 = nullptr; // Edit: undo and redo of the open page
    QMenu *N7 = nullptr; // Metadata
    QMenu *N8 = nullptr; // Language
    QAction *N2 = nullptr; // File > New
    QAction *N3 = nullptr; // File > Open
    QAction *N4 = nullptr; // File > Save
    QAction *N5 = nullptr; // File > Save as
    QAction *N6 = nullptr; // File > Compile
    QAction *Undo1 = nullptr; // Edit > Undo, with the step's name
    QAction *Redo1 = nullptr; // Edit > Redo, with the step's name
    QAction *N9 = nullptr; // Metadata > Text format
    QAction *I1 = nullptr; // Metadata > MCPE effect IDs, does nothing
    QAction *E1 = nullptr; // Language > English
    QAction *N10 = nullptr; // Language > Russian
    QAction *N11 = nullptr; // Language > Ukrainian
    QAction *N12 = nullptr; // Language > Chinese
    QAction *Lietuvi1 = nullptr; // Language > Lithuanian
    QTimer *Timer1 = nullptr; // refreshes title, class node, buttons, layout

    // Layout and navigation.
    void RecizeChange();
    void Timer1Timer();
    void sTreeView1DblClick();
    void sTreeView1Expanded(QTreeWidgetItem *node);
    void sTreeView1Collapsed(QTreeWidgetItem *node);
    void FormClick();
    // Titles Form and centres it over this window (outer sizes); Mode true
    // shows it modally and returns when it closes.
    void OpenFormOnCenter(QDialog *Form, const QString &title1, bool Mode);
    // getClassFromNamespace of the main setting + ".php".
    QString mainClassFileName();

    // Start-up.
    void FileImportant(const QString &Path);
    void UpdateStringsLanguage();
    // Link is the full plain-HTTP address of a language file
    // ("http://host/lumavane/languages/English.ini"). Refused while an editor
    // page is open.
    void SetLanguage(const QString &Link);
    // The language menu's switch: from the server that Server.ini names, else
    // the built-in copy. Refused while an editor page is open.
    void SetLanguage(Language language);
    // How long a language download may take; reaching it is a failed download.
    void setLanguageDownloadTimeout(int ms) { m_languageDownloadTimeoutMs = ms; }

    // The project.
    void NewPlugin();
    // True when the file became the project.
    bool OpenPlugin(const QString &path);
    void SaveDialogOpenEx();

    // Editor pages.
    void OpenPluginSettings();
    void ClosePluginSettings(bool save);
    void OpenPhpScript();
    void ClosePhpScript(bool save);

    // Menu commands.
    void N2Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void N6Click();
    void N9Click();
    void Undo1Click();
    void Redo1Click();
    void E1Click();
    void N10Click();
    void N11Click();
    void N12Click();
    void Lietuvi1Click();

Q_SIGNALS:
    // Start-up found a required file missing, or the window was closed: the
    // program has to end once the event loop runs again.
    void quitRequested(int exitCode);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const QStringList &arguments);
    void FormShow();
    // The end of start-up, right after the window is shown.
    void sendStartupRequest();
    void createControls();
    void createMenu();
    void createEditMenu();
    // The captions of Undo and Redo from the steps they would take.
    void applyUndoCaptions();
    void loadSkin();
    void setOuterSize(QSize outer);
    // The steps of SetLanguage around the switch itself.
    void runLanguageSwitch(const std::function<LanguageSwitchResult()> &languageSwitch);
    // The Save as dialog with the extension rule and, for an existing file
    // other than the project's own, the question whether to replace it;
    // empty when nothing is to be saved.
    QString askSaveAsPath();
    // Unsaved work: a modified document or an open page with edits not yet
    // confirmed by its OK.
    bool hasUnsavedWork();
    bool settingsPageEdited();
    bool eventPageEdited();
    // Before unsaved work would be lost: asks Save / Don't save / Cancel.
    // True when the command may go on: nothing unsaved, saved, or not to be.
    bool mayDiscardUnsavedWork();
    // Save as the menu does, the open page's edits first; false when
    // anything stopped it.
    bool saveUnsavedWork();
    // Runs a command; whatever it did not handle itself is shown as an error.
    void guarded(const std::function<void()> &command);

    // The file name Save as suggests: the project's, or its name for a new one.
    QString projectFileName() const;

    Project m_project;
    HttpClient m_http; // IdHTTP1: start-up request, language downloads
    DialogPlaces m_dialogPlaces;
    QtTranslations m_qtTranslations;
    SettingsEditor *m_settingsEditor = nullptr;
    EventScriptEditor *m_eventScriptEditor = nullptr;
    QWidget *m_surface = nullptr;
    QTreeWidgetItem *m_settingsNode = nullptr;
    QTreeWidgetItem *m_scriptsNode = nullptr;
    QTreeWidgetItem *m_classNode = nullptr;
    QUndoGroup *m_undoGroup = nullptr; // the pages' stacks; the open page's is active
    // What the timer last showed, so that a tick redoes only what changed.
    std::optional<QString> m_titledProjectName;
    std::optional<quint64> m_namedRevision; // of the document, for the class node
    QSize m_laidOutSize; // outer size the controls were last placed for
    bool m_shown = false;
    bool m_quitRequested = false;
    bool m_showingError = false;
    int m_languageDownloadTimeoutMs = LanguageDownloadTimeoutMs;
};

// The four windows of the program; the main window makes the other three,
// as its children, when they are first needed (null until then).
extern TForm1 *Form1;
extern TForm2 *Form2;
extern TForm3 *Form3;
extern TForm4 *Form4;

} // namespace Lumavane
