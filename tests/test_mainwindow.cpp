#include "app/ui/mainwindow.h"

#include "app/mainlayout.h"
#include "app/screenplacement.h"
#include "app/usersettings.h"

#include "closedport.h"
#include "effects/ui/effectidswindow.h"
#include "eventeditorfixture.h"
#include "events/ui/actionlistview.h"
#include "events/ui/actiontextdialog.h"
#include "events/ui/eventchooser.h"
#include "events/ui/eventpagewidths.h"
#include "events/ui/eventscripteditor.h"
#include "events/ui/paletteimage.h"
#include "events/ui/servereventdialog.h"
#include "filesystemlimits.h"
#include "gui/windowtitle.h"
#include "i18n/download/languageswitch.h"
#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "i18n/qttranslations.h"
#include "phprun.h"
#include "programfolder.h"
#include "readonlyfolder.h"
#include "scriptedui.h"
#include "settings/ui/settingseditor.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

Q_DECLARE_METATYPE(Lumavane::SaveAnswer)

namespace {

const QString NewProjectTitle = u"Lumavane [Новый плагин] {TEST EDITION}"_s;
const QString messageArgs = QChar(0x2063) + u":[hi]"_s + QChar(0x2063);

QTreeWidgetItem *settingsNode(TForm1 &form) { return form.sTreeView1->topLevelItem(0); }

QTreeWidgetItem *classNode(TForm1 &form) { return form.sTreeView1->topLevelItem(1)->child(0); }

bool shown(TForm1 &form, const char *name)
{
    QWidget *widget = form.findChild<QWidget *>(QString::fromLatin1(name));
    return widget && !widget->isHidden() && widget->isEnabled();
}

// An HTTP server on 127.0.0.1 that records the request lines it receives.
class RecordingServer : public QObject
{
public:
    RecordingServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_buffer += socket->readAll();
                    if (!m_buffer.contains("\r\n\r\n"))
                        return;
                    requests.append(QString::fromLatin1(m_buffer.left(m_buffer.indexOf("\r\n"))));
                    m_buffer.clear();
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                    socket->disconnectFromHost();
                });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

    QStringList requests;

private:
    QTcpServer m_server;
    QByteArray m_buffer;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramFolder> m_dir;
    ScriptedUserInterface m_ui;

    QString path(const QString &relative) const { return m_dir->filePath(relative); }

    // Runs FormCreate and FormShow as the program does.
    std::unique_ptr<TForm1> start(const QStringList &arguments = {})
    {
        auto form = std::make_unique<TForm1>(arguments);
        form->show();
        return form;
    }
    void doubleClick(TForm1 &form, QTreeWidgetItem *node)
    {
        const QRect rect = form.sTreeView1->visualItemRect(node);
        // A user's double-click starts with a click that selects the node.
        QTest::mouseClick(form.sTreeView1->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(form.sTreeView1->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // A project file saved by the program, with its name setting changed.
    QString saveProject(const QString &relative, const QString &name)
    {
        Project project;
        project.NewPlugin();
        project.document.setSetting(u"name"_s, name);
        RecordingMessageSink sink;
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        if (!project.saveAs(path(relative), sink))
            return QString();
        return path(relative);
    }

    // A bound project file with the name Start and one event with one action.
    QString saveProjectWithEvent(const QString &relative)
    {
        Project project;
        project.NewPlugin();
        project.document.setSetting(u"name"_s, u"Start"_s);
        project.document.writeEvents({ { u"ev_1"_s, { { 1, messageArgs } } } });
        RecordingMessageSink sink;
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        return project.saveAs(path(relative), sink) ? path(relative) : QString();
    }
    // Types text into a value cell of the settings grid, leaving its editor open.
    void typeIntoCell(TForm1 &form, int row, const QString &text)
    {
        QTableWidget *grid = form.settingsEditor().ValueListEditor1();
        // An editor closed before is deleted only now, so that it is not found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid->setCurrentCell(row, 1);
        grid->editItem(grid->item(row, 1));
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }
    // Deletes the selected event of the open event page with its button.
    void deleteSelectedEvent(TForm1 &form)
    {
        QTRY_VERIFY(form.eventScriptEditor().sBitBtn6()->isEnabled());
        QTest::mouseClick(form.eventScriptEditor().sBitBtn6(), Qt::LeftButton);
    }

    // The real PHP runtime and its settings, as the program folder has them.
    void useRealPhp()
    {
        QVERIFY(QFile::remove(path(u"bin/php/php"_s)));
        QVERIFY(QFile::link(QStringLiteral(LUMAVANE_PHP), path(u"bin/php/php"_s)));
        QVERIFY(QFile::remove(path(u"bin/php/php.ini"_s)));
        QVERIFY(QFile::copy(
            QStringLiteral(LUMAVANE_DIST_DIR "/bin/php/php.ini"), path(u"bin/php/php.ini"_s)));
    }
    // On the open event page: the selected event's only action gets the text
    // through the action text dialog, as a double-click on it opens it.
    void retypeTheAction(TForm1 &form, const QString &text)
    {
        EventScriptEditor &editor = form.eventScriptEditor();
        QTreeWidget *actions = editor.sListView1();
        QCOMPARE(actions->topLevelItemCount(), 1);
        actions->setCurrentItem(actions->topLevelItem(0));
        TForm4 &dialog = form.actionTextDialog();
        bool answered = false;
        QTimer poll;
        poll.setInterval(1);
        connect(&poll, &QTimer::timeout, &dialog, [&] {
            if (!dialog.isVisible())
                return;
            poll.stop();
            dialog.sEdit1()->setText(text);
            // The dialog's own timer enables OK for the text.
            QTRY_VERIFY(dialog.sBitBtn2()->isEnabled());
            QTest::mouseClick(dialog.sBitBtn2(), Qt::LeftButton);
            answered = !dialog.isVisible();
            if (!answered)
                dialog.reject();
        });
        poll.start();
        editor.sListView1DblClick();
        QVERIFY(answered);
        QVERIFY(actions->topLevelItem(0)->text(0).contains(text));
    }
    // The page's edits as the user leaves them; in the document afterwards
    // the work is found by what the file then holds.
    void editThePage(TForm1 &form, const QString &page)
    {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        if (page == u"settings typed"_s) {
            doubleClick(form, settingsNode(form));
            typeIntoCell(form, 0, u"Typed"_s);
            // Its editor still open, with the keyboard.
            QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        } else {
            QTRY_COMPARE(classNode(form)->text(0), u"Main.php"_s);
            doubleClick(form, classNode(form));
            retypeTheAction(form, u"changed"_s);
            form.eventScriptEditor().sListView1()->setFocus();
        }
    }
    // A File menu command by its keys, where the focus is in the active window.
    void press(TForm1 &form, QAction *command)
    {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The offscreen platform leaves a dialog that closed the active window.
        QApplication::setActiveWindow(&form);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == &form);
        QTest::keySequence(focus, command->shortcut());
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<ProgramFolder>(m_ui);
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void firstStartWritesTheLanguageFileAndShowsTheNewProject()
    {
        QVERIFY(!QFile::exists(path(u"Language.ini"_s)));
        auto form = start();
        QVERIFY(QFile::exists(path(u"Language.ini"_s)));
        QVERIFY(readFile(path(u"Language.ini"_s)).startsWith("\xEF\xBB\xBF"));
        QTRY_COMPARE(form->windowTitle(), NewProjectTitle);
        // The start size, as much of it as the tests' small screen shows.
        QCOMPARE(form->frameGeometry().size(),
            form->startSize().boundedTo(form->screen()->availableGeometry().size()));
        QCOMPARE(form->Window(), EditorMode::None);
        QCOMPARE(form->objectName(), u"Form1"_s);
        QCOMPARE(Form1, form.get());
        QVERIFY(!form->isQuitRequested());
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        // The pages are made when first needed, hidden until opened.
        QCOMPARE(form->findChild<QWidget *>(u"ValueListEditor1"_s), nullptr);
        QCOMPARE(form->findChild<QWidget *>(u"sListView2"_s), nullptr);
        form->settingsEditor();
        form->eventScriptEditor();
        for (const char *name :
            { "ValueListEditor1", "sBitBtn1", "sBitBtn2", "sBitBtn3", "sBitBtn4", "sBitBtn5",
                "sBitBtn6", "sBitBtn7", "sBitBtn8", "sListView1", "sListView2", "sPageControl1" })
            QVERIFY2(!shown(*form, name), name);
    }

    void missingRequiredFileAsksToQuit_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("php.ini") << QStringList { u"bin/php/php.ini"_s }
                                 << QStringList { u"bin/php/php.ini"_s };
        QTest::newRow("php runtime")
            << QStringList { u"bin/php/php"_s } << QStringList { u"bin/php/php"_s };
        QTest::newRow("skin and php.ini, in table order") << QStringList { u"bin/php/php.ini"_s,
            u"design.dll"_s } << QStringList { u"design.dll"_s, u"bin/php/php.ini"_s };
    }
    void missingRequiredFileAsksToQuit()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, reported);
        for (const QString &file : removed)
            QVERIFY(QFile::remove(path(file)));

        auto form = std::make_unique<TForm1>();
        QSignalSpy quit(form.get(), &TForm1::quitRequested);
        form->show();

        QStringList expected;
        for (const QString &file : reported)
            expected.append(setTextIntoVarInString(
                languageString(u"msg9"), u"name"_s, QDir::toNativeSeparators(path(file))));
        QCOMPARE(m_ui.messages, expected);
        QCOMPARE(m_ui.messageKinds, QList<MessageKind>(expected.size(), MessageKind::Error));
        QVERIFY(form->isQuitRequested());
        QTRY_COMPARE(quit.size(), 1);
        QCOMPARE(quit.at(0).at(0).toInt(), 1);
        // Start-up ran to its end all the same.
        QCOMPARE(settingsNode(*form)->text(0), languageString(u"rsrs1"));
    }

    void skinIsLoadedWhereItLies()
    {
        const QByteArray skin = "QPushButton#sBitBtn1 { color: rgb(1, 2, 3); }";
        QVERIFY(writeFile(path(u"design.dll"_s), skin));
        auto form = start();
        QCOMPARE(qApp->styleSheet(), QString::fromLatin1(skin));
        QVERIFY(QFile::exists(path(u"design.dll"_s)));
        QVERIFY(!QFile::exists(path(u"design.asz"_s)));
        QCOMPARE(m_ui.messages, QStringList());
    }

    void skinLeftAsAszIsNotLoadedAndReported()
    {
        QVERIFY(writeFile(path(u"design.dll"_s), "QWidget { color: red; }"));
        QVERIFY(QFile::rename(path(u"design.dll"_s), path(u"design.asz"_s)));
        auto form = start();
        QCOMPARE(qApp->styleSheet(), QString());
        QCOMPARE(m_ui.messages,
            QStringList { setTextIntoVarInString(languageString(u"msg9"), u"name"_s,
                QDir::toNativeSeparators(path(u"design.dll"_s))) });
        QVERIFY(form->isQuitRequested());
    }

    void commandLineArgumentsAreJoinedWithBlanks()
    {
        const QString file = saveProject(u"My Plugins/x.lvx"_s, u"Joined"_s);
        QVERIFY(!file.isEmpty());
        auto form = start({ path(u"My"_s), u"Plugins/x.lvx"_s });
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(form->project().GlobalPluginDirectory, file);
        QCOMPARE(form->project().ProjectName, u"x.lvx"_s);
        QCOMPARE(form->project().document.setting(u"name"_s), u"Joined"_s);
        QTRY_COMPARE(form->windowTitle(), u"Lumavane [x.lvx] {TEST EDITION}"_s);
    }

    void titleShowsTheProjectNameLiterally_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("placeholder inside") << u"a[*]b.lvx"_s;
        QTest::newRow("placeholder twice") << u"[*][*].lvx"_s;
        QTest::newRow("placeholder three times") << u"x[*][*][*].lvx"_s;
    }
    void titleShowsTheProjectNameLiterally()
    {
        QFETCH(QString, file);
        const QString project = saveProject(file, u"Bracketed"_s);
        QVERIFY(!project.isEmpty());
        auto form = start({ project });
        QCOMPARE(form->project().ProjectName, file);
        // What the platform shows, not only what the widget was given.
        QTRY_COMPARE(form->windowHandle()->title(), u"Lumavane ["_s + file + u"] {TEST EDITION}"_s);
        // With unsaved work, the modified mark follows the name.
        form->project().document.setSetting(u"name"_s, u"Changed"_s);
        QTRY_COMPARE(
            form->windowHandle()->title(), u"Lumavane ["_s + file + u"*] {TEST EDITION}"_s);
    }

    // Qt's modified mark while the project has changes that are not saved;
    // otherwise the title is the plain one.
    void titleMarksUnsavedWork()
    {
        auto form = start();
        QTRY_COMPARE(form->windowTitle(), NewProjectTitle);
        QVERIFY(!form->isWindowModified());
        QCOMPARE(form->windowHandle()->title(), NewProjectTitle);

        // A change confirmed on the settings page.
        doubleClick(*form, settingsNode(*form));
        typeIntoCell(*form, 0, u"Marked"_s);
        QTest::mouseClick(form->settingsEditor().sBitBtn1(), Qt::LeftButton);
        QCOMPARE(form->project().document.setting(u"name"_s), u"Marked"_s);
        QTRY_VERIFY(form->isWindowModified());
        QCOMPARE(form->windowTitle(), u"Lumavane [Новый плагин[*]] {TEST EDITION}"_s);
        QCOMPARE(form->windowHandle()->title(), u"Lumavane [Новый плагин*] {TEST EDITION}"_s);

        // Saved: the mark goes, and the title is the file's.
        m_ui.fileNames = { path(u"marked.lvx"_s) };
        form->N5Click();
        QTRY_VERIFY(!form->isWindowModified());
        QCOMPARE(form->windowTitle(), u"Lumavane [marked.lvx] {TEST EDITION}"_s);
        QCOMPARE(form->windowHandle()->title(), u"Lumavane [marked.lvx] {TEST EDITION}"_s);

        // New starts without it (and, as New names it, with the extension).
        form->project().document.setSetting(u"name"_s, u"Again"_s);
        QTRY_VERIFY(form->isWindowModified());
        m_ui.saveAnswers = { SaveAnswer::DontSave };
        form->N2Click();
        QTRY_VERIFY(!form->isWindowModified());
        QCOMPARE(form->windowTitle(), u"Lumavane [Новый плагин.lvx] {TEST EDITION}"_s);
    }

    void unopenableCommandLineProjectStartsANewOne_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("refused"); // msg5; otherwise the parser's error
        QTest::newRow("upper-case extension") << u"x.LVX"_s << QByteArray("<plugin/>") << true;
        QTest::newRow("not well-formed")
            << u"bad.lvx"_s << QByteArray("<plugin><settings") << false;
        QTest::newRow("missing") << u"gone.lvx"_s << QByteArray() << false;
    }
    void unopenableCommandLineProjectStartsANewOne()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, refused);
        if (!content.isEmpty())
            QVERIFY(writeFile(path(file), content));
        auto form = start({ path(file) });
        if (refused) {
            QCOMPARE(m_ui.messages, QStringList { languageString(u"msg5") });
            QCOMPARE(m_ui.errors, QStringList());
        } else {
            QCOMPARE(m_ui.messages, QStringList());
            QCOMPARE(m_ui.errors.size(), 1);
        }
        QCOMPARE(form->project().GlobalPluginDirectory, QString());
        QCOMPARE(form->project().document.setting(u"main"_s), u"Plugin\\Main"_s);
        QTRY_COMPARE(form->windowTitle(), NewProjectTitle);
        QTRY_COMPARE(classNode(*form)->text(0), u"Main.php"_s);
    }

    // Enter does what a double-click does: the page of the node opens, the
    // scripts node opens or closes, and the page takes the keys.
    void enterOnATreeNodeOpensIt_data()
    {
        QTest::addColumn<int>("node"); // 0 settings, 1 scripts, 2 class file
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mode");
        QTest::newRow("settings, Return") << 0 << int(Qt::Key_Return) << int(EditorMode::Settings);
        QTest::newRow("class file, keypad Enter")
            << 2 << int(Qt::Key_Enter) << int(EditorMode::EventScript);
        QTest::newRow("scripts") << 1 << int(Qt::Key_Return) << int(EditorMode::None);
    }
    void enterOnATreeNodeOpensIt()
    {
        QFETCH(int, node);
        QFETCH(int, key);
        QFETCH(int, mode);
        auto form = start();
        QTRY_COMPARE(classNode(*form)->text(0), u"Main.php"_s);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTreeWidgetItem *scripts = form->sTreeView1->topLevelItem(1);
        QTreeWidgetItem *target = node == 0 ? settingsNode(*form)
            : node == 1                     ? scripts
                                            : classNode(*form);
        form->sTreeView1->setFocus();
        form->sTreeView1->setCurrentItem(target);
        const bool expanded = scripts->isExpanded();
        QTest::keyClick(form->sTreeView1, Qt::Key(key),
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(int(form->Window()), mode);
        QCOMPARE(scripts->isExpanded(), node == 1 ? !expanded : expanded);
        if (node == 0)
            QCOMPARE(QApplication::focusWidget(), form->settingsEditor().ValueListEditor1());
    }

    void treeOpensAPageOnlyFromModeZero()
    {
        auto form = start();
        QTRY_COMPARE(classNode(*form)->text(0), u"Main.php"_s);

        doubleClick(*form, classNode(*form));
        QCOMPARE(form->Window(), EditorMode::EventScript);
        QVERIFY(shown(*form, "sListView2"));
        doubleClick(*form, settingsNode(*form));
        QCOMPARE(form->Window(), EditorMode::EventScript);
        QVERIFY(!shown(*form, "ValueListEditor1"));

        form->ClosePhpScript(false);
        doubleClick(*form, settingsNode(*form));
        QCOMPARE(form->Window(), EditorMode::Settings);
        QVERIFY(shown(*form, "ValueListEditor1"));
        doubleClick(*form, classNode(*form));
        QCOMPARE(form->Window(), EditorMode::Settings);
        QVERIFY(!shown(*form, "sListView2"));

        form->ClosePluginSettings(false);
        doubleClick(*form, form->sTreeView1->topLevelItem(1));
        QCOMPARE(form->Window(), EditorMode::None);

        // Nothing selected: nothing opens.
        form->sTreeView1->clearSelection();
        form->sTreeView1DblClick();
        QCOMPARE(form->Window(), EditorMode::None);
    }

    void settingsNodeOpensInAnyLanguage()
    {
        IniFile ini;
        QVERIFY(ini.open(path(u"Language.ini"_s)));
        const QList<std::pair<QString, QString>> strings = {
            { u"btn1"_s, u"OK!"_s },
            { u"btn13"_s, u"Copy"_s },
            { u"menu1"_s, u"File"_s },
            { u"menu9"_s, u"About"_s },
            { u"rsrs1"_s, u"Settings"_s },
            { u"rsrs2"_s, u"scripts"_s },
            { u"pgs2"_s, u"Players"_s },
            { u"fnct1"_s, u"Message"_s },
            { u"cnfg1"_s, u"Name"_s },
            { u"othr1"_s, u"New one"_s },
        };
        for (const auto &[key, value] : strings)
            ini.writeString(sectionOf(key), key, value);
        QVERIFY(ini.UpdateFile());

        auto form = start();
        // The pages take the captions in force when they are made.
        form->settingsEditor();
        form->eventScriptEditor();
        QCOMPARE(form->settingsEditor().sBitBtn1()->text(), u"OK!"_s);
        QCOMPARE(form->eventScriptEditor().sBitBtn3()->text(), u"OK!"_s);
        QCOMPARE(form->eventScriptEditor().sBitBtn8()->text(), u"Copy"_s);
        QCOMPARE(form->N1->title(), u"&File"_s);
        QCOMPARE(form->I1->text(), u"&About"_s);
        QCOMPARE(form->N8->title(), u"&Language"_s);
        QCOMPARE(form->E1->text(), u"&English"_s);
        QCOMPARE(settingsNode(*form)->text(0), u"Settings"_s);
        QCOMPARE(form->sTreeView1->topLevelItem(1)->text(0), u".php scripts"_s);
        QCOMPARE(form->eventScriptEditor().sPageControl1()->tabText(
                     form->eventScriptEditor().sPageControl1()->indexOf(
                         form->eventScriptEditor().Players())),
            u"Players"_s);
        QCOMPARE(form->eventScriptEditor().sImage1()->toolTip(), u"Message"_s);
        QCOMPARE(form->settingsEditor().ValueListEditor1()->item(0, 0)->text(), u"Name"_s);
        QCOMPARE(form->settingsEditor().ValueListEditor1()->item(3, 0)->text(), u"API"_s);
        QTRY_COMPARE(form->windowTitle(), u"Lumavane [New one] {TEST EDITION}"_s);

        doubleClick(*form, settingsNode(*form));
        QCOMPARE(form->Window(), EditorMode::Settings);
        QCOMPARE(form->settingsEditor().value(u"name"), u"Plugin"_s);
    }

    void classNodeFollowsTheMainSetting_data()
    {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("node");
        QTest::newRow("namespaced") << u"Foo\\Bar"_s << u"Bar.php"_s;
        QTest::newRow("no backslash") << u"Main"_s << u"Main.php"_s;
        QTest::newRow("empty") << QString() << u".php"_s;
    }
    void classNodeFollowsTheMainSetting()
    {
        QFETCH(QString, main);
        QFETCH(QString, node);
        auto form = start();
        form->project().document.setSetting(u"main"_s, main);
        QTRY_COMPARE(classNode(*form)->text(0), node);
        // The node opens the event script editor under its new name.
        doubleClick(*form, classNode(*form));
        QCOMPARE(form->Window(), EditorMode::EventScript);
    }

    void classNodeFollowsAnotherDocument()
    {
        Project other;
        other.NewPlugin();
        other.document.setSetting(u"main"_s, u"Other\\Opened"_s);
        RecordingMessageSink sink;
        QVERIFY(other.saveAs(path(u"other.lvx"_s), sink));

        auto form = start();
        QTRY_COMPARE(classNode(*form)->text(0), u"Main.php"_s);
        m_ui.fileNames = { path(u"other.lvx"_s) };
        form->N3Click();
        QTRY_COMPARE(classNode(*form)->text(0), u"Opened.php"_s);
        form->N2Click();
        QTRY_COMPARE(classNode(*form)->text(0), u"Main.php"_s);
    }

    void settingsOkRenamesTheClassNode()
    {
        auto form = start();
        doubleClick(*form, settingsNode(*form));
        QVERIFY(form->settingsEditor().setValue(u"main", u"Foo\\Bar"_s));
        QTest::mouseClick(form->settingsEditor().sBitBtn1(), Qt::LeftButton);
        QCOMPARE(form->Window(), EditorMode::None);
        QTRY_COMPARE(classNode(*form)->text(0), u"Bar.php"_s);
    }

    void timerKeepsTheEventButtonsInStepWithTheSelection()
    {
        auto form = start();
        form->OpenPhpScript();
        QCOMPARE(form->Window(), EditorMode::EventScript);
        const QList<QPushButton *> buttons = { form->eventScriptEditor().sBitBtn6(),
            form->eventScriptEditor().sBitBtn7(), form->eventScriptEditor().sBitBtn8() };
        const auto enabled = [&] {
            return std::all_of(buttons.cbegin(), buttons.cend(),
                [](const QPushButton *button) { return button->isEnabled(); });
        };
        const auto disabled = [&] {
            return std::none_of(buttons.cbegin(), buttons.cend(),
                [](const QPushButton *button) { return button->isEnabled(); });
        };
        QVERIFY(disabled());

        // Only the timer follows the selection.
        EventScriptEditor &editor = form->eventScriptEditor();
        editor.selectEvent(editor.appendEvent(languageString(u"evnt1")));
        QTRY_VERIFY(enabled());
        form->eventScriptEditor().sListView2()->clearSelection();
        QTRY_VERIFY(disabled());
    }

    void aCommandThatFailsIsReportedWhereItStarted()
    {
        auto form = start();
        m_ui.failWith = u"The dialog broke."_s;
        form->N3->trigger(); // File > Open asks for a file first
        QCOMPARE(m_ui.errors, QStringList { m_ui.failWith });
        QCOMPARE(form->project().GlobalPluginDirectory, QString());

        // The settings page's OK: the check's message about the empty name fails.
        doubleClick(*form, settingsNode(*form));
        QVERIFY(form->settingsEditor().setValue(u"name", QString()));
        QTest::mouseClick(form->settingsEditor().sBitBtn1(), Qt::LeftButton);
        QCOMPARE(m_ui.errors, QStringList(2, m_ui.failWith));
        QCOMPARE(form->Window(), EditorMode::Settings);
        QCOMPARE(form->project().document.setting(u"name"_s), u"Plugin"_s);

        // The window goes on as before.
        m_ui.failWith.clear();
        QTest::mouseClick(form->settingsEditor().sBitBtn2(), Qt::LeftButton);
        QCOMPARE(form->Window(), EditorMode::None);
        QCOMPARE(m_ui.errors.size(), 2);
    }

    void scriptsNodeShowsItsFolderState()
    {
        auto form = start();
        QTreeWidgetItem *scripts = form->sTreeView1->topLevelItem(1);
        scripts->setExpanded(false);
        QCOMPARE(scripts->icon(0).pixmap(16).toImage(),
            QIcon(u":/icons/folder.png"_s).pixmap(16).toImage());
        scripts->setExpanded(true);
        QCOMPARE(scripts->icon(0).pixmap(16).toImage(),
            QIcon(u":/icons/folder-open.png"_s).pixmap(16).toImage());
    }

    void clickOnTheSurfaceClearsTheTreeSelection()
    {
        auto form = start();
        form->sTreeView1->setCurrentItem(settingsNode(*form));
        QCOMPARE(form->sTreeView1->selectedItems().size(), 1);
        QTest::mouseClick(form->centralWidget(), Qt::LeftButton, {}, QPoint(400, 300));
        QVERIFY(form->sTreeView1->selectedItems().isEmpty());
        form->sTreeView1DblClick();
        QCOMPARE(form->Window(), EditorMode::None);
    }

    void widerWindowWidensTheRightSideWithinATick()
    {
        auto form = start();
        form->eventScriptEditor();
        form->OpenPluginSettings();
        const auto placed = [&form] {
            const QRect outer = form->frameGeometry();
            return computeMainLayoutInside(
                outer.width(), outer.height(), form->centralWidget()->size(), form->layoutSizes());
        };
        QTRY_COMPARE(
            form->settingsEditor().ValueListEditor1()->geometry(), placed().ValueListEditor1);
        const QRect grid = form->settingsEditor().ValueListEditor1()->geometry();
        const QRect tree = form->sTreeView1->geometry();
        const QRect ok = form->settingsEditor().sBitBtn1()->geometry();
        const QRect cancel = form->settingsEditor().sBitBtn2()->geometry();
        const QRect palette = form->eventScriptEditor().sPageControl1()->geometry();
        const QRect newEvent = form->eventScriptEditor().sBitBtn5()->geometry();

        form->resize(form->width() + 100, form->height());
        QTRY_COMPARE(form->settingsEditor().ValueListEditor1()->width(), grid.width() + 100);
        QCOMPARE(form->settingsEditor().ValueListEditor1()->geometry(), placed().ValueListEditor1);
        QCOMPARE(form->settingsEditor().sBitBtn1()->geometry(), ok.translated(100, 0));
        QCOMPARE(form->settingsEditor().sBitBtn2()->geometry(), cancel.translated(100, 0));
        QCOMPARE(form->eventScriptEditor().sPageControl1()->geometry(), palette.translated(100, 0));
        QCOMPARE(form->sTreeView1->geometry(), tree);
        // The event list keeps its place; below its comfortable width (the
        // offscreen screen may hold the start size below it) it widens first.
        const QRect widened = form->eventScriptEditor().sBitBtn5()->geometry();
        QCOMPARE(widened.topLeft(), newEvent.topLeft());
        QVERIFY(widened.width() >= newEvent.width());
    }

    // At the start size, in every language: the action list is the widest
    // panel, every event name of every translation is whole in the event
    // list, the palette's tabs read across and fit, and so do its items.
    void layoutShowsTheWorkInEveryLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<bool>("skin"); // the program's own, else none
        for (const Language language : Languages) {
            const QString name = QFileInfo(languageFileName(language)).baseName();
            QTest::newRow(qPrintable(name)) << language << false;
            QTest::newRow(qPrintable(name + u", skinned"_s)) << language << true;
        }
    }
    void layoutShowsTheWorkInEveryLanguage()
    {
        QFETCH(Language, language);
        QFETCH(bool, skin);
        if (skin) {
            QVERIFY(QFile::remove(path(u"design.dll"_s)));
            QVERIFY(QFile::copy(
                QStringLiteral(LUMAVANE_DIST_DIR "/design.dll"), path(u"design.dll"_s)));
        }
        auto form = start();
        QCOMPARE(qApp->styleSheet().isEmpty(), !skin);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->SetLanguage(language);
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(interfaceLanguage(), std::optional<Language>(language));
        const QSize frame = form->frameGeometry().size() - form->size();
        form->resize(form->startSize() - frame);
        QTRY_COMPARE(form->frameGeometry().size(), form->startSize());
        form->OpenPhpScript();
        EventScriptEditor &editor = form->eventScriptEditor();
        QTreeWidget *events = editor.sListView2();
        QTabWidget *palette = editor.sPageControl1();
        QTRY_COMPARE(form->sTreeView1->height(), form->centralWidget()->height());

        for (QWidget *panel : { static_cast<QWidget *>(form->sTreeView1),
                 static_cast<QWidget *>(events), static_cast<QWidget *>(palette) })
            QVERIFY2(
                editor.sListView1()->width() > panel->width(), qPrintable(panel->objectName()));

        // Every event's name in every translation, all at once: whole beside
        // the scroll bar that so many bring.
        for (const Language each : Languages) {
            IniFile file;
            file.parse(builtInLanguageFile(each));
            for (const EventCategory category : { EventCategory::Plugin, EventCategory::Player,
                     EventCategory::Block, EventCategory::Entity, EventCategory::Inventory }) {
                for (const QString &id : eventIdsOf(category))
                    editor.appendEvent(file.readString(u"EVNT"_s, eventNameKey(id), QString()));
            }
        }
        QTRY_VERIFY(events->verticalScrollBar()->isVisible());
        for (int row = 0; row < events->topLevelItemCount(); ++row) {
            const QModelIndex index = events->model()->index(row, 0);
            QVERIFY2(events->sizeHintForIndex(index).width() <= events->columnWidth(0),
                qPrintable(index.data().toString()));
        }
        QVERIFY(events->columnWidth(0) <= events->viewport()->width());

        // Tabs on top, their captions whole, and the items of each page inside it.
        QCOMPARE(palette->tabPosition(), QTabWidget::North);
        QTabBar *tabs = palette->tabBar();
        QVERIFY(tabs->width() >= tabs->sizeHint().width()); // nothing cut or scrolled
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY(tabs->rect().contains(tabs->tabRect(i)));
        for (const QWidget *arrow : tabs->findChildren<QWidget *>())
            QVERIFY(!arrow->isVisible());
        for (const int id : EventEditorTest::allActionIds()) {
            PaletteImage *item = editor.paletteItem(id);
            palette->setCurrentWidget(item->parentWidget());
            QTRY_VERIFY(item->isVisible());
            QVERIFY2(item->parentWidget()->rect().contains(item->geometry()),
                qPrintable(item->objectName()));
        }
        form->ClosePhpScript(false);
    }

    // Notices that once read English in every language.
    void noticesSpeakTheInterfaceLanguage_data() { addLanguageRows(); }
    void noticesSpeakTheInterfaceLanguage()
    {
        QFETCH(Language, language);
        // A hand-edited project: an event the program does not know.
        const QString file = saveProjectWithEvent(u"hand.lvx"_s);
        QByteArray bytes = readFile(file);
        bytes.replace("<ev_1>", "<ev_99>").replace("</ev_1>", "</ev_99>");
        QVERIFY(writeFile(file, bytes));
        auto form = start({ file });
        form->SetLanguage(language);
        QCOMPARE(m_ui.errors, QStringList());
        IniFile translation;
        translation.parse(builtInLanguageFile(language));
        const auto text
            = [&translation](const QString &key, const QString &name, const QString &value) {
                  return setTextIntoVarInString(
                      translation.readString(u"MSG"_s, key, QString()), name, value);
              };

        form->OpenPhpScript();
        QCOMPARE(m_ui.errors, QStringList { text(u"msg25"_s, u"events"_s, u"ev_99"_s) });
        form->ClosePhpScript(false);
        m_ui.errors.clear();

        form->SetLanguage(u"ftp://example.com/English.ini"_s);
        QCOMPARE(m_ui.errors,
            QStringList { text(u"msg26"_s, u"address"_s, u"ftp://example.com/English.ini"_s) });
    }

    // The action text dialog is as wide as the name of its action needs in
    // its title bar, in every language, and its buttons span it.
    void actionTextDialogShowsItsWholeTitle_data() { addLanguageRows(); }
    void actionTextDialogShowsItsWholeTitle()
    {
        QFETCH(Language, language);
        auto form = start();
        form->SetLanguage(language);
        QCOMPARE(m_ui.errors, QStringList());
        TForm4 &dialog = form->actionTextDialog();
        for (const int id : EventEditorTest::allActionIds()) {
            if (actionValueCount(id) != 1)
                continue; // the dialog's height is that of one value
            const QString title = getActionName(id);
            form->OpenFormOnCenter(&dialog, title, false);
            QVERIFY(dialog.isVisible());
            QVERIFY2(
                dialog.frameGeometry().width() >= windowWidthForTitle(title), qPrintable(title));
            QVERIFY(dialog.width() >= 302);
            QCOMPARE(dialog.height(), 142);
            QCOMPARE(dialog.sBitBtn2()->geometry().right(), dialog.width() - 1);
            QCOMPARE(dialog.sBitBtn1()->geometry().right() + 7, dialog.sBitBtn2()->x());
            dialog.reject();
        }
        // A short name: the form's own width.
        form->OpenFormOnCenter(&dialog, u"Hi"_s, false);
        QCOMPARE(dialog.width(), 302);
        QCOMPARE(dialog.sBitBtn2()->geometry(), QRect(159, 117, 143, 25));
        dialog.reject();
    }

    void windowKeepsItsMinimumSize()
    {
        auto form = start();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->resize(300, 200);
        const QRect outer = form->frameGeometry();
        const int chrome = outer.height() - form->centralWidget()->height();
        QCOMPARE(outer.size(), minimumMainWindowSize(chrome, form->layoutSizes()));
        form->OpenPhpScript();
        // The page's controls keep apart at that size.
        QTRY_VERIFY(form->eventScriptEditor().sPageControl1()->geometry().left()
            >= form->eventScriptEditor().sListView1()->geometry().right());
        QVERIFY(form->eventScriptEditor().sListView1()->geometry().left()
            > form->eventScriptEditor().sListView2()->geometry().right());
        QVERIFY(form->eventScriptEditor().sListView2()->height() > 0);
        // The palette, narrower than its tabs there, still holds its items.
        QTabWidget *palette = form->eventScriptEditor().sPageControl1();
        for (const int id : EventEditorTest::allActionIds()) {
            PaletteImage *item = form->eventScriptEditor().paletteItem(id);
            palette->setCurrentWidget(item->parentWidget());
            QTRY_VERIFY(item->isVisible());
            QVERIFY2(item->parentWidget()->rect().contains(item->geometry()),
                qPrintable(item->objectName()));
        }
    }

    // The stored place is for a larger screen than the one of the tests.
    void firstShowPutsTheWholeFrameOnTheScreen()
    {
        auto form = start();
        const QRect available = form->screen()->availableGeometry();
        QVERIFY(!available.contains(QRect(QPoint(450, 320), form->startSize())));
        QTRY_VERIFY2(available.contains(form->frameGeometry()),
            qPrintable(QDebug::toString(form->frameGeometry())));
        QCOMPARE(form->frameGeometry().size(), form->startSize().boundedTo(available.size()));
        // Moved no further than it takes.
        QCOMPARE(form->frameGeometry().right(), available.right());
    }

    // From the minimum size up, every control lies inside the client area,
    // and the last of many actions scrolls fully into sight.
    void controlsStayInsideTheClientArea_data()
    {
        QTest::addColumn<QSize>("outer"); // empty: maximised; 1 x 1: the start size
        QTest::newRow("minimum") << QSize(300, 200);
        QTest::newRow("start size") << QSize(1, 1);
        QTest::newRow("form's start size") << QSize(689, 475);
        QTest::newRow("taller") << QSize(700, 590);
        QTest::newRow("large") << QSize(1200, 900);
        QTest::newRow("maximised") << QSize();
    }
    void controlsStayInsideTheClientArea()
    {
        QFETCH(QSize, outer);
        QList<ProjectDocument::Action> actions;
        for (int i = 1; i <= 30; ++i)
            actions.append({ 1, QChar(0x2063) + u":[%1]"_s.arg(i) + QChar(0x2063) });
        Project project;
        project.NewPlugin();
        project.document.writeEvents({ { u"ev_1"_s, actions } });
        RecordingMessageSink sink;
        QVERIFY(project.saveAs(path(u"many.lvx"_s), sink));

        auto form = start({ path(u"many.lvx"_s) });
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->settingsEditor();
        form->OpenPhpScript();
        const QSize frame = form->frameGeometry().size() - form->size();
        if (outer == QSize(1, 1))
            outer = form->startSize();
        if (outer.isEmpty()) {
            const QSize normal = form->frameGeometry().size();
            form->showMaximized();
            QTRY_VERIFY(form->windowState().testFlag(Qt::WindowMaximized));
            QTRY_VERIFY(form->frameGeometry().size() != normal);
        } else {
            form->resize(outer - frame);
            QTRY_COMPARE(
                form->frameGeometry().size(), outer.expandedTo(form->minimumSize() + frame));
        }
        QWidget *client = form->centralWidget();
        // Laid out for that size: the tree fills the client area's height.
        QTRY_COMPARE(form->sTreeView1->height(), client->height());

        const QRect area = client->rect();
        const auto inside = [&](QWidget *widget) {
            return area.contains(QRect(widget->mapTo(client, QPoint()), widget->size()));
        };
        const QList<QWidget *> controls
            = client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(controls.size(), qsizetype(MainLayout::ControlCount));
        for (QWidget *control : controls)
            QVERIFY2(inside(control), qPrintable(control->objectName()));

        ActionListView *list = form->eventScriptEditor().sListView1();
        QCOMPARE(list->topLevelItemCount(), 30);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        QTreeWidgetItem *last = list->topLevelItem(29);
        QCOMPARE(list->currentItem(), last);
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        QTRY_VERIFY(list->viewport()->rect().contains(list->visualItemRect(last)));
        QVERIFY(inside(list->viewport()));
        QVERIFY(inside(list->verticalScrollBar()));
    }

    void openFormOnCenterCentresOnOuterSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smaller, odd size") << QSize(201, 101);
        QTest::newRow("larger than the main window") << QSize(1001, 801);
    }
    void openFormOnCenterCentresOnOuterSizes()
    {
        QFETCH(QSize, size);
        auto form = start();
        QDialog dialog(form.get());
        dialog.resize(size);
        QVERIFY(!dialog.testAttribute(Qt::WA_WState_Created)); // shown for the first time
        form->OpenFormOnCenter(&dialog, u"Title"_s, false);
        const QRect main = form->frameGeometry();
        QCOMPARE(dialog.windowTitle(), u"Title"_s);
        QVERIFY(dialog.isVisible());
        const QSize outer = dialog.frameGeometry().size();
        QVERIFY(outer.width() > size.width()); // the platform gives windows a frame
        QCOMPARE(dialog.frameGeometry().topLeft(),
            QPoint(main.left() + main.width() / 2 - outer.width() / 2,
                main.top() + main.height() / 2 - outer.height() / 2));
        if (size.width() > main.width()) {
            // Partly left of and above the main window; not kept on the screen.
            QVERIFY(dialog.frameGeometry().left() < main.left());
            QVERIFY(dialog.frameGeometry().top() < main.top());
        }
    }

    void openFormOnCenterModalReturnsWhenClosed()
    {
        auto form = start();
        QDialog dialog(form.get());
        dialog.resize(300, 200);
        bool wasModal = false;
        QTimer::singleShot(0, &dialog, [&] {
            wasModal = dialog.isModal() && dialog.isVisible();
            dialog.accept();
        });
        form->OpenFormOnCenter(&dialog, u"Modal"_s, true);
        QVERIFY(wasModal);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.windowTitle(), u"Modal"_s);
    }

    void openFormOnCenterUsesTheSizeAfterANewCaption()
    {
        // As the text format window after a switch to a language with longer captions.
        auto form = start();
        QDialog dialog(form.get());
        auto *layout = new QVBoxLayout(&dialog);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        auto *caption = new QLabel(u"short"_s, &dialog);
        layout->addWidget(caption);
        form->OpenFormOnCenter(&dialog, u"Title"_s, false);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.hide();
        caption->setText(QString(80, u'w'));
        form->OpenFormOnCenter(&dialog, u"Title"_s, false);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect main = form->frameGeometry();
        const QRect outer = dialog.frameGeometry();
        QVERIFY(qAbs(outer.center().x() - main.center().x()) <= 1);
        QVERIFY(qAbs(outer.center().y() - main.center().y()) <= 1);
        QVERIFY(outer.width() > caption->fontMetrics().horizontalAdvance(caption->text()));
    }

    void menuItemI1OpensTheEffectIds()
    {
        auto form = start();
        QTRY_COMPARE(form->windowTitle(), NewProjectTitle);
        const QByteArray document = form->project().document.serialize();
        // Made when first needed.
        QCOMPARE(form->findChild<EffectIdsWindow *>(), nullptr);
        form->I1->trigger();
        auto *window = form->findChild<EffectIdsWindow *>();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), u"ID MCPE эффектов"_s);
        QVERIFY(!window->isModal());
        const QRect main = form->frameGeometry();
        const QRect outer = window->frameGeometry();
        QVERIFY(qAbs(outer.center().x() - main.center().x()) <= 1);
        QVERIFY(qAbs(outer.center().y() - main.center().y()) <= 1);
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(m_ui.dialogs.size(), 0);
        QCOMPARE(form->Window(), EditorMode::None);
        QCOMPARE(form->project().document.serialize(), document);

        // Closed, it is only hidden; the menu brings the same one back with
        // the size the user gave it.
        window->resize(window->width() + 40, window->height() + 30);
        const QSize size = window->size();
        window->close();
        QVERIFY(!window->isVisible());
        form->I1->trigger();
        QCOMPARE(form->findChildren<EffectIdsWindow *>().size(), 1);
        QCOMPARE(form->findChild<EffectIdsWindow *>(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->size(), size);

        // It follows a language switch while open.
        form->SetLanguage(Language::English);
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(withoutAccessKey(form->I1->text()), u"MCPE effect IDs"_s);
        QCOMPARE(window->windowTitle(), u"MCPE effect IDs"_s);
        QCOMPARE(window->copyButton()->text(), u"Copy ID"_s);
        QCOMPARE(window->effects()->topLevelItem(0)->text(1), u"Speed"_s);
    }

    void saveAsAppliesTheExtensionRule_data()
    {
        QTest::addColumn<QString>("typed"); // in the program folder, but for the short name
        QTest::addColumn<QString>("written"); // empty: nothing is written
        QTest::newRow("no extension") << u"a"_s << u"a.lvx"_s;
        QTest::newRow("upper-case extension") << u"a.LVX"_s << u"a.LVX.lvx"_s;
        QTest::newRow("extension as typed") << u"a.lvx"_s << u"a.lvx"_s;
        // The dialog's answer taken as it is: a name this short is ignored.
        QTest::newRow("three characters or fewer") << u"ab"_s << QString();
    }
    void saveAsAppliesTheExtensionRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        auto form = start();
        m_ui.fileNames = { written.isEmpty() ? typed : path(typed) };
        form->N5->trigger();
        QCOMPARE(m_ui.dialogs.size(), 1);
        QCOMPARE(m_ui.dialogs.at(0).kind, u"save"_s);
        QCOMPARE(m_ui.dialogs.at(0).title, QString());
        QCOMPARE(m_ui.dialogs.at(0).filter, u"Исходник плагина (*.lvx)"_s);
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        if (written.isEmpty()) {
            QVERIFY(!QFile::exists(u"ab"_s) && !QFile::exists(u"ab.lvx"_s));
            QCOMPARE(form->project().GlobalPluginDirectory, QString());
            QTRY_COMPARE(form->windowTitle(), NewProjectTitle);
            return;
        }
        QCOMPARE(QDir(m_dir->path()).entryList({ u"a*"_s }, QDir::Files), QStringList { written });
        QVERIFY(readFile(path(written)).startsWith("<?xml"));
        QCOMPARE(form->project().GlobalPluginDirectory, path(written));
        QCOMPARE(form->project().ProjectName, written);
        QTRY_COMPARE(form->windowTitle(), u"Lumavane ["_s + written + u"] {TEST EDITION}"_s);
    }

    void saveAsAsksBeforeReplacingAnotherFile_data()
    {
        QTest::addColumn<bool>("bound"); // to own.lvx
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answer"); // to the question, when asked
        QTest::addColumn<QString>("asked"); // the file asked about; empty: none
        QTest::newRow("another file, replaced") << false << u"old.lvx"_s << true << u"old.lvx"_s;
        QTest::newRow("another file, kept") << true << u"old.lvx"_s << false << u"old.lvx"_s;
        QTest::newRow("a name that gets the extension")
            << false << u"old"_s << false << u"old.lvx"_s;
        QTest::newRow("the project's own file") << true << u"own.lvx"_s << false << QString();
        QTest::newRow("a new file") << true << u"new.lvx"_s << false << QString();
    }
    void saveAsAsksBeforeReplacingAnotherFile()
    {
        QFETCH(bool, bound);
        QFETCH(QString, typed);
        QFETCH(bool, answer);
        QFETCH(QString, asked);
        QVERIFY(writeFile(path(u"old.lvx"_s), "old content"));
        const QString own = saveProject(u"own.lvx"_s, u"Own"_s);
        auto form = start(bound ? QStringList { own } : QStringList());
        form->project().document.setSetting(u"name"_s, u"Changed"_s);
        const QString boundTo = form->project().GlobalPluginDirectory;
        m_ui.fileNames = { path(typed) };
        m_ui.replaceAnswers = { answer };
        form->N5->trigger();

        const QString target = path(typed.endsWith(u".lvx"_s) ? typed : typed + u".lvx"_s);
        QCOMPARE(m_ui.replaceQuestions, asked.isEmpty() ? QStringList() : QStringList { target });
        QCOMPARE(m_ui.errors, QStringList());
        const bool written = asked.isEmpty() || answer;
        QCOMPARE(readFile(target).contains("name=\"Changed\""), written);
        QCOMPARE(form->project().GlobalPluginDirectory, written ? target : boundTo);
        if (!written)
            QCOMPARE(readFile(path(u"old.lvx"_s)), QByteArray("old content"));
    }

    void saveQuestionAnswersByItsButtons_data()
    {
        QTest::addColumn<QString>("pressed"); // a caption, or "Escape"
        QTest::addColumn<SaveAnswer>("answer");
        QTest::newRow("save") << u"Save"_s << SaveAnswer::Save;
        QTest::newRow("don't save") << u"Don't save"_s << SaveAnswer::DontSave;
        QTest::newRow("cancel") << u"Cancel"_s << SaveAnswer::Cancel;
        QTest::newRow("escape") << u"Escape"_s << SaveAnswer::Cancel;
    }
    void saveQuestionAnswersByItsButtons()
    {
        QFETCH(QString, pressed);
        QFETCH(SaveAnswer, answer);
        auto form = start();
        setUserInterface(nullptr);
        QString text;
        QStringList captions;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            for (QAbstractButton *button : box->buttons()) {
                captions.append(button->text());
                if (button->text() == pressed)
                    button->click();
            }
            if (pressed == u"Escape"_s)
                QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(
            userInterface().askToSave({ u"Save it?"_s, u"Save"_s, u"Don't save"_s, u"Cancel"_s }),
            answer);
        QCOMPARE(text, u"Save it?"_s);
        std::sort(captions.begin(), captions.end());
        QCOMPARE(captions, QStringList({ u"Cancel"_s, u"Don't save"_s, u"Save"_s }));
    }

    void replaceQuestionIsInTheInterfaceLanguage_data()
    {
        QTest::addColumn<Language>("language");
        // Which of Qt's texts are translated; Lithuanian's buttons come from
        // the program's own translation, since Qt's lacks them.
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("English") << Language::English << false << false;
        QTest::newRow("Russian") << Language::Russian << true << true;
        QTest::newRow("Ukrainian") << Language::Ukrainian << true << true;
        QTest::newRow("Chinese") << Language::Chinese << true << true;
        QTest::newRow("Lithuanian") << Language::Lithuanian << true << true;
    }
    void replaceQuestionIsInTheInterfaceLanguage()
    {
        QFETCH(Language, language);
        QFETCH(bool, question);
        QFETCH(bool, buttons);
        QVERIFY2(
            QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_ru.qm"_s),
            "Qt's translations are missing (Debian package qt6-translations-l10n)");
        auto form = start();
        form->SetLanguage(language);
        QCOMPARE(m_ui.errors, QStringList());

        // The real message box, answered by its No button.
        setUserInterface(nullptr);
        QString text;
        QString yes;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            yes = box->button(QMessageBox::Yes)->text();
            box->button(QMessageBox::No)->click();
        });
        QVERIFY(!userInterface().confirmReplace(path(u"old.lvx"_s)));
        const QString english = u"old.lvx already exists.\nDo you want to replace it?"_s;
        QVERIFY2(text.contains(u"old.lvx"_s), qPrintable(text));
        QCOMPARE(text != english, question);
        QCOMPARE(yes != u"&Yes"_s, buttons);
    }

    void treeCaptionsCutByTheNarrowTreeHaveATooltip()
    {
        auto form = start();
        // "Налаштування плагіна" is wider than the tree.
        form->SetLanguage(Language::Ukrainian);
        QCOMPARE(m_ui.errors, QStringList());
        for (QTreeWidgetItem *node : { settingsNode(*form), form->sTreeView1->topLevelItem(1) }) {
            QVERIFY(!node->text(0).isEmpty());
            QCOMPARE(node->toolTip(0), node->text(0));
        }
    }

    void saveAsksOnlyUntilTheProjectHasAFile()
    {
        auto form = start();
        form->N4Click(); // cancelled
        QCOMPARE(m_ui.dialogs.size(), 1);
        QCOMPARE(form->project().GlobalPluginDirectory, QString());

        m_ui.fileNames = { path(u"p"_s) };
        form->N4Click();
        QCOMPARE(m_ui.dialogs.size(), 2);
        QCOMPARE(form->project().GlobalPluginDirectory, path(u"p.lvx"_s));

        form->project().document.setSetting(u"creator"_s, u"Changed"_s);
        form->N4Click();
        QCOMPARE(m_ui.dialogs.size(), 2);
        QVERIFY(readFile(path(u"p.lvx"_s)).contains("creator=\"Changed\""));

        form->N2Click();
        QCOMPARE(form->project().GlobalPluginDirectory, QString());
        form->N4Click();
        QCOMPARE(m_ui.dialogs.size(), 3);
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
    }

    void saveTakesWhatTheOpenPageShows_data()
    {
        QTest::addColumn<QString>("command"); // save, save as
        QTest::addColumn<QString>("page");
        for (const QString &command : { u"save"_s, u"save as"_s }) {
            for (const QString &page : { u"settings typed"_s, u"event edited"_s })
                QTest::addRow("%s, %s", qPrintable(command), qPrintable(page)) << command << page;
        }
    }
    void saveTakesWhatTheOpenPageShows()
    {
        QFETCH(QString, command);
        QFETCH(QString, page);
        const QString file = saveProjectWithEvent(u"bound.lvx"_s);
        const QString other = path(u"other.lvx"_s);
        auto form = start({ file });
        editThePage(*form, page);
        const bool saveAs = command == u"save as"_s;
        if (saveAs)
            m_ui.fileNames = { other };
        press(*form, saveAs ? form->N5 : form->N4);

        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(m_ui.dialogs.size(), saveAs ? 1 : 0);
        const QByteArray saved = readFile(saveAs ? other : file);
        if (page == u"settings typed"_s) {
            QVERIFY(saved.contains("name=\"Typed\""));
            QVERIFY(saved.contains(":[hi]"));
        } else {
            QVERIFY(saved.contains("name=\"Start\""));
            QVERIFY(saved.contains(":[changed]"));
            QVERIFY(!saved.contains(":[hi]"));
        }
        // Confirmed as its OK confirms: the page is closed, the work saved.
        QCOMPARE(form->Window(), EditorMode::None);
        QVERIFY(!form->project().isModified());
        QCOMPARE(form->project().GlobalPluginDirectory, saveAs ? other : file);
    }

    void compileBuildsWhatTheOpenPageShows_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("settings typed") << u"settings typed"_s;
        QTest::newRow("event edited") << u"event edited"_s;
    }
    void compileBuildsWhatTheOpenPageShows()
    {
        QFETCH(QString, page);
        useRealPhp();
        const QString file = saveProjectWithEvent(u"bound.lvx"_s);
        auto form = start({ file });
        editThePage(*form, page);
        const QString archive = path(u"out/plugin.phar"_s);
        QVERIFY(QDir().mkpath(path(u"out"_s)));
        m_ui.fileNames = { archive };
        press(*form, form->N6);

        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(m_ui.messages,
            QStringList { setTextIntoVarInString(
                languageString(u"msg14"), u"name"_s, QDir::toNativeSeparators(archive)) });
        QCOMPARE(m_ui.messageKinds, QList<MessageKind> { MessageKind::Information });
        QCOMPARE(m_ui.dialogs.size(), 1);
        // Its name suggested from the settings as they now are.
        QCOMPARE(QFileInfo(m_ui.dialogs.at(0).start).fileName(),
            page == u"settings typed"_s ? u"Typed.phar"_s : u"Start.phar"_s);
        QCOMPARE(form->Window(), EditorMode::None);

        const PhpRun php = PhpRun::run({ u"-r"_s, uR"(
$p = new Phar($argv[1]); $prefix = 'phar://' . $argv[1] . '/';
$y = yaml_parse(file_get_contents($prefix . 'plugin.yml'));
echo $y['name'], "\n", file_get_contents($prefix . 'src/Plugin/Main.php');)"_s,
            archive });
        QCOMPARE(php.err, QByteArray());
        QCOMPARE(php.exitCode, 0);
        const bool settings = page == u"settings typed"_s;
        QVERIFY2(php.out.startsWith(settings ? "Typed\n" : "Start\n"), php.out.constData());
        QVERIFY2(
            php.out.contains(settings ? "info(\"hi\")" : "info(\"changed\")"), php.out.constData());
    }

    void refusedPageEditsStopTheCommand_data()
    {
        QTest::addColumn<QString>("command"); // save, save as, compile
        QTest::newRow("save") << u"save"_s;
        QTest::newRow("save as") << u"save as"_s;
        QTest::newRow("compile") << u"compile"_s;
    }
    void refusedPageEditsStopTheCommand()
    {
        QFETCH(QString, command);
        const QString file = saveProjectWithEvent(u"bound.lvx"_s);
        const QByteArray before = readFile(file);
        auto form = start({ file });
        doubleClick(*form, settingsNode(*form));
        typeIntoCell(*form, 0, QString()); // no name: the settings check refuses
        const QByteArray document = form->project().document.serialize();
        m_ui.fileNames = { path(command == u"compile"_s ? u"plugin.phar"_s : u"other.lvx"_s) };
        press(*form,
            command == u"save"_s          ? form->N4
                : command == u"save as"_s ? form->N5
                                          : form->N6);

        QCOMPARE(m_ui.messages,
            QStringList { setTextIntoVarInString(
                languageString(u"msg3"), u"name"_s, languageString(u"cnfg1")) });
        QCOMPARE(m_ui.errors, QStringList());
        // Save as has asked for its file first; nothing was written there.
        QCOMPARE(m_ui.dialogs.size(), command == u"save as"_s ? 1 : 0);
        QCOMPARE(readFile(file), before);
        QVERIFY(!QFile::exists(path(u"other.lvx"_s)));
        QVERIFY(!QFile::exists(path(u"plugin.phar"_s)));
        QVERIFY(!QFile::exists(path(u"compile"_s)));
        QCOMPARE(form->project().GlobalPluginDirectory, file);
        QCOMPARE(form->project().document.serialize(), document);
        // The page stays open with what was typed.
        QCOMPARE(form->Window(), EditorMode::Settings);
        QCOMPARE(form->settingsEditor().value(u"name"), QString());
    }

    void saveAsReturnsToTheDialogAfterNo_data()
    {
        QTest::addColumn<QStringList>("typed"); // the dialog's answers, in the program folder
        QTest::addColumn<QList<bool>>("answers"); // to the replace question
        QTest::addColumn<QString>("written"); // empty: nothing
        QTest::newRow("another name")
            << QStringList { u"old.lvx"_s, u"new.lvx"_s } << QList<bool> { false } << u"new.lvx"_s;
        QTest::newRow("a name that gets the extension")
            << QStringList { u"old"_s, u"new"_s } << QList<bool> { false } << u"new.lvx"_s;
        QTest::newRow("the same name, then yes") << QStringList { u"old.lvx"_s, u"old.lvx"_s }
                                                 << QList<bool> { false, true } << u"old.lvx"_s;
        QTest::newRow("cancelled then")
            << QStringList { u"old.lvx"_s } << QList<bool> { false } << QString();
    }
    void saveAsReturnsToTheDialogAfterNo()
    {
        QFETCH(QStringList, typed);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, written);
        QVERIFY(writeFile(path(u"old.lvx"_s), "old content"));
        auto form = start();
        for (const QString &name : typed)
            m_ui.fileNames.append(path(name));
        m_ui.replaceAnswers = answers;
        form->N5->trigger();

        // As the file dialog's own question: No goes back to the dialog, at
        // the name that was chosen.
        QCOMPARE(m_ui.dialogs.size(), typed.size() + (written.isEmpty() ? 1 : 0));
        QCOMPARE(m_ui.dialogs.at(1).start, path(typed.at(0)));
        QCOMPARE(m_ui.replaceQuestions.at(0), path(u"old.lvx"_s));
        QCOMPARE(m_ui.replaceQuestions.size(), answers.size());
        QCOMPARE(m_ui.errors, QStringList());
        if (written != u"old.lvx"_s)
            QCOMPARE(readFile(path(u"old.lvx"_s)), QByteArray("old content"));
        if (written.isEmpty()) {
            QCOMPARE(form->project().GlobalPluginDirectory, QString());
            return;
        }
        QVERIFY(readFile(path(written)).startsWith("<?xml"));
        QCOMPARE(form->project().GlobalPluginDirectory, path(written));
    }

    void failedSaveAsKeepsTheBinding()
    {
        const QString file = saveProject(u"bound.lvx"_s, u"Bound"_s);
        auto form = start({ file });
        m_ui.fileNames = { path(u"no such folder/b"_s) };
        form->N5Click();
        QCOMPARE(m_ui.errors.size(), 1);
        QCOMPARE(form->project().GlobalPluginDirectory, file);
        QCOMPARE(form->project().ProjectName, u"bound.lvx"_s);
    }

    void failedSaveLeavesTheProjectUnsaved_data()
    {
        // A full disk in a folder that takes no new file; else a file-size limit.
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("disk full, folder takes no new file") << true;
        QTest::newRow("file size limit") << false;
    }
    void failedSaveLeavesTheProjectUnsaved()
    {
        QFETCH(bool, diskFull);
        std::optional<SmallFileSystem> disk;
        if (diskFull) {
            disk.emplace(path(u"disk"_s));
            if (!disk->isMounted())
                QSKIP(qPrintable(disk->reason()));
        }
        const QString file = saveProject(u"disk/shared/bound.lvx"_s, u"Bound"_s);
        QVERIFY(!file.isEmpty());
        const QByteArray before = readFile(file);
        auto form = start({ file });
        // Longer than a block of the disk and than the limit.
        form->project().document.setSetting(u"site"_s, QString(8000, u'x'));
        std::optional<ReadOnlyFolder> readOnly;
        if (diskFull) {
            QVERIFY(disk->fill());
            readOnly.emplace(path(u"disk/shared"_s), ReadOnlyFolder::Scope::Folders);
            if (!readOnly->isReadOnly())
                QSKIP(qPrintable(readOnly->reason()));
        }
        {
            std::optional<FileSizeLimit> limit;
            if (!diskFull) {
                limit.emplace(4096);
                QVERIFY(limit->isSet());
            }
            form->N4->trigger();
        }

        QCOMPARE(m_ui.errors.size(), 1);
        const QString error = m_ui.errors.constFirst();
        QVERIFY2(error.contains(QDir::toNativeSeparators(file)), qPrintable(error));
        QVERIFY2(error.contains(systemError(diskFull ? ENOSPC : EFBIG)), qPrintable(error));
        // Save as helps where the folder takes the file only in place.
        QCOMPARE(error.contains(languageString(u"msg17")), diskFull);
        QCOMPARE(readFile(file), before);
        QVERIFY(form->project().isModified());
        QCOMPARE(form->project().GlobalPluginDirectory, file);

        m_ui.saveAnswers = { SaveAnswer::Cancel };
        QVERIFY(!form->close());
        QCOMPARE(m_ui.saveQuestions.size(), 1);
    }

    void refusedOpenKeepsThePageAndItsEdits_data()
    {
        QTest::addColumn<bool>("eventPage"); // else the settings page
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("refused"); // msg5; otherwise the parser's error
        for (const bool eventPage : { false, true }) {
            const char *page = eventPage ? "event page" : "settings page";
            QTest::addRow("%s, upper-case extension", page)
                << eventPage << u"x.LVX"_s << QByteArray("<plugin/>") << true;
            QTest::addRow("%s, not well-formed", page)
                << eventPage << u"bad.lvx"_s << QByteArray("<plugin><settings") << false;
        }
    }
    void refusedOpenKeepsThePageAndItsEdits()
    {
        QFETCH(bool, eventPage);
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, refused);
        QVERIFY(writeFile(path(file), content));
        const QString start = saveProjectWithEvent(u"start.lvx"_s);
        auto form = this->start({ start });
        if (eventPage) {
            QTRY_COMPARE(classNode(*form)->text(0), u"Main.php"_s);
            doubleClick(*form, classNode(*form));
            deleteSelectedEvent(*form);
        } else {
            doubleClick(*form, settingsNode(*form));
            typeIntoCell(*form, 0, u"Typed"_s);
        }
        const EditorMode page = form->Window();
        const QByteArray document = form->project().document.serialize();
        m_ui.saveAnswers = { SaveAnswer::DontSave };
        m_ui.fileNames = { path(file) };
        form->N3->trigger();

        QCOMPARE(m_ui.saveQuestions.size(), 1);
        QCOMPARE(m_ui.dialogs.size(), 1);
        QCOMPARE(m_ui.dialogs.at(0).kind, u"open"_s);
        QCOMPARE(m_ui.dialogs.at(0).filter, u"Исходник плагина (*.lvx)"_s);
        if (refused) {
            QCOMPARE(m_ui.messages, QStringList { languageString(u"msg5") });
            QCOMPARE(m_ui.errors, QStringList());
        } else {
            QCOMPARE(m_ui.messages, QStringList());
            QCOMPARE(m_ui.errors.size(), 1);
        }
        QCOMPARE(form->Window(), page);
        if (eventPage) {
            QVERIFY(shown(*form, "sListView2"));
            QCOMPARE(form->eventScriptEditor().sListView2()->topLevelItemCount(), 0);
        } else {
            QVERIFY(shown(*form, "ValueListEditor1"));
            QCOMPARE(form->settingsEditor().value(u"name"), u"Typed"_s);
        }
        QCOMPARE(form->project().document.serialize(), document);
        QCOMPARE(form->project().GlobalPluginDirectory, start);

        // The edits are still the page's: its OK stores them.
        QTest::mouseClick(
            eventPage ? form->eventScriptEditor().sBitBtn3() : form->settingsEditor().sBitBtn1(),
            Qt::LeftButton);
        QCOMPARE(form->Window(), EditorMode::None);
        if (eventPage)
            QCOMPARE(form->project().document.events()->size(), 0);
        else
            QCOMPARE(form->project().document.setting(u"name"_s), u"Typed"_s);
    }

    void openBindsTheProjectAndClosesThePages()
    {
        const QString file = saveProject(u"other/opened.lvx"_s, u"Opened"_s);
        auto form = start();
        form->OpenPhpScript();
        m_ui.fileNames = { file };
        form->N3Click();
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(form->Window(), EditorMode::None);
        QVERIFY(!shown(*form, "sListView2"));
        QCOMPARE(form->project().GlobalPluginDirectory, file);
        QCOMPARE(form->project().document.setting(u"name"_s), u"Opened"_s);
        QTRY_COMPARE(form->windowTitle(), u"Lumavane [opened.lvx] {TEST EDITION}"_s);

        // A cancelled open changes nothing, not even the open page.
        form->OpenPluginSettings();
        form->N3Click();
        QCOMPARE(form->Window(), EditorMode::Settings);
        QCOMPARE(form->project().GlobalPluginDirectory, file);
    }

    void newClosesTheEventPageAndUnbindsTheProject()
    {
        const QString file = saveProject(u"bound.lvx"_s, u"Bound"_s);
        auto form = start({ file });
        form->OpenPhpScript();
        form->N2->trigger();
        QCOMPARE(form->Window(), EditorMode::None);
        QVERIFY(!shown(*form, "sListView2"));
        QCOMPARE(form->project().GlobalPluginDirectory, QString());
        QCOMPARE(form->project().ProjectName, languageString(u"othr1") + u".lvx"_s);
        QCOMPARE(form->project().document.setting(u"name"_s), u"Plugin"_s);
        QTRY_COMPARE(form->windowTitle(), u"Lumavane [Новый плагин.lvx] {TEST EDITION}"_s);
    }

    void compileAsksForTheArchive()
    {
        auto form = start();
        form->N6->trigger();
        QCOMPARE(m_ui.dialogs.size(), 1);
        QCOMPARE(m_ui.dialogs.at(0).kind, u"save"_s);
        QCOMPARE(m_ui.dialogs.at(0).title, languageString(u"menu7"));
        QCOMPARE(m_ui.dialogs.at(0).filter, languageString(u"othr3") + u" (*.phar)"_s);
        QVERIFY(!QFile::exists(path(u"compile"_s)));
        QCOMPARE(m_ui.errors, QStringList());
    }

    // A command that replies and an announcement every five minutes, made in
    // the windows as a user makes them, compiled and loaded as a server
    // loads it.
    void commandsAndTimersMadeInTheWindowsRunOnTheServer()
    {
        using EventEditorTest::Fixture;
        useRealPhp();
        auto form = start();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_COMPARE(classNode(*form)->text(0), u"Main.php"_s);
        doubleClick(*form, classNode(*form));
        QCOMPARE(form->Window(), EditorMode::EventScript);
        EventScriptEditor &editor = form->eventScriptEditor();

        // New event, Server events, then the command or the timer (item).
        const auto addServerEvent = [&](int item,
                                        const std::function<void(ServerEventDialog &)> &fill) {
            ServerEventDialog *settings = editor.serverEventDialog();
            Fixture::whenShown(settings, [settings, fill] {
                fill(*settings);
                QTest::mouseClick(settings->okButton(), Qt::LeftButton);
            });
            TForm2 &chooser = form->eventChooser();
            Fixture::whenShown(&chooser, [&chooser, item] {
                QTest::mouseClick(chooser.findChild<QPushButton *>(u"sBitBtn4"_s), Qt::LeftButton);
                chooser.PopupMenu1()->findChild<QAction *>(u"N%1"_s.arg(item))->trigger();
                chooser.PopupMenu1()->close();
            });
            QTest::mouseClick(editor.sBitBtn5(), Qt::LeftButton);
        };
        // A palette item dragged onto the action list, its text typed.
        const auto addAction = [&](int id, const QString &text) {
            const int count = editor.sListView1()->topLevelItemCount();
            TForm4 &dialog = form->actionTextDialog();
            Fixture::whenShown(&dialog, [&dialog, text] {
                dialog.sEdit1()->setText(text);
                QTRY_VERIFY(dialog.sBitBtn2()->isEnabled());
                QTest::mouseClick(dialog.sBitBtn2(), Qt::LeftButton);
            });
            PaletteImage *item = editor.paletteItem(id);
            editor.sPageControl1()->setCurrentWidget(item->parentWidget());
            const QMimeData *data = Fixture::dragWithMouse(item, item, item->rect().center());
            QVERIFY(data);
            // Below the rows: at the end of the list.
            QWidget *viewport = editor.sListView1()->viewport();
            QVERIFY(Fixture::dropOn(viewport, *data, QPoint(10, viewport->height() - 5)));
            QTRY_COMPARE(editor.sListView1()->topLevelItemCount(), count + 1);
        };

        addServerEvent(1, [](ServerEventDialog &settings) {
            settings.nameEdit()->setText(u"rules"_s);
            settings.descriptionEdit()->setText(u"Shows the server rules"_s);
            settings.usageEdit()->setText(u"/rules"_s);
        });
        addAction(ReplyActionId, u"§e1. Be kind to everyone."_s);
        addAction(ReplyActionId, u"§e2. No griefing."_s);
        addAction(ReplyActionId, u"§e3. Have fun, {sender}!"_s);
        addServerEvent(
            2, [](ServerEventDialog &settings) { settings.secondsEdit()->setText(u"300"_s); });
        addAction(BroadcastActionId, u"§bType /rules to read the server rules."_s);
        QStringList captions;
        for (int row = 0; row < editor.sListView2()->topLevelItemCount(); ++row)
            captions.append(editor.sListView2()->topLevelItem(row)->text(0));
        QCOMPARE(captions,
            QStringList(
                { u"/rules"_s, languageString(u"othr4").replace(u"{seconds}"_s, u"300"_s) }));
        QTest::mouseClick(editor.sBitBtn3(), Qt::LeftButton);
        QCOMPARE(form->Window(), EditorMode::None);
        QCOMPARE(m_ui.messages, QStringList());

        const QString archive = path(u"out/plugin.phar"_s);
        QVERIFY(QDir().mkpath(path(u"out"_s)));
        m_ui.fileNames = { archive };
        form->N6Click();
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(m_ui.messages.size(), 1);

        const PhpRun php = PhpRun::run({ QStringLiteral(LUMAVANE_TEST_DATA "/pmloader.php"),
            archive, u"5.0.0"_s, u"Steve"_s, uR"([["player","rules"],["console","rules"]])"_s });
        QVERIFY2(php.exitCode == 0 && php.err.isEmpty(), (php.out + php.err).constData());
        const QJsonObject loaded = QJsonDocument::fromJson(php.out).object();
        const QString permission = u"plugin.command.rules"_s;
        QCOMPARE(loaded[u"declaredCommands"_s].toObject(),
            (QJsonObject { { u"rules"_s,
                QJsonArray { u"Shows the server rules"_s, u"/rules"_s, permission } } }));
        QCOMPARE(loaded[u"permissions"_s].toObject(), (QJsonObject { { permission, u"true"_s } }));
        // One array in another: braces around one array would copy it.
        QJsonArray tasks;
        tasks.append(QJsonArray { u"onEnable"_s, 6000 });
        QCOMPARE(loaded[u"tasks"_s].toArray(), tasks);
        QJsonArray calls;
        calls.append(QJsonArray { u"task 1"_s, u"broadcastMessage"_s, QString(),
            u"§bType /rules to read the server rules."_s });
        for (const QString &sender : { u"Steve"_s, u"CONSOLE"_s }) {
            for (const QString &line : { u"§e1. Be kind to everyone."_s, u"§e2. No griefing."_s,
                     u"§e3. Have fun, "_s + sender + u"!"_s })
                calls.append(QJsonArray { u"/rules"_s, u"sendMessage"_s, sender, line });
        }
        QCOMPARE(loaded[u"calls"_s].toArray(), calls);
    }

    void compileBuildsTheArchiveOrReportsWhy()
    {
        // The real PHP runtime and its settings, as the program folder has them.
        QVERIFY(QFile::remove(path(u"bin/php/php"_s)));
        QVERIFY(QFile::link(QStringLiteral(LUMAVANE_PHP), path(u"bin/php/php"_s)));
        QVERIFY(QFile::remove(path(u"bin/php/php.ini"_s)));
        QVERIFY(QFile::copy(
            QStringLiteral(LUMAVANE_DIST_DIR "/bin/php/php.ini"), path(u"bin/php/php.ini"_s)));
        auto form = start();

        m_ui.fileNames = { path(u"out/plugin"_s) };
        QDir().mkpath(path(u"out"_s));
        // The packer waits in an event loop of its own: the first thing it runs.
        bool packing = false;
        bool busy = false;
        QTimer::singleShot(0, form.get(), [&] {
            packing = QFileInfo(path(u"compile"_s)).isDir();
            busy = QApplication::overrideCursor()
                && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        form->N6Click();
        QVERIFY(packing);
        QVERIFY(busy);
        QCOMPARE(m_ui.errors, QStringList());
        QVERIFY(readFile(path(u"out/plugin.phar"_s)).contains("__HALT_COMPILER();"));
        // Where the archive went, as the name was completed.
        QCOMPARE(m_ui.messages,
            QStringList { setTextIntoVarInString(languageString(u"msg14"), u"name"_s,
                QDir::toNativeSeparators(path(u"out/plugin.phar"_s))) });
        QCOMPARE(m_ui.messageKinds, QList<MessageKind> { MessageKind::Information });
        m_ui.clearMessages();
        QVERIFY(!QFile::exists(path(u"compile"_s)));
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        m_ui.fileNames = { path(u"no such folder/plugin.phar"_s) };
        form->N6Click();
        QCOMPARE(m_ui.errors.size(), 1);
        QVERIFY(!m_ui.errors.constFirst().isEmpty());
        QCOMPARE(m_ui.messages, QStringList()); // no success after a failure
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        m_ui.errors.clear();

        // An older API builds and says for which servers.
        form->project().document.setSetting(u"api"_s, u"3.0.0"_s);
        m_ui.fileNames = { path(u"out/old.phar"_s) };
        form->N6Click();
        QCOMPARE(m_ui.errors, QStringList());
        QCOMPARE(m_ui.messages,
            QStringList { setTextIntoVarInString(languageString(u"msg14"), u"name"_s,
                              QDir::toNativeSeparators(path(u"out/old.phar"_s)))
                + u'\n'
                + setTextIntoVarInString(
                    setTextIntoVarInString(languageString(u"chck6"), u"major"_s, u"3"_s),
                    u"version"_s, u"3.0.0"_s) });
        QCOMPARE(m_ui.messageKinds, QList<MessageKind> { MessageKind::Warning });
        QVERIFY(QFile::exists(path(u"out/old.phar"_s)));
        m_ui.clearMessages();

        // What the server would refuse is refused, every reason in one
        // message, before a target is asked for; the archive there is kept.
        const QByteArray built = readFile(path(u"out/plugin.phar"_s));
        form->project().document.setSetting(u"api"_s, u"5"_s);
        form->project().document.setSetting(u"name"_s, u"Mojang"_s);
        m_ui.fileNames = { path(u"out/plugin.phar"_s) };
        const qsizetype asked = m_ui.dialogs.size();
        form->N6Click();
        QCOMPARE(m_ui.dialogs.size(), asked);
        QCOMPARE(m_ui.fileNames, QStringList { path(u"out/plugin.phar"_s) });
        QCOMPARE(m_ui.errors, QStringList());
        // Each names what is wrong and where to fix it, and the message says
        // that nothing was built.
        const auto where = [](const QString &row) {
            return u"Исправьте в \"Настройки плагина\", строка \"%1\"."_s.arg(row);
        };
        QCOMPARE(m_ui.messages,
            QStringList { setTextIntoVarInString(languageString(u"chck1"), u"name"_s, u"Mojang"_s)
                + u" В имени есть слово \"Mojang\".\n"_s + where(u"Имя Плагина"_s) + u"\n\n"_s
                + setTextIntoVarInString(languageString(u"chck4"), u"api"_s, u"5"_s) + u'\n'
                + where(u"API"_s) + u"\n\n"_s
                + u"Плагин не собран, прежний архив на этом месте не изменён."_s });
        QCOMPARE(m_ui.messageKinds, QList<MessageKind> { MessageKind::Warning });
        QCOMPARE(readFile(path(u"out/plugin.phar"_s)), built);
        QVERIFY(!QFile::exists(path(u"compile"_s)));
    }

    // The Compile dialog's button says what it does, and the dialog starts
    // at the archive the project was last compiled to, also in a later run.
    void compileStartsAtTheProjectsLastTarget()
    {
        const QString alpha = saveProject(u"projects/alpha.lvx"_s, u"Alpha"_s);
        const QString beta = saveProject(u"projects/beta.lvx"_s, u"Beta"_s);
        QDir().mkpath(path(u"out"_s));
        {
            auto form = start({ alpha });
            form->N6Click(); // cancelled
            QCOMPARE(m_ui.dialogs.size(), 1);
            QCOMPARE(m_ui.dialogs.at(0).title, languageString(u"menu7"));
            QCOMPARE(m_ui.dialogs.at(0).acceptText, languageString(u"btn19"));
            QCOMPARE(m_ui.dialogs.at(0).start, path(u"projects/Alpha.phar"_s));
            // The stand-in PHP cannot pack; the target is remembered all the same.
            m_ui.fileNames = { path(u"out/alpha-test.phar"_s) };
            form->N6Click();
            QCOMPARE(m_ui.errors.size(), 1);
            form->N6Click();
            QCOMPARE(m_ui.dialogs.at(2).start, path(u"out/alpha-test.phar"_s));
        }
        m_ui.dialogs.clear();
        m_ui.errors.clear();
        // Another project has its own; the first keeps its target in a new run.
        auto form = start({ beta });
        form->N6Click();
        QCOMPARE(m_ui.dialogs.at(0).start, path(u"projects/Beta.phar"_s));
        m_ui.fileNames = { alpha };
        form->N3Click();
        QCOMPARE(form->project().GlobalPluginDirectory, alpha);
        form->N6Click();
        QCOMPARE(m_ui.dialogs.at(2).start, path(u"out/alpha-test.phar"_s));
        QCOMPARE(m_ui.errors, QStringList());
        // Its folder gone, the dialog starts as for a project without one.
        QVERIFY(QDir(path(u"out"_s)).removeRecursively());
        form->N6Click();
        QCOMPARE(m_ui.dialogs.at(3).start, path(u"projects/Alpha.phar"_s));
    }

    // Closing the window remembers its place; the next start takes it where
    // it fits the screens.
    void windowPlaceIsRememberedWhenItCloses_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::newRow("normal") << false;
        QTest::newRow("maximized") << true;
    }
    void windowPlaceIsRememberedWhenItCloses()
    {
        QFETCH(bool, maximized);
        auto form = start();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QSize frame = form->frameGeometry().size() - form->size();
        const QRect place(QPoint(12, 34), form->minimumSize() + frame + QSize(40, 30));
        form->resize(place.size() - frame);
        form->move(place.topLeft());
        QTRY_COMPARE(form->frameGeometry(), place);
        if (maximized) {
            form->showMaximized();
            QTRY_VERIFY(form->isMaximized());
        }
        QVERIFY(form->close());
        const std::optional<WindowPlace> remembered = UserSettings().windowPlace();
        QVERIFY(remembered);
        QCOMPARE(remembered->frame, place);
        QCOMPARE(remembered->maximized, maximized);
        QCOMPARE(m_ui.errors, QStringList());

        auto again = start();
        QTRY_COMPARE(again->isMaximized(), maximized);
        if (!maximized)
            QCOMPARE(again->frameGeometry(), place);
    }

    // The widths the captions need are remembered as the window closes, with
    // what they were measured from; a start from the same takes them and
    // measures again once the window is up, any other start measures at once.
    void captionWidthsAreRememberedAndMeasuredAgain()
    {
        const auto widthsOf = [](const TForm1 &form) {
            const MainLayoutSizes &sizes = form.layoutSizes();
            return QList<int> { sizes.sListView2Width, sizes.sPageControl1Width,
                sizes.sPageControl1MinimumWidth };
        };
        QList<int> measured;
        QString key;
        {
            auto form = start();
            measured = widthsOf(*form);
            key = eventPageWidthsKey(form->centralWidget());
            QVERIFY(form->close());
        }
        QCOMPARE(UserSettings().measuredWidths(key), measured);
        QCOMPARE(UserSettings().measuredWidths(u"other"_s), QList<int>());

        const QList<int> stale { measured[0] + 50, measured[1] + 40, measured[2] + 30 };
        QVERIFY(UserSettings().setMeasuredWidths(key, stale));
        {
            auto form = start();
            QCOMPARE(widthsOf(*form), stale);
            QCOMPARE(form->minimumWidth(),
                minimumMainWindowSize(0, form->layoutSizes()).width()
                    - (form->frameGeometry().width() - form->width()));
            QTRY_COMPARE(widthsOf(*form), measured);
        }

        QVERIFY(UserSettings().setMeasuredWidths(u"other"_s, stale));
        auto form = start();
        QCOMPARE(widthsOf(*form), measured);
        QCOMPARE(m_ui.errors, QStringList());
    }

    // Settings that cannot be written are reported, and the window still
    // closes and compiles.
    void unwritableSettingsAreReported()
    {
        const QString file = saveProject(u"projects/alpha.lvx"_s, u"Alpha"_s);
        QVERIFY(QDir().mkpath(userConfigDirectory()));
        ReadOnlyFolder readOnly(userConfigDirectory());
        if (!readOnly.isReadOnly())
            QSKIP(qPrintable(readOnly.reason()));
        auto form = start({ file });
        const QString message = languageText(
            u"msg28", { { u"name"_s, QDir::toNativeSeparators(UserSettings::defaultPath()) } });
        m_ui.fileNames = { path(u"alpha.phar"_s) };
        form->N6Click();
        QCOMPARE(m_ui.errors.size(), 2); // the settings, then the stand-in PHP
        QCOMPARE(m_ui.errors.at(0), message);
        m_ui.errors.clear();
        QVERIFY(form->close());
        QCOMPARE(m_ui.errors, QStringList { message });
    }

    void rememberedPlaceIsRestoredOnlyWhereItFits_data()
    {
        QTest::addColumn<QPoint>("offset"); // from the screen's available area
        QTest::addColumn<QSize>("grown"); // beyond the minimum size
        QTest::addColumn<bool>("restored");
        QTest::newRow("on the screen") << QPoint(10, 20) << QSize(30, 40) << true;
        QTest::newRow("right of the screen") << QPoint(5000, 20) << QSize(30, 40) << false;
        QTest::newRow("above the screen") << QPoint(10, -3000) << QSize(30, 40) << false;
        QTest::newRow("partly off") << QPoint(-50, 20) << QSize(30, 40) << false;
        QTest::newRow("smaller than the window can be") << QPoint(10, 20) << QSize(-30, 0) << false;
    }
    void rememberedPlaceIsRestoredOnlyWhereItFits()
    {
        QFETCH(QPoint, offset);
        QFETCH(QSize, grown);
        QFETCH(bool, restored);
        QRect available;
        QSize minimum;
        {
            // The minimum size as this platform's window has it.
            auto probe = start();
            available = probe->screen()->availableGeometry();
            minimum = probe->minimumSize() + (probe->frameGeometry().size() - probe->size());
        }
        const QRect place(available.topLeft() + offset, minimum + grown);
        QVERIFY(UserSettings().setWindowPlace({ place, false }));

        auto form = start();
        const QRect standard = placeOnScreen(QRect(QPoint(450, 320), form->startSize()), available);
        QTRY_COMPARE(form->frameGeometry(), restored ? place : standard);
        QVERIFY(available.contains(form->frameGeometry()));
    }

    // Each file dialog starts in the project's folder, else in the one
    // chosen last, and suggests the file it is about.
    void fileDialogsStartWhereTheProjectIs()
    {
        auto form = start();
        form->N3Click(); // cancelled: nothing is known yet
        form->N5Click();
        form->N6Click();
        QCOMPARE(m_ui.dialogs.at(0).start, QString());
        QCOMPARE(m_ui.dialogs.at(1).start, languageString(u"othr1") + u".lvx"_s);
        QCOMPARE(m_ui.dialogs.at(2).start, u"Plugin.phar"_s);

        // The last folder chosen, while the project has no file.
        QDir().mkpath(path(u"archives"_s));
        m_ui.fileNames = { path(u"archives/first.phar"_s) };
        form->project().document.setSetting(u"name"_s, u"My Plugin"_s);
        form->N6Click();
        form->N6Click();
        QCOMPARE(m_ui.dialogs.size(), 5);
        QCOMPARE(m_ui.dialogs.at(4).start, path(u"archives/My Plugin.phar"_s));
        m_ui.saveAnswers = { SaveAnswer::DontSave, SaveAnswer::DontSave };
        form->N3Click();
        QCOMPARE(m_ui.dialogs.at(5).start, path(u"archives"_s));

        // The project's folder and its file name once it has one.
        const QString file = saveProject(u"projects/mine.lvx"_s, u"Mine"_s);
        m_ui.fileNames = { file };
        form->N3Click();
        m_ui.dialogs.clear();
        form->N3Click();
        form->N5Click();
        form->N6Click();
        QCOMPARE(m_ui.dialogs.at(0).start, path(u"projects"_s));
        QCOMPARE(m_ui.dialogs.at(1).start, path(u"projects/mine.lvx"_s));
        QCOMPARE(m_ui.dialogs.at(2).start, path(u"projects/Mine.phar"_s));
    }

    void fileCommandsHaveTheirKeys()
    {
        auto form = start();
        QCOMPARE(form->N2->shortcut(), QKeySequence(QKeySequence::New));
        QCOMPARE(form->N3->shortcut(), QKeySequence(QKeySequence::Open));
        QCOMPARE(form->N4->shortcut(), QKeySequence(QKeySequence::Save));
        QVERIFY(!form->N5->shortcut().isEmpty());
        QVERIFY(!form->N6->shortcut().isEmpty());
        QSet<QKeySequence> keys;
        for (QAction *item : { form->N2, form->N3, form->N4, form->N5, form->N6 })
            keys.insert(item->shortcut());
        QCOMPARE(keys.size(), 5);

        // The key runs the command.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keySequence(form.get(), QKeySequence::Open);
        QCOMPARE(m_ui.dialogs.size(), 1);
        QCOMPARE(m_ui.dialogs.at(0).kind, u"open"_s);
    }

    // Every menu level has an access key for each caption, chosen when the
    // captions are set; Alt with it, Alt alone and F10 open the menus.
    void menusHaveAccessKeys()
    {
        auto form = start();
        QCOMPARE(form->N1->title(), u"&Файл"_s);
        QCOMPARE(form->N7->title(), u"&Метадата"_s);
        QCOMPARE(form->N8->title(), u"&Language"_s);
        QStringList file;
        for (const QAction *item : form->N1->actions())
            file.append(item->text());
        QCOMPARE(file,
            QStringList({ u"&Новый плагин"_s, u"&Открыть"_s, u"&Сохранить"_s,
                u"Со&хранить как..."_s, u"С&компилировать"_s }));
        QCOMPARE(form->N9->text(), u"&Формат MCPE текста"_s);
        QCOMPARE(form->I1->text(), u"&ID MCPE эффектов"_s);
        QStringList languages;
        for (const QAction *item : form->N8->actions())
            languages.append(item->text());
        QCOMPARE(languages,
            QStringList(
                { u"&English"_s, u"&Русский"_s, u"&Українська"_s, u"&中文"_s, u"&Lietuvių"_s }));

        // New captions bring their own keys.
        setLanguageString(u"menu3", u"Save all"_s);
        setLanguageString(u"menu5", u"Save"_s);
        form->UpdateStringsLanguage();
        QCOMPARE(form->N2->text(), u"&Save all"_s);
        QCOMPARE(form->N4->text(), u"S&ave"_s);
    }

    void menusOpenFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("opened"); // the menu that shows
        QTest::newRow("F10") << u"F10"_s << u"N1"_s;
        QTest::newRow("Alt with the access key") << u"Alt+М"_s << u"N7"_s;
        QTest::newRow("Alt, then Down") << u"Alt"_s << u"N1"_s;
    }
    void menusOpenFromTheKeyboard()
    {
        QFETCH(QString, keys);
        QFETCH(QString, opened);
        auto form = start();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->sTreeView1->setFocus();
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (keys == u"Alt"_s) {
            QTest::keyClick(focus, Qt::Key_Alt);
            // The menu bar takes the keys now, its first menu marked.
            QTRY_COMPARE(form->MainMenu1->activeAction(), form->N1->menuAction());
            QTest::keyClick(form->MainMenu1, Qt::Key_Down);
        } else if (keys == u"F10"_s) {
            QTest::keyClick(focus, Qt::Key_F10);
        } else {
            // Cyrillic, which QTest's key names lack.
            const QKeySequence sequence(keys);
            QTest::sendKeyEvent(QTest::Click, focus, sequence[0].key(), keys.right(1).toLower(),
                sequence[0].keyboardModifiers());
        }
        QMenu *menu = form->MainMenu1->findChild<QMenu *>(opened);
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        menu->close();
    }

    void dialogsBelongToTheMainWindow()
    {
        auto form = start();
        QApplication::setActiveWindow(nullptr);
        QCOMPARE(dialogOwner(), form.get());
        {
            QDialog modal(form.get());
            QWidget *owner = nullptr;
            QTimer::singleShot(0, &modal, [&] {
                owner = dialogOwner();
                modal.accept();
            });
            modal.exec();
            QCOMPARE(owner, &modal);
        }
        form.reset();
        QCOMPARE(dialogOwner(), nullptr);
    }

    void startupRequestAsksTheServerOnce()
    {
        RecordingServer server;
        QVERIFY(writeFile(path(u"Server.ini"_s),
            "[SERVER]\r\naddress=127.0.0.1:" + QByteArray::number(server.port()) + "\r\n"));
        auto form = start();
        // Sent once the window is shown, not before.
        QCOMPARE(server.requests, QStringList());
        QTRY_COMPARE(server.requests, QStringList { u"GET /lumavane/empty.txt HTTP/1.1"_s });
        QTest::qWait(100);
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
    }

    void startupRequestFailureShowsNothing_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("nothing listens") << false;
        // Takes the connection and never answers: the time limit ends the wait.
        QTest::newRow("silent server") << true;
    }
    void startupRequestFailureShowsNothing()
    {
        QFETCH(bool, listening);
        LumavaneTest::ClosedPort closed;
        QTcpServer silent;
        if (listening)
            QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        const quint16 port = listening ? silent.serverPort() : closed.port();
        QVERIFY(port != 0);
        QVERIFY(writeFile(path(u"Server.ini"_s),
            "[SERVER]\r\naddress=127.0.0.1:" + QByteArray::number(port) + "\r\n"));
        auto form = start();
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors, QStringList());
        QVERIFY(!form->isQuitRequested());
        QTRY_COMPARE(form->windowTitle(), NewProjectTitle);
    }

    void unsavedWorkIsAskedAbout_data()
    {
        QTest::addColumn<QString>("command"); // close, new, open
        QTest::addColumn<bool>("bound"); // opened from a file, or new
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("answer"); // none when nothing is to be asked
        const QStringList answers
            = { u"save"_s, u"save cancelled"_s, u"save fails"_s, u"don't save"_s, u"cancel"_s };
        for (const QString &command : { u"close"_s, u"new"_s, u"open"_s }) {
            for (const bool bound : { false, true }) {
                const QString binding = bound ? u"bound"_s : u"new project"_s;
                for (const QString &state : { u"untouched"_s, u"looked at"_s, u"just saved"_s }) {
                    QTest::addRow(
                        "%s, %s, %s", qPrintable(command), qPrintable(binding), qPrintable(state))
                        << command << bound << state << u"none"_s;
                }
                QStringList states = { u"modified"_s, u"settings typed"_s };
                if (bound)
                    states.append(u"event deleted"_s); // a new project has no event
                for (const QString &state : states) {
                    for (const QString &answer : answers) {
                        // A bound project saves without a dialog.
                        if (bound && answer == u"save cancelled"_s)
                            continue;
                        QTest::addRow("%s, %s, %s, %s", qPrintable(command), qPrintable(binding),
                            qPrintable(state), qPrintable(answer))
                            << command << bound << state << answer;
                    }
                }
            }
        }
    }
    void unsavedWorkIsAskedAbout()
    {
        QFETCH(QString, command);
        QFETCH(bool, bound);
        QFETCH(QString, state);
        QFETCH(QString, answer);
        const QString other = saveProject(u"other.lvx"_s, u"Other"_s);
        const QString boundFile = saveProjectWithEvent(u"bound/start.lvx"_s);
        const QString savedFile = path(u"saved.lvx"_s);
        auto form = start(bound ? QStringList { boundFile } : QStringList());
        QSignalSpy quit(form.get(), &TForm1::quitRequested);
        const QString ownFile = bound ? boundFile : savedFile;

        // The user's work, and how to find it in a file.
        QByteArray work;
        if (state == u"looked at"_s) {
            form->OpenPluginSettings();
            QTest::mouseClick(form->settingsEditor().sBitBtn1(), Qt::LeftButton);
            if (bound) {
                form->OpenPhpScript();
                QTest::mouseClick(form->eventScriptEditor().sBitBtn3(), Qt::LeftButton);
            }
        } else if (state == u"modified"_s || state == u"just saved"_s) {
            form->OpenPluginSettings();
            typeIntoCell(*form, 0, u"Unsaved"_s);
            QTest::mouseClick(form->settingsEditor().sBitBtn1(), Qt::LeftButton);
            work = "name=\"Unsaved\"";
            if (state == u"just saved"_s) {
                m_ui.fileNames = { savedFile };
                form->N4->trigger();
            }
        } else if (state == u"settings typed"_s) {
            form->OpenPluginSettings();
            typeIntoCell(*form, 0, u"Typed"_s);
            work = "name=\"Typed\"";
        } else if (state == u"event deleted"_s) {
            form->OpenPhpScript();
            deleteSelectedEvent(*form);
            QCOMPARE(form->eventScriptEditor().sListView2()->topLevelItemCount(), 0);
        }
        const QByteArray before = readFile(ownFile);
        const auto holdsWork = [&](const QByteArray &file) {
            return state == u"event deleted"_s ? !file.isEmpty() && !file.contains("ev_1")
                                               : !work.isEmpty() && file.contains(work);
        };
        const bool alreadySaved = state == u"just saved"_s;
        QCOMPARE(holdsWork(before), alreadySaved);
        const EditorMode page = form->Window();
        const QString projectName = form->project().ProjectName;
        m_ui = ScriptedUserInterface();
        setUserInterface(&m_ui);

        const bool asked = answer != u"none"_s;
        const bool saving = answer.startsWith(u"save"_s);
        QStringList dialogs;
        if (saving && !bound) {
            dialogs.append(u"save"_s);
            m_ui.fileNames.append(answer == u"save cancelled"_s ? QString()
                    : answer == u"save fails"_s                 ? path(u"gone/saved.lvx"_s)
                                                                : savedFile);
        }
        if (bound && answer == u"save fails"_s)
            QVERIFY(QDir(path(u"bound"_s)).removeRecursively());
        const bool goesOn = !asked || answer == u"save"_s || answer == u"don't save"_s;
        if (command == u"open"_s && goesOn) {
            dialogs.append(u"open"_s);
            m_ui.fileNames.append(other);
        }
        if (answer == u"save"_s || answer == u"save cancelled"_s || answer == u"save fails"_s)
            m_ui.saveAnswers = { SaveAnswer::Save };
        else if (answer == u"don't save"_s)
            m_ui.saveAnswers = { SaveAnswer::DontSave };
        else if (answer == u"cancel"_s)
            m_ui.saveAnswers = { SaveAnswer::Cancel };

        bool closed = false;
        if (command == u"close"_s)
            closed = form->close();
        else if (command == u"new"_s)
            form->N2->trigger();
        else
            form->N3->trigger();

        // Asked exactly when there was unsaved work, in the interface's words.
        QCOMPARE(m_ui.saveQuestions.size(), asked ? 1 : 0);
        if (asked) {
            const SaveQuestion &question = m_ui.saveQuestions.constFirst();
            QCOMPARE(question.text,
                setTextIntoVarInString(languageString(u"msg10"), u"name"_s, projectName));
            QCOMPARE(question.save, languageString(u"btn14"));
            QCOMPARE(question.dontSave, languageString(u"btn15"));
            QCOMPARE(question.cancel, languageString(u"btn2"));
        }
        QStringList shown;
        for (const ScriptedUserInterface::Dialog &dialog : m_ui.dialogs)
            shown.append(dialog.kind);
        QCOMPARE(shown, dialogs);
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(m_ui.errors.size(), answer == u"save fails"_s ? 1 : 0);

        // On disk: the work where the user saved it, nothing else changed.
        if (answer == u"save"_s) {
            QVERIFY(holdsWork(readFile(ownFile)));
        } else if (!(bound && answer == u"save fails"_s)) {
            QCOMPARE(readFile(ownFile), before);
            if (!bound && !alreadySaved)
                QVERIFY(!QFile::exists(savedFile));
        }
        QVERIFY(readFile(other).contains("name=\"Other\"")); // never written

        if (!goesOn) {
            // The window and the project stay; so does the work: on its page,
            // or in the document once a failed save has taken it from there.
            QVERIFY(!closed);
            QCOMPARE(quit.size(), 0);
            QVERIFY(form->isVisible());
            QCOMPARE(form->project().GlobalPluginDirectory, bound ? boundFile : QString());
            const bool confirmed = state == u"modified"_s || answer == u"save fails"_s;
            QCOMPARE(form->Window(), confirmed ? EditorMode::None : page);
            QCOMPARE(form->project().isModified(), confirmed);
            if (state == u"event deleted"_s) {
                QCOMPARE(form->project().document.events()->size(), confirmed ? 0 : 1);
                if (!confirmed)
                    QCOMPARE(form->eventScriptEditor().sListView2()->topLevelItemCount(), 0);
            } else if (confirmed) {
                QVERIFY(form->project().document.serialize().contains(work));
            } else {
                QCOMPARE(form->settingsEditor().value(u"name"), u"Typed"_s);
            }
            return;
        }
        if (command == u"close"_s) {
            QVERIFY(closed);
            QCOMPARE(quit.size(), 1);
            QCOMPARE(quit.at(0).at(0).toInt(), 0);
            return;
        }
        QCOMPARE(quit.size(), 0);
        QCOMPARE(form->Window(), EditorMode::None);
        QVERIFY(!form->project().isModified());
        if (command == u"new"_s) {
            QCOMPARE(form->project().GlobalPluginDirectory, QString());
            QCOMPARE(form->project().document.setting(u"name"_s), u"Plugin"_s);
        } else {
            QCOMPARE(form->project().GlobalPluginDirectory, other);
            QCOMPARE(form->project().document.setting(u"name"_s), u"Other"_s);
        }
    }

    void failedCheckOfTheTypedSettingsStopsTheSave()
    {
        const QString file = saveProject(u"bound.lvx"_s, u"Bound"_s);
        const QByteArray before = readFile(file);
        auto form = start({ file });
        form->OpenPluginSettings();
        typeIntoCell(*form, 0, QString());
        m_ui.saveAnswers = { SaveAnswer::Save };
        QVERIFY(!form->close());
        QCOMPARE(m_ui.saveQuestions.size(), 1);
        QCOMPARE(m_ui.messages,
            QStringList { setTextIntoVarInString(
                languageString(u"msg3"), u"name"_s, languageString(u"cnfg1")) });
        QCOMPARE(readFile(file), before);
        QCOMPARE(form->Window(), EditorMode::Settings);
        QCOMPARE(form->settingsEditor().value(u"name"), QString());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
