#pragma once

#include "app/mainlayout.h"
#include "app/ui/filecommands.h"
#include "gui/editormode.h"
#include "i18n/download/httpclient.h"
#include "i18n/download/languageswitch.h"
#include "i18n/languages.h"
#include "i18n/qttranslations.h"
#include "project/project.h"

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QMenuBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QUndoGroup;

namespace Lumavane {

class ActionListView;
class CodeViewWindow;
class EffectIdsWindow;
class EventScriptEditor;
class SettingsEditor;
class TForm2;
class TForm3;
class TForm4;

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

    // The editor page that is open, as the pages say.
    EditorMode Window() const;

    Project &project() { return m_commands.project(); }
    // The editor pages and the small windows are made when first needed
    // (most starts need none of them), with the captions then in force. The
    // pages hold their controls.
    SettingsEditor &settingsEditor();
    EventScriptEditor &eventScriptEditor();
    TForm2 &eventChooser(); // Form2
    TForm3 &textFormatWindow(); // Form3
    TForm4 &actionTextDialog(); // Form4
    CodeViewWindow &codeView(); // the plugin view
    EffectIdsWindow &effectIdsWindow();
    // True once a required file was found missing; the program quits when
    // start-up has run.
    bool isQuitRequested() const { return m_quitRequested; }
    // The sizes the layout works with: the widths the captions of every
    // language need, measured when the window is first shown and after a
    // language switch.
    const MainLayoutSizes &layoutSizes() const { return m_layoutSizes; }
    // The outer size without a remembered place.
    QSize startSize() const { return startMainWindowSize(m_layoutSizes); }

    // Controls, named as the form names them.
    QTreeWidget *sTreeView1 = nullptr; // navigation tree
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
    QAction *I1 = nullptr; // Metadata > MCPE effect IDs
    QAction *N13 = nullptr; // Metadata > Plugin view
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

    // The project; FileCommands does the work of these and the File menu.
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
    void I1Click();
    void N13Click();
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
    // The captions of the menu bar, File and Metadata, with their access keys,
    // from caption of each language key.
    void applyMenuCaptions(QString (*caption)(QStringView key));
    // The Language menu's items, in the order of Languages.
    std::array<QAction *, Languages.size()> languageItems() const;
    // Checks the item of the language in force (interfaceLanguage()), none
    // for a file of no translation.
    void markLanguageInForce(std::optional<Language> inForce);
    void loadSkin();
    void setOuterSize(QSize outer);
    void updateMinimumSize();
    // What the captions need, and the minimum size that follows; key is
    // eventPageWidthsKey() of what they are measured from.
    void measureLayoutSizes(const QString &key);
    // At the first show: the widths remembered for what they would be
    // measured from, checked by measuring once the window is up; else
    // measured now.
    void recallLayoutSizes();
    void applyLayoutSizes(int eventList, int palette, int paletteMinimum);
    // The remembered place where it fits the screens, else the start size
    // moved onto the screen.
    void placeOnStart();
    // Into the user's settings as the window closes.
    void rememberPlace();
    // The steps of SetLanguage around the switch itself.
    void runLanguageSwitch(const std::function<LanguageSwitchResult()> &languageSwitch);
    // Runs a command; whatever it did not handle itself is shown as an error.
    void guarded(const std::function<void()> &command);

    // The plugin view follows what the project and the open page hold.
    void codeViewSourceChanged();
    // The event script editor's selection, marked in the plugin view.
    void showEventSelection();

    FileCommands m_commands; // the project and the File menu
    HttpClient m_http; // IdHTTP1: start-up request, language downloads
    QtTranslations m_qtTranslations;
    SettingsEditor *m_settingsEditor = nullptr;
    EventScriptEditor *m_eventScriptEditor = nullptr;
    CodeViewWindow *m_codeView = nullptr;
    EffectIdsWindow *m_effectIds = nullptr;
    QWidget *m_surface = nullptr;
    QTreeWidgetItem *m_settingsNode = nullptr;
    QTreeWidgetItem *m_scriptsNode = nullptr;
    QTreeWidgetItem *m_classNode = nullptr;
    QUndoGroup *m_undoGroup = nullptr; // the pages' stacks; the open page's is active
    // What the timer last showed, so that a tick redoes only what changed.
    std::optional<QString> m_titledProjectName;
    std::optional<bool> m_titledModified;
    std::optional<quint64> m_namedRevision; // of the document, for the class node
    QSize m_laidOutSize; // outer size the controls were last placed for
    MainLayoutSizes m_layoutSizes;
    // What m_layoutSizes' widths were last measured from (eventPageWidthsKey);
    // empty while they are only recalled.
    QString m_measuredWidthsKey;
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
