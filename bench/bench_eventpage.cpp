// Opens the event script page on a project whose first event holds many
// actions and prints how long it takes until the action list has been drawn,
// how long closing takes, and the process's peak memory.
//
//   bench_eventpage [ACTIONS] [ROUNDS]    (defaults: 10000, 5)
//
// The page is laid out as in a main window of the start size. Each round
// opens the page (the first event is selected and its actions shown), waits
// for the action list's first paint, then closes the page without writing;
// the medians of the rounds are printed. Runs on the offscreen platform
// unless QT_QPA_PLATFORM names another.

#include "app/mainlayout.h"
#include "benchsupport.h"
#include "eventproject.h"
#include "events/ui/actionlistview.h"
#include "events/ui/eventscripteditor.h"
#include "i18n/languagestrings.h"
#include "project/project.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <vector>

using namespace Qt::StringLiterals;
using namespace Lumavane;
using namespace BenchSupport;

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The peak resident memory of this process so far, in KiB.
qint64 peakMemoryKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

void place(QWidget *control, const QRect &rect) { control->setGeometry(rect); }

// The main window's outer size at start.
constexpr int WindowWidth = 689;
constexpr int WindowHeight = 475;

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int actions = args.size() > 1 ? args.at(1).toInt() : 10000;
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 5;
    if (actions <= 0 || rounds <= 0)
        fail(u"usage: bench_eventpage [ACTIONS] [ROUNDS]"_s);

    // The Russian defaults, from a fresh language file.
    QTemporaryDir languageDir;
    QString error;
    if (!languageDir.isValid() || !loadLanguageFile(languageDir.path() + u"/"_s, &error))
        fail(u"cannot load the language strings: "_s + error);

    Project project;
    project.NewPlugin();
    if (!project.document.openData(eventProject(actions), &error))
        fail(u"cannot open the project: "_s + error);

    QWidget page;
    page.resize(WindowWidth, WindowHeight);
    EventScriptEditor editor(project, &page);
    const MainLayout layout = computeMainLayout(WindowWidth, WindowHeight);
    place(editor.sBitBtn3(), layout.sBitBtn3);
    place(editor.sBitBtn4(), layout.sBitBtn4);
    place(editor.sBitBtn5(), layout.sBitBtn5);
    place(editor.sBitBtn6(), layout.sBitBtn6);
    place(editor.sBitBtn7(), layout.sBitBtn7);
    place(editor.sBitBtn8(), layout.sBitBtn8);
    place(editor.sListView1(), layout.sListView1);
    place(editor.sListView2(), layout.sListView2);
    place(editor.sPageControl1(), layout.sPageControl1);
    page.show();
    QCoreApplication::processEvents();

    PaintCounter counter;
    editor.sListView1()->viewport()->installEventFilter(&counter);
    const qint64 memoryBefore = peakMemoryKiB();
    std::vector<double> open, close;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        counter.paints = 0;
        timer.start();
        editor.OpenPhpScript();
        while (counter.paints == 0 && timer.elapsed() < 60000)
            QCoreApplication::processEvents();
        open.push_back(timer.nsecsElapsed() / 1e6);
        if (!editor.isOpen() || counter.paints == 0
            || editor.sListView1()->topLevelItemCount() != actions
            || editor.EventsList[1].size() != actions)
            fail(u"the page did not open with the actions shown"_s);

        timer.start();
        editor.ClosePhpScript(false);
        QCoreApplication::processEvents();
        close.push_back(timer.nsecsElapsed() / 1e6);
    }

    QTextStream out(stdout);
    out << "event page: 1 event x " << actions << " actions, " << rounds << " rounds (median)\n";
    out << "open until the action list is drawn  " << Qt::fixed << qSetRealNumberPrecision(2)
        << median(open) << " ms\n";
    out << "close                                " << median(close) << " ms\n";
    out << "peak memory " << qSetRealNumberPrecision(1) << peakMemoryKiB() / 1024.0 << " MiB ("
        << memoryBefore / 1024.0 << " MiB before the first open)\n";
    return 0;
}
