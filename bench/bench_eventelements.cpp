// Opens projects with many event elements of distinct ids that the catalog
// does not know, and prints how long each step takes for each size.
//
//   bench_eventelements [ROUNDS] [COUNT...]    (defaults: 3, 10000 100000 200000)
//
// Each event element holds one message action. Each round opens the file,
// reads the events, reads them again as check and compile do (merged by id)
// and runs the plugin check on those, which warns once for each unknown id;
// the median of the rounds is printed. A linear reading takes about ten times as long for ten
// times the elements.

#include "benchsupport.h"
#include "pluginbuild/plugincheck.h"
#include "pluginbuild/pluginfiles.h"
#include "project/pluginsettings.h"
#include "project/projectdocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;
using Lumavane::ProjectDocument;
using namespace BenchSupport;

namespace {

QList<ProjectDocument::Event> unknownEvents(int count)
{
    QList<ProjectDocument::Event> events;
    events.reserve(count);
    for (int i = 0; i < count; ++i)
        events.append({ u"unknown_%1"_s.arg(i), { { 1, u"message %1"_s.arg(i) } } });
    return events;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 ? args.at(1).toInt() : 3;
    QList<int> counts;
    for (qsizetype i = 2; i < args.size(); ++i)
        counts.append(args.at(i).toInt());
    if (counts.isEmpty())
        counts = { 10000, 100000, 200000 };
    if (rounds <= 0 || std::any_of(counts.cbegin(), counts.cend(), [](int n) { return n <= 0; }))
        fail(u"usage: bench_eventelements [ROUNDS] [COUNT...]"_s);

    QTemporaryDir dir;
    QTextStream out(stdout);
    out << "event elements of distinct unknown ids, one action each; " << rounds
        << " rounds (median), in ms\n";
    out << qSetFieldWidth(12) << "elements"
        << "bytes"
        << "open"
        << "events"
        << "build read"
        << "check" << qSetFieldWidth(0) << '\n';
    for (const int count : counts) {
        const QString path = dir.filePath(u"events%1.lvx"_s.arg(count));
        {
            ProjectDocument doc;
            doc.resetToNewProject();
            QString error;
            if (!doc.writeEvents(unknownEvents(count)) || !doc.saveFile(path, &error))
                fail(u"cannot write the project: "_s + error);
        }

        std::vector<double> open, read, buildRead, check;
        QElapsedTimer timer;
        for (int round = 0; round < rounds; ++round) {
            ProjectDocument doc;
            QString error;
            timer.start();
            if (!doc.openFile(path, &error))
                fail(error);
            open.push_back(timer.nsecsElapsed() / 1e6);

            timer.start();
            const auto events = doc.events();
            read.push_back(timer.nsecsElapsed() / 1e6);
            if (!events || events->size() != count)
                fail(u"the events did not come back"_s);

            timer.start();
            const QList<ProjectDocument::Event> pluginEvents = Lumavane::pluginEvents(doc);
            buildRead.push_back(timer.nsecsElapsed() / 1e6);
            if (pluginEvents.size() != count)
                fail(u"the merged events are not all there"_s);

            timer.start();
            const QList<Lumavane::PluginProblem> problems
                = Lumavane::checkPlugin(Lumavane::PluginSettings::fromDocument(doc), pluginEvents);
            check.push_back(timer.nsecsElapsed() / 1e6);
            if (problems.size() != count)
                fail(u"the check did not warn once for each unknown event"_s);
        }
        out << Qt::fixed << qSetRealNumberPrecision(1) << qSetFieldWidth(12) << count
            << QFileInfo(path).size() << median(open) << median(read) << median(buildRead)
            << median(check) << qSetFieldWidth(0) << '\n';
        out.flush();
    }
    return 0;
}
