#include "codeview/ui/codeviewwindow.h"

#include "app/ui/mainwindow.h"
#include "codeview/ui/codeeditor.h"
#include "common/programdirectory.h"
#include "events/catalog.h"
#include "events/ui/actionlistview.h"
#include "events/ui/actiontextdialog.h"
#include "events/ui/eventscripteditor.h"
#include "i18n/inifile.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "phprun.h"
#include "pluginbuild/pluginbuilder.h"
#include "pluginbuild/pluginfiles.h"
#include "programfolder.h"
#include "project/projectdocument.h"
#include "scriptedui.h"
#include "settings/ui/settingseditor.h"
#include "testsupport.h"

#include <QAction>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace TestSupport;

using Event = ProjectDocument::Event;
using Events = QList<Event>;

Q_DECLARE_METATYPE(Lumavane::PluginSettings)

namespace {

Event makeEvent(const QString &id, const QList<std::pair<int, QString>> &actions)
{
    Event made { id, {} };
    for (const auto &[action, text] : actions)
        made.actions.append({ action, writeArgumentField(text) });
    return made;
}

// The settings of a new project, with those given.
PluginSettings newSettings(const QString &name, const QString &main, const QString &api)
{
    ProjectDocument document;
    document.resetToNewProject();
    PluginSettings settings = PluginSettings::fromDocument(document);
    settings.name = name;
    settings.main = main;
    settings.api = api;
    return settings;
}

// What a user of the view reads: its lines.
QString shown(const CodeEditor *view) { return view->toPlainText(); }

QString joined(const QStringList &lines) { return lines.join(u'\n'); }

// The files of the archive as PHP's Phar reads them, by their path in it.
QJsonObject archiveFiles(const QString &archive)
{
    const PhpRun php = PhpRun::run({ u"-r"_s, uR"(
$p = new Phar($argv[1]);
$prefix = 'phar://' . $argv[1] . '/';
$out = [];
foreach (new RecursiveIteratorIterator($p) as $f) {
    $out[substr($f->getPathname(), strlen($prefix))] = base64_encode(file_get_contents($f->getPathname()));
}
echo json_encode($out);)"_s,
        archive });
    if (php.exitCode != 0)
        qWarning("%s", php.err.constData());
    return QJsonDocument::fromJson(php.out).object();
}

QByteArray fileOf(const QJsonObject &files, const QString &path)
{
    return QByteArray::fromBase64(files.value(path).toString().toLatin1());
}

// Runs act once window is shown (from inside its modal loop).
void whenShown(QWidget *window, std::function<void()> act)
{
    auto *poll = new QTimer(window);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [poll, window, act] {
        if (!window->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act();
        if (window->isVisible())
            window->close();
    });
    poll->start();
}

} // namespace

class TestCodeViewWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramFolder> m_dir;
    ScriptedUserInterface m_ui;

    QString path(const QString &relative) const { return m_dir->filePath(relative); }

    // A project file with these settings and events, saved by the program.
    QString saveProject(const PluginSettings &settings, const Events &events)
    {
        ProjectDocument document;
        document.resetToNewProject();
        settings.writeTo(document);
        QString error;
        if (!document.writeEvents(events) || !document.saveFile(path(u"plugin.lvx"_s), &error)) {
            qWarning("%s", qPrintable(error));
            return QString();
        }
        return path(u"plugin.lvx"_s);
    }
    std::unique_ptr<TForm1> start(const QString &project = QString())
    {
        auto form
            = std::make_unique<TForm1>(project.isEmpty() ? QStringList() : QStringList { project });
        form->show();
        return form;
    }
    // Opens the view from its menu item and waits until it shows the files.
    CodeViewWindow &openView(TForm1 &form)
    {
        form.N13->trigger();
        CodeViewWindow &view = form.codeView();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&view)); }();
        return view;
    }
    // The archive a real build packs of the document.
    QJsonObject compiled(const ProjectDocument &document)
    {
        QTemporaryDir root;
        BuildRequest request;
        request.programDirectory = QStringLiteral(LUMAVANE_DIST_DIR "/");
        request.buildDirectory = root.filePath(u"compile"_s);
        request.target = root.filePath(u"Plugin.phar"_s);
        const BuildResult result = buildPlugin(document, request);
        if (!result.ok) {
            qWarning("%s", qPrintable(result.error));
            return {};
        }
        return archiveFiles(result.archivePath);
    }
    void typeIntoCell(TForm1 &form, int row, const QString &text)
    {
        QTableWidget *grid = form.settingsEditor().ValueListEditor1();
        grid->setCurrentCell(row, 1);
        // The editor closed by leaving its cell goes only now, so that it is not found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid->editItem(grid->item(row, 1));
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }
    void selectAction(TForm1 &form, int row)
    {
        QTreeWidgetItem *item = form.eventScriptEditor().sListView1()->topLevelItem(row);
        QVERIFY(item);
        form.eventScriptEditor().sListView1()->setCurrentItem(item);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<ProgramFolder>(m_ui);
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void showsWhatCompileWrites_data()
    {
        QTest::addColumn<PluginSettings>("settings");
        QTest::addColumn<Events>("events");
        QTest::addColumn<QString>("classPath");
        const QStringList tricky = { u"say \"hi\" for $5 \\o/"_s,
            u"\u00a7aGreen \u00a7lbold \u041f\u0440\u0438\u0432\u0435\u0442"_s,
            u"?> <?php exit(3);"_s };
        QTest::newRow("new project") << newSettings(u"Plugin"_s, u"Plugin\\Main"_s, u"5.0.0"_s)
                                     << Events() << u"src/Plugin/Main.php"_s;
        QTest::newRow("the example of the plugin events")
            << newSettings(u"Plugin"_s, u"Plugin\\Main"_s, u"1.0.0"_s)
            << Events { makeEvent(u"ev_1"_s, { { MessageActionId, u"Hello"_s } }) }
            << u"src/Plugin/Main.php"_s;
        QTest::newRow("three plugin events, any text")
            << newSettings(u"Greeter"_s, u"Greeter\\Main"_s, u"5.0.0"_s)
            << Events { makeEvent(u"ev_3"_s, { { MessageActionId, tricky[0] } }),
                   makeEvent(u"ev_1"_s,
                       { { MessageActionId, tricky[1] }, { MessageActionId, tricky[2] } }),
                   makeEvent(u"ev_2"_s, { { MessageActionId, u"loading"_s } }) }
            << u"src/Greeter/Main.php"_s;
        QTest::newRow("main without a backslash")
            << newSettings(u"Solo"_s, u"Main"_s, u"5.0.0"_s)
            << Events { makeEvent(u"ev_1"_s, { { MessageActionId, u"x"_s } }) }
            << u"src/Main/Main.php"_s;
        QTest::newRow("deep namespace")
            << newSettings(u"Deep"_s, u"a\\b\\C"_s, u"5.0.0"_s)
            << Events { makeEvent(u"ev_2"_s, { { MessageActionId, u"x"_s } }) }
            << u"src/a/b/C.php"_s;
        QTest::newRow("player events")
            << newSettings(u"Greeter"_s, u"Greeter\\Main"_s, u"5.0.0"_s)
            << Events { makeEvent(u"ev_4"_s,
                            { { PlayerMessageActionId, u"Hi {player}!"_s },
                                { BroadcastActionId, u"{player} joined"_s } }),
                   makeEvent(u"ev_6"_s, { { CommandActionId, u"say {player} \"spoke\""_s } }),
                   makeEvent(u"ev_7"_s, { { KickActionId, u"Out, {player}"_s } }) }
            << u"src/Greeter/Main.php"_s;
        QTest::newRow("player and plugin events, API 4")
            << newSettings(u"Greeter"_s, u"Greeter\\Main"_s, u"4.0.0"_s)
            << Events { makeEvent(u"ev_1"_s, { { MessageActionId, u"on"_s } }),
                   makeEvent(u"ev_8"_s, { { PlayerMessageActionId, u"back"_s } }),
                   makeEvent(u"ev_1"_s, { { BroadcastActionId, u"merged"_s } }) }
            << u"src/Greeter/Main.php"_s;
    }
    void showsWhatCompileWrites()
    {
        QFETCH(PluginSettings, settings);
        QFETCH(Events, events);
        QFETCH(QString, classPath);
        auto form = start(saveProject(settings, events));
        CodeViewWindow &view = openView(*form);
        const ProjectDocument &document = form->project().document;

        // The generators' output, line for line.
        QCOMPARE(shown(view.pluginYmlView()), joined(pluginYmlLines(settings)));
        QCOMPARE(shown(view.mainClassView()),
            joined(mainClassLines(splitMain(settings.main), settings.api, pluginEvents(document))));
        QCOMPARE(view.tabs()->tabText(0), u"plugin.yml"_s);
        QCOMPARE(view.tabs()->tabText(1), classPath);
        QVERIFY(view.problems()->isHidden() || !view.preview().warnings.isEmpty());

        // And the files a real build packs, under those names.
        const QJsonObject archive = compiled(document);
        QCOMPARE(archive.keys(), QStringList({ u"plugin.yml"_s, classPath }));
        QCOMPARE(fileOf(archive, u"plugin.yml"_s), textFileBytes(view.pluginYmlView()->lines()));
        QCOMPARE(fileOf(archive, classPath), textFileBytes(view.mainClassView()->lines()));
    }

    void settingsEditShownBeforeOk()
    {
        auto form = start(saveProject(newSettings(u"Greeter"_s, u"Greeter\\Main"_s, u"5.0.0"_s),
            { makeEvent(u"ev_1"_s, { { MessageActionId, u"hi"_s } }) }));
        CodeViewWindow &view = openView(*form);
        const quint64 revision = form->project().document.revision();
        form->OpenPluginSettings();

        typeIntoCell(*form, 0, u"Typed"_s); // the name, its editor still open
        QTRY_COMPARE(view.pluginYmlView()->lines().constFirst(), u"name: Typed"_s);
        QCOMPARE(form->settingsEditor().ValueListEditor1()->item(0, 1)->text(), u"Greeter"_s);
        // Escape gives the cell its value back, and the view with it.
        QTest::keyClick(
            form->settingsEditor().ValueListEditor1()->viewport()->findChild<QLineEdit *>(),
            Qt::Key_Escape);
        QTRY_COMPARE(view.pluginYmlView()->lines().constFirst(), u"name: Greeter"_s);

        typeIntoCell(*form, 1, u"Other\\Plugin"_s); // main
        QTRY_COMPARE(view.tabs()->tabText(1), u"src/Other/Plugin.php"_s);
        QCOMPARE(view.mainClassView()->lines().at(2), u"namespace Other;"_s);
        QCOMPARE(view.mainClassView()->lines().at(6), u"class Plugin extends PluginBase{"_s);
        QCOMPARE(form->project().document.revision(), revision);

        // Cancel: the view shows the document again.
        QTest::mouseClick(form->settingsEditor().sBitBtn2(), Qt::LeftButton);
        QVERIFY(form->settingsEditor().ValueListEditor1()->isHidden());
        QTRY_COMPARE(view.tabs()->tabText(1), u"src/Greeter/Main.php"_s);
        // OK: the document's new values.
        form->OpenPluginSettings();
        typeIntoCell(*form, 2, u"2.0.0"_s);
        QTest::mouseClick(form->settingsEditor().sBitBtn1(), Qt::LeftButton);
        QCOMPARE(m_ui.messages, QStringList());
        QCOMPARE(form->project().document.setting(u"version"_s), u"2.0.0"_s);
        QTRY_COMPARE(view.pluginYmlView()->lines().at(2), u"version: 2.0.0"_s);
    }

    void eventEditShownBeforeOk()
    {
        auto form = start(saveProject(newSettings(u"Greeter"_s, u"Greeter\\Main"_s, u"5.0.0"_s),
            { makeEvent(u"ev_1"_s, { { MessageActionId, u"hi"_s } }) }));
        CodeViewWindow &view = openView(*form);
        const QStringList stored = view.mainClassView()->lines();
        form->OpenPhpScript();
        EventScriptEditor &editor = form->eventScriptEditor();

        // A new action, through the action text dialog as a drop opens it.
        TForm4 &dialog = form->actionTextDialog();
        whenShown(&dialog, [&dialog] {
            dialog.sEdit1()->setText(u"added"_s);
            QTRY_VERIFY(dialog.sBitBtn2()->isEnabled());
            QTest::mouseClick(dialog.sBitBtn2(), Qt::LeftButton);
        });
        editor.sListView1DragDrop(u"sImage1"_s);
        QCOMPARE(form->eventScriptEditor().sListView1()->topLevelItemCount(), 2);
        QTRY_VERIFY(
            view.mainClassView()->lines().contains(u"$this->getLogger()->info(\"added\");"_s));
        QCOMPARE(form->project().document.events()->constFirst().actions.size(), 1);

        // A deleted action goes at once, too.
        selectAction(*form, 0);
        editor.deleteSelectedAction();
        QTRY_VERIFY(
            !view.mainClassView()->lines().contains(u"$this->getLogger()->info(\"hi\");"_s));
        QCOMPARE(shown(view.mainClassView()),
            joined(mainClassLines(splitMain(u"Greeter\\Main"_s), u"5.0.0"_s,
                { makeEvent(u"ev_1"_s, { { MessageActionId, u"added"_s } }) })));

        // An event without actions is not written by OK, and not shown.
        editor.sBitBtn6Click();
        QTRY_COMPARE(view.mainClassView()->lines().size(), stored.size() - 3);

        // Cancel: what the document holds.
        QTest::mouseClick(form->eventScriptEditor().sBitBtn4(), Qt::LeftButton);
        QTRY_COMPARE(view.mainClassView()->lines(), stored);
        QCOMPARE(m_ui.errors, QStringList());
    }

    void refusedPluginShowsTheCheck()
    {
        auto form = start(saveProject(newSettings(u"bad name!"_s, u"Greeter\\class"_s, u"5.0.0"_s),
            { makeEvent(u"ev_1"_s, { { MessageActionId, u"hi"_s } }) }));
        CodeViewWindow &view = openView(*form);
        const QString nameProblem
            = setTextIntoVarInString(languageString(u"chck1"), u"name"_s, u"bad name!"_s);
        QVERIFY(!view.problems()->isHidden());
        const QStringList said = view.problems()->text().split(u'\n');
        QCOMPARE(said.size(), 3);
        QCOMPARE(said.at(0), languageString(u"msg23"));
        QVERIFY(said.at(1).startsWith(u"\u2022 "_s + nameProblem));
        QVERIFY(said.at(2).contains(u"\"class\""_s));
        // The files are still shown, as they would be made.
        QCOMPARE(view.pluginYmlView()->lines().constFirst(), u"name: \"bad name!\""_s);
        QCOMPARE(view.mainClassView()->lines().at(6), u"class class extends PluginBase{"_s);
        // The view's place in the window: the messages above the code.
        QVERIFY(view.problems()->geometry().bottom() < view.tabs()->geometry().top());

        // Fixed while typing: the messages go.
        form->OpenPluginSettings();
        typeIntoCell(*form, 0, u"Greeter"_s);
        typeIntoCell(*form, 1, u"Greeter\\Main"_s);
        QTRY_VERIFY2(view.problems()->isHidden(), qPrintable(view.problems()->text()));
        // A warning alone is said without the refusal.
        typeIntoCell(*form, 3, u"4.0.0"_s);
        QTRY_VERIFY(!view.problems()->isHidden());
        QVERIFY(!view.problems()->text().contains(languageString(u"msg23")));
        QCOMPARE(view.problems()->text(), u"\u2022 "_s + view.preview().warnings.constFirst());
    }

    void markFollowsTheSelection()
    {
        Event many = makeEvent(u"ev_1"_s, {});
        for (int i = 0; i < 200; ++i)
            many.actions.append({ MessageActionId, writeArgumentField(u"message %1"_s.arg(i)) });
        auto form = start(saveProject(newSettings(u"Greeter"_s, u"Greeter\\Main"_s, u"5.0.0"_s),
            { many,
                makeEvent(u"ev_4"_s,
                    { { PlayerMessageActionId, u"Hi {player}"_s }, { KickActionId, u"Go"_s } }) }));
        CodeViewWindow &view = openView(*form);
        view.resize(500, 300);
        view.tabs()->setCurrentIndex(0);
        form->OpenPhpScript();
        QCoreApplication::processEvents();
        CodeEditor *code = view.mainClassView();

        // The first event is selected on opening: its method.
        const int method = int(code->lines().indexOf(u"public function onEnable() : void{"_s));
        QCOMPARE(code->markedLines(), LineRange({ method, method + 202 }));
        QCOMPARE(view.tabs()->currentWidget(), code);

        // An action far down: its line, scrolled into view.
        selectAction(*form, 180);
        const int line
            = int(code->lines().indexOf(u"$this->getLogger()->info(\"message 180\");"_s));
        QCOMPARE(code->markedLines(), LineRange({ line, line }));
        const int top = code->verticalScrollBar()->value();
        QVERIFY2(top <= line
                && line < top + code->viewport()->height() / code->fontMetrics().lineSpacing(),
            qPrintable(QString::number(top)));

        // The other event and its second action.
        QTreeWidgetItem *player = form->eventScriptEditor().sListView2()->topLevelItem(1);
        form->eventScriptEditor().sListView2()->setCurrentItem(player);
        const int join = int(code->lines().indexOf(
            u"public function onPlayerJoin(PlayerJoinEvent $event) : void{"_s));
        QCOMPARE(code->markedLines(), LineRange({ join, join + 3 }));
        selectAction(*form, 1);
        QCOMPARE(code->markedLines(), LineRange({ join + 2, join + 2 }));
        QCOMPARE(code->lines().at(join + 2), u"$event->getPlayer()->kick(\"Go\");"_s);

        // The mark stays on the action when lines above it go.
        form->eventScriptEditor().sListView2()->setCurrentItem(
            form->eventScriptEditor().sListView2()->topLevelItem(0));
        selectAction(*form, 150);
        form->eventScriptEditor().sListView1()->setCurrentItem(
            form->eventScriptEditor().sListView1()->topLevelItem(0));
        form->eventScriptEditor().deleteSelectedAction(); // message 0; message 1 is selected
        QTRY_COMPARE(code->lines().at(code->markedLines()->first),
            u"$this->getLogger()->info(\"message 1\");"_s);

        // No event selected, or the page closed: nothing marked.
        form->eventScriptEditor().sListView2()->clearSelection();
        QCOMPARE(code->markedLines(), std::nullopt);
        form->eventScriptEditor().sListView2()->setCurrentItem(
            form->eventScriptEditor().sListView2()->topLevelItem(0));
        QVERIFY(code->markedLines());
        QTest::mouseClick(form->eventScriptEditor().sBitBtn4(), Qt::LeftButton);
        QCOMPARE(code->markedLines(), std::nullopt);
    }

    void followsTheLanguage_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("open") << false;
        // It catches up when opened again.
        QTest::newRow("closed while switching") << true;
    }
    void followsTheLanguage()
    {
        QFETCH(bool, closed);
        auto form
            = start(saveProject(newSettings(u"bad name!"_s, u"Greeter\\Main"_s, u"5.0.0"_s), {}));
        CodeViewWindow &view = openView(*form);
        QCOMPARE(view.windowTitle(), languageString(u"ttl5"));
        QCOMPARE(withoutAccessKey(form->N13->text()), languageString(u"menu10"));

        if (closed)
            view.close();
        form->SetLanguage(Language::English);
        QCOMPARE(m_ui.errors, QStringList());
        if (closed)
            openView(*form);
        IniFile english;
        english.parse(builtInLanguageFile(Language::English));
        const auto text = [&english](const QString &section, const QString &key) {
            return english.readString(section, key, QString());
        };
        QCOMPARE(view.windowTitle(), text(u"TTL"_s, u"ttl5"_s));
        QCOMPARE(view.windowTitle(), u"The plugin as it will be compiled"_s);
        QCOMPARE(withoutAccessKey(form->N13->text()), text(u"MENU"_s, u"menu10"_s));
        QCOMPARE(view.tabs()->tabToolTip(0), text(u"PGS"_s, u"pgs3"_s));
        QCOMPARE(view.tabs()->tabToolTip(1), text(u"PGS"_s, u"pgs4"_s));
        QVERIFY(view.problems()->text().startsWith(text(u"MSG"_s, u"msg23"_s) + u'\n'));
        QVERIFY(view.problems()->text().contains(
            setTextIntoVarInString(text(u"CHCK"_s, u"chck1"_s), u"name"_s, u"bad name!"_s)));
    }

    void menuKeysAndPlace()
    {
        auto form = start();
        QVERIFY(form->N7->actions().contains(form->N13));
        QCOMPARE(form->N13->shortcuts(),
            QList<QKeySequence>(
                { QKeySequence(Qt::Key_F12), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G) }));

        CodeViewWindow &view = openView(*form);
        QVERIFY(!view.isModal());
        // Centred over the main window, as the other small windows.
        const QRect main = form->frameGeometry();
        QVERIFY(std::abs(view.frameGeometry().center().x() - main.center().x()) <= 1);
        QVERIFY(std::abs(view.frameGeometry().center().y() - main.center().y()) <= 1);

        // Closing hides it; it comes back with the size the user gave it.
        view.resize(777, 555);
        view.close();
        QVERIFY(view.isHidden());
        form->N13->trigger();
        QVERIFY(view.isVisible());
        QCOMPARE(view.size(), QSize(777, 555));
        QCOMPARE(&form->codeView(), &view);
    }

    void writesNothing()
    {
        auto form = start(saveProject(newSettings(u"Greeter"_s, u"Greeter\\Main"_s, u"5.0.0"_s),
            { makeEvent(u"ev_1"_s, { { MessageActionId, u"hi"_s } }) }));
        const QByteArray project = readFile(path(u"plugin.lvx"_s));
        QCoreApplication::processEvents();
        const QStringList files = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden);
        const quint64 revision = form->project().document.revision();
        CodeViewWindow &view = openView(*form);
        form->OpenPhpScript();
        view.refresh();
        QTest::mouseClick(form->eventScriptEditor().sBitBtn4(), Qt::LeftButton);
        form->OpenPluginSettings();
        typeIntoCell(*form, 0, u"Other"_s);
        view.refresh();
        QCOMPARE(form->project().document.revision(), revision);
        QVERIFY(!form->project().isModified());
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden), files);
        QCOMPARE(readFile(path(u"plugin.lvx"_s)), project);
    }
};

QTEST_MAIN(TestCodeViewWindow)
#include "test_codeviewwindow.moc"
