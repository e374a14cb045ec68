// The program's main window, started as the program starts it, that opens
// the event script page from the navigation tree on a project whose enable
// event holds ACTIONS message actions, with that event selected, and then
// idles until it is ended.
//
//   eventpage_idle PROGRAM_DIRECTORY [ACTIONS]    (default: 1000)
//
// PROGRAM_DIRECTORY is a copy of the program folder: the runtime files
// beside the program and the place of its language file.

#include "app/ui/mainwindow.h"
#include "benchsupport.h"
#include "common/programdirectory.h"
#include "eventproject.h"
#include "events/ui/eventscripteditor.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace BenchSupport;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int actions = args.size() > 2 ? args.at(2).toInt() : 1000;
    if (args.size() < 2 || actions <= 0)
        fail(u"usage: eventpage_idle PROGRAM_DIRECTORY [ACTIONS]"_s);
    QApplication::setApplicationName(u"Lumavane"_s);
    setProgramDirectory(args.at(1));

    QTemporaryDir dir;
    QFile file(dir.filePath(u"idle.lvx"_s));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(eventProject(actions)) < 0)
        fail(u"cannot write the project"_s);
    file.close();

    auto form1 = std::make_unique<TForm1>(QStringList { file.fileName() });
    QObject::connect(
        form1.get(), &TForm1::quitRequested, &app,
        [](int exitCode) { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
    form1->show();
    // As a double-click on the class file node does, once start-up has run
    // and the timer has named that node.
    QTimer::singleShot(1000, form1.get(), [&form1, actions] {
        QTreeWidgetItem *classNode = form1->sTreeView1->topLevelItem(1)->child(0);
        form1->sTreeView1->setCurrentItem(classNode);
        form1->sTreeView1DblClick();
        EventScriptEditor &editor = form1->eventScriptEditor();
        if (form1->Window() != EditorMode::EventScript || !editor.selectedEvent()
            || editor.EventsList[1].size() != actions)
            fail(u"the event page did not open with the event selected"_s);
    });
    const int exitCode = QApplication::exec();
    form1.reset();
    return exitCode;
}
