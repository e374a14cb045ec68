// Opens and saves a large project and prints how long each step takes.
//
//   bench_projectdocument [ACTIONS_PER_EVENT] [ROUNDS]    (defaults: 10000, 5)
//   bench_projectdocument --make FILE [ACTIONS_PER_EVENT]
//   bench_projectdocument --open-save IN OUT
//
// --make only writes the project; --open-save only opens IN and saves it,
// with the save's check, to OUT: the work whose time and peak memory
// project_document.sh sets against xmllint's.
//
// The project has three events with ACTIONS_PER_EVENT message actions each.
// Each round opens the file, reads the events and the main setting, writes
// the events back, serializes and saves (serializing again, reading the
// bytes back and writing the file); the median of the rounds is printed.
// Then come inputs that used to take seconds: one element with 100,000
// attributes, 50,000 namespaces in scope, one value of many characters that
// windows-1251 lacks.

#include "benchsupport.h"
#include "project/projectdocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

using namespace Qt::StringLiterals;
using Lumavane::ProjectDocument;
using namespace BenchSupport;

namespace {

QList<ProjectDocument::Event> generatedEvents(int actionsPerEvent)
{
    const QString separator = QString(QChar(0x2063));
    QList<ProjectDocument::Event> events;
    for (const QString &id : { u"ev_1"_s, u"ev_2"_s, u"ev_3"_s }) {
        ProjectDocument::Event event { id, {} };
        event.actions.reserve(actionsPerEvent);
        for (int i = 0; i < actionsPerEvent; ++i) {
            event.actions.append({ 1,
                separator + u":["_s + u"Сообщение %1 of %2"_s.arg(i).arg(id) + u"]"_s
                    + separator });
        }
        events.append(std::move(event));
    }
    return events;
}

void makeProject(const QString &path, int actionsPerEvent)
{
    ProjectDocument doc;
    doc.resetToNewProject();
    QString error;
    if (!doc.writeEvents(generatedEvents(actionsPerEvent)) || !doc.saveFile(path, &error))
        fail(u"cannot write the project: "_s + error);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2 && args.at(1) == u"--make"_s) {
        const int actionsPerEvent = args.size() > 3 ? args.at(3).toInt() : 10000;
        if (actionsPerEvent <= 0)
            fail(u"usage: bench_projectdocument --make FILE [ACTIONS_PER_EVENT]"_s);
        makeProject(args.at(2), actionsPerEvent);
        return 0;
    }
    if (args.size() == 4 && args.at(1) == u"--open-save"_s) {
        ProjectDocument doc;
        QString error;
        if (!doc.openFile(args.at(2), &error) || !doc.saveFile(args.at(3), &error))
            fail(error);
        return 0;
    }
    const int actionsPerEvent = args.size() > 1 ? args.at(1).toInt() : 10000;
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 5;
    if (actionsPerEvent <= 0 || rounds <= 0)
        fail(u"usage: bench_projectdocument [ACTIONS_PER_EVENT] [ROUNDS]"_s);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"large.lvx"_s);
    makeProject(path, actionsPerEvent);

    constexpr int SettingReads = 10000;
    std::vector<double> open, read, setting, write, serialize, save;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        ProjectDocument doc;
        QString error;
        timer.start();
        if (!doc.openFile(path, &error))
            fail(error);
        open.push_back(timer.nsecsElapsed() / 1e6);

        timer.start();
        const auto readEvents = doc.events();
        read.push_back(timer.nsecsElapsed() / 1e6);
        if (!readEvents || readEvents->size() != 3
            || readEvents->at(2).actions.size() != actionsPerEvent)
            fail(u"the events did not come back"_s);

        timer.start();
        qsizetype length = 0;
        for (int i = 0; i < SettingReads; ++i)
            length += doc.setting(u"main"_s).size();
        setting.push_back(timer.nsecsElapsed() / 1e3 / SettingReads);
        if (length != SettingReads * qsizetype(11))
            fail(u"the main setting did not come back"_s);

        timer.start();
        if (!doc.writeEvents(*readEvents))
            fail(u"cannot write the events"_s);
        write.push_back(timer.nsecsElapsed() / 1e6);

        timer.start();
        if (doc.serialize().isEmpty())
            fail(u"cannot serialize the project"_s);
        serialize.push_back(timer.nsecsElapsed() / 1e6);

        timer.start();
        if (!doc.saveFile(path, &error))
            fail(error);
        save.push_back(timer.nsecsElapsed() / 1e6);
    }

    QTextStream out(stdout);
    out << "project: 3 events x " << actionsPerEvent << " actions, " << QFileInfo(path).size()
        << " bytes, " << rounds << " rounds (median)\n";
    out << "open (read + parse)   " << Qt::fixed << qSetRealNumberPrecision(2) << median(open)
        << " ms\n";
    out << "read events           " << median(read) << " ms\n";
    out << "read main setting     " << qSetRealNumberPrecision(3) << median(setting)
        << " us per call\n";
    out << "write events          " << qSetRealNumberPrecision(2) << median(write) << " ms\n";
    out << "serialize             " << median(serialize) << " ms\n";
    out << "save (serialize, read back, write file) " << median(save) << " ms\n";

    {
        QByteArray crowded = "<plugin><settings";
        for (int i = 0; i < 100000; ++i)
            crowded += " a" + QByteArray::number(i) + "=\"\"";
        crowded += "/></plugin>";
        ProjectDocument doc;
        timer.start();
        const bool opened = doc.openData(crowded);
        out << "open 100,000 attributes on one element (" << crowded.size()
            << " bytes): " << (opened ? "opened" : "refused") << " in "
            << timer.nsecsElapsed() / 1e6 << " ms\n";
    }
    {
        // 200 nested elements with 250 namespaces each, then 300,000 prefixed ones.
        QByteArray nested = "<plugin xmlns:q=\"urn:q\">";
        for (int depth = 0; depth < 200; ++depth) {
            nested += "<e";
            for (int i = 0; i < 250; ++i)
                nested += " xmlns:n" + QByteArray::number(i) + "=\"urn:x\"";
            nested += '>';
        }
        nested += QByteArray("<q:a/>").repeated(300000) + QByteArray("</e>").repeated(200)
            + "</plugin>";
        ProjectDocument doc;
        timer.start();
        const bool opened = doc.openData(nested);
        out << "open 50,000 namespaces in scope (" << nested.size()
            << " bytes): " << (opened ? "opened" : "refused") << " in "
            << timer.nsecsElapsed() / 1e6 << " ms\n";
    }
    for (const int count : { 40000, 100000, 300000 }) {
        ProjectDocument doc;
        doc.resetToNewProject();
        doc.setSetting(u"name"_s, QString(count, QChar(0x4E2D)));
        QString error;
        timer.start();
        if (!doc.saveFile(path, &error))
            fail(error);
        out << "save " << count
            << " Chinese characters in one value: " << timer.nsecsElapsed() / 1e6 << " ms\n";
    }
    return 0;
}
