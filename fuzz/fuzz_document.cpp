// The project document: whatever opens must save as a file that opens again
// and reads back the same settings, events (with their attributes) and
// argument strings, and so must the document after the event editor's OK has
// written its events back.

#include "fuzzcheck.h"
#include "project/pluginsettings.h"
#include "project/projectdocument.h"

#include <QBuffer>

using namespace Lumavane;
using namespace LumavaneFuzz;
using namespace Qt::StringLiterals;

namespace {

struct Content
{
    PluginSettings settings;
    std::optional<QList<ProjectDocument::Event>> events;
};

Content read(ProjectDocument &document)
{
    Content content;
    content.settings = PluginSettings::fromDocument(document);
    content.events = document.events();
    return content;
}

QString differenceOf(const Content &saved, const Content &reopened)
{
    if (!(saved.settings == reopened.settings))
        return u"the settings differ"_s;
    if (saved.events.has_value() != reopened.events.has_value())
        return u"the events element is lost or gained"_s;
    if (!saved.events)
        return {};
    const QList<ProjectDocument::Event> &a = *saved.events;
    const QList<ProjectDocument::Event> &b = *reopened.events;
    if (a.size() != b.size())
        return u"%1 events became %2"_s.arg(a.size()).arg(b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id)
            return u"event \"%1\" became \"%2\""_s.arg(a[i].id, b[i].id);
        if (a[i].attributes != b[i].attributes)
            return u"the attributes of %1 changed"_s.arg(a[i].id);
        if (a[i].actions.size() != b[i].actions.size())
            return u"the actions of %1 changed in number"_s.arg(a[i].id);
        for (qsizetype k = 0; k < a[i].actions.size(); ++k) {
            const ProjectDocument::Action &x = a[i].actions[k];
            const ProjectDocument::Action &y = b[i].actions[k];
            if (x.id != y.id)
                return u"the id of action %1 of %2 changed"_s.arg(k).arg(a[i].id);
            if (x.args != y.args)
                return u"the arguments of action %1 of %2 changed"_s.arg(k).arg(a[i].id);
        }
    }
    return {};
}

// Saves the document; when the save goes through, the bytes must open again
// to the same content.
void checkSaveReopens(ProjectDocument &document, const char *stage)
{
    const Content content = read(document);
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    QString error;
    if (!document.save(&saved, &error)) {
        if (error.isEmpty())
            fail(u"%1: a save was refused without a reason"_s.arg(QLatin1StringView(stage)));
        return;
    }
    ProjectDocument reopened;
    if (!reopened.openData(saved.data(), &error))
        fail(u"%1: the saved file does not open: %2"_s.arg(QLatin1StringView(stage), error));
    const QString difference = differenceOf(content, read(reopened));
    if (!difference.isEmpty())
        fail(u"%1: after save and reopen %2"_s.arg(QLatin1StringView(stage), difference));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ProjectDocument document;
    if (!document.openData(bytesOf(data, size)))
        return 0;
    checkSaveReopens(document, "opened");

    // The event editor's OK writes back what it read.
    const std::optional<QList<ProjectDocument::Event>> events = document.events();
    if (events && document.writeEvents(*events))
        checkSaveReopens(document, "events written back");
    return 0;
}
