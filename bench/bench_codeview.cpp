// How much the plugin view costs the GUI thread for a large project, and
// what a keystroke costs while it is open.
//
//   bench_codeview PROGRAM_DIR [ACTIONS] [ROUNDS]    (defaults: 10000, 9)
//
// The main window opens a project of ACTIONS actions (message actions in the
// three plugin events, messages and kicks in a player event) with the plugin
// view shown, on the offscreen platform. Printed, as medians over ROUNDS:
// showing the view the first time; with the event script editor open, one
// action changed, the view's update split into reading the page, generating
// the files and the text shown; with the settings editor open, one character
// typed into the name (what the keystroke itself costs) and the update the
// pause after it brings.

#include "app/ui/mainwindow.h"
#include "benchsupport.h"
#include "codeview/pluginpreview.h"
#include "codeview/ui/codeeditor.h"
#include "codeview/ui/codeviewwindow.h"
#include "common/programdirectory.h"
#include "events/catalog.h"
#include "events/ui/eventscripteditor.h"
#include "gui/userinterface.h"
#include "pluginbuild/pluginfiles.h"
#include "project/projectdocument.h"
#include "settings/ui/settingseditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace BenchSupport;

namespace {

QList<ProjectDocument::Event> generatedEvents(int actions)
{
    const QString ids[] = { u"ev_1"_s, u"ev_2"_s, u"ev_3"_s, u"ev_4"_s };
    QList<ProjectDocument::Event> events;
    for (const QString &id : ids)
        events.append({ id, {} });
    for (int i = 0; i < actions; ++i) {
        ProjectDocument::Event &event = events[i % 4];
        const bool player = event.id == u"ev_4"_s;
        const int action
            = player ? (i % 8 == 3 ? KickActionId : PlayerMessageActionId) : MessageActionId;
        event.actions.append(
            { action, writeArgumentField(u"\u00a7aMessage %1 for {player}"_s.arg(i)) });
    }
    return events;
}

double milliseconds(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

void print(const QString &what, const std::vector<double> &times)
{
    QTextStream(stdout) << what.leftJustified(52) << QString::number(median(times), 'f', 2) << " ms"
                        << Qt::endl;
}

// The messages of the program go nowhere: there is nobody to answer them.
class SilentUserInterface : public UserInterface
{
public:
    using MessageSink::message;
    void message(const QString &, MessageKind) override { }
    void error(const QString &text) override { fail(u"error: "_s + text); }
    QString openFileName(const QString &, const QString &) override { return {}; }
    QString saveFileName(
        const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    SaveAnswer askToSave(const SaveQuestion &) override { return SaveAnswer::DontSave; }
    bool confirmReplace(const QString &) override { return false; }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const int actions = args.size() > 2 ? args.at(2).toInt() : 10000;
    const int rounds = args.size() > 3 ? args.at(3).toInt() : 9;
    if (args.size() < 2 || actions <= 0 || rounds <= 0)
        fail(u"usage: bench_codeview PROGRAM_DIR [ACTIONS] [ROUNDS]"_s);
    setProgramDirectory(args.at(1));
    SilentUserInterface ui;
    setUserInterface(&ui);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"large.lvx"_s);
    {
        ProjectDocument document;
        document.resetToNewProject();
        document.setSetting(u"api"_s, u"5.0.0"_s);
        QString error;
        if (!document.writeEvents(generatedEvents(actions)) || !document.saveFile(path, &error))
            fail(u"cannot write the project: "_s + error);
    }

    TForm1 form({ path });
    form.show();
    QTest::qWait(50);
    CodeViewWindow &view = form.codeView();
    view.resize(800, 600);

    std::vector<double> firstShow, readPage, generate, update, keystroke, typedUpdate;
    // A view made anew shows everything once: text, colouring, layout.
    const ProjectDocument &document = form.project().document;
    for (int round = 0; round < rounds; ++round) {
        CodeViewWindow fresh(&form);
        fresh.setSource([&document] {
            return PluginSource { PluginSettings::fromDocument(document), pluginEvents(document) };
        });
        firstShow.push_back(milliseconds([&] {
            fresh.show();
            QCoreApplication::processEvents();
        }));
        if (fresh.mainClassView()->lines().size() < actions)
            fail(u"the view does not show the actions"_s);
    }
    form.N13Click();

    form.OpenPhpScript();
    EventScriptEditor &editor = form.eventScriptEditor();
    view.refresh();
    for (int round = 0; round < rounds; ++round) {
        // One action of the enable event changed in its line list.
        QStringList &lines = editor.EventsList[1];
        lines[round % lines.size()] = getActionName(MessageActionId)
            + writeArgumentField(u"Changed in round %1"_s.arg(round));
        QList<ProjectDocument::Event> events;
        readPage.push_back(milliseconds([&] { events = editor.currentEvents(); }));
        PluginSource source { PluginSettings::fromDocument(form.project().document), events };
        generate.push_back(milliseconds([&] { previewPlugin(source); }));
        update.push_back(milliseconds([&] {
            view.refresh();
            QCoreApplication::processEvents();
        }));
    }
    form.ClosePhpScript(false);

    form.OpenPluginSettings();
    QTableWidget *grid = form.settingsEditor().ValueListEditor1();
    grid->setCurrentCell(0, 1);
    grid->editItem(grid->item(0, 1));
    auto *cell = grid->viewport()->findChild<QLineEdit *>();
    if (!cell)
        fail(u"no editor in the name cell"_s);
    view.refresh();
    for (int round = 0; round < rounds; ++round) {
        keystroke.push_back(milliseconds([&] { QTest::keyClick(cell, Qt::Key_A); }));
        typedUpdate.push_back(milliseconds([&] {
            view.refresh();
            QCoreApplication::processEvents();
        }));
    }
    if (!view.pluginYmlView()->lines().constFirst().endsWith(QString(rounds, u'a')))
        fail(u"the view does not follow the typing"_s);

    QTextStream(stdout) << "plugin view, " << actions << " actions, median of " << rounds
                        << " rounds" << Qt::endl;
    print(u"first showing of the view"_s, firstShow);
    print(u"event page: reading its events"_s, readPage);
    print(u"event page: generating the files"_s, generate);
    print(u"event page: whole update after one action changed"_s, update);
    print(u"settings page: one keystroke"_s, keystroke);
    print(u"settings page: update after the keystroke"_s, typedUpdate);
    setUserInterface(nullptr);
    return 0;
}
