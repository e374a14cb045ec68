#include "project/project.h"

#include "common/messagesink.h"
#include "i18n/languagestrings.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

// The text from the last "." of the file name to its end; empty without a dot.
QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot);
}

} // namespace

void Project::NewPlugin()
{
    ProjectName = languageString(u"othr1") + u".lvx"_s;
    document.resetToNewProject();
    GlobalPluginDirectory.clear();
    m_savedRevision = document.revision();
}

bool Project::OpenPlugin(const QString &path, MessageSink &sink)
{
    const QString fileName = QFileInfo(path).fileName();
    if (extensionOf(fileName) != u".lvx"_s) {
        sink.message(languageString(u"msg5"));
        return false;
    }
    // Names change only with the document, so a failed open leaves the
    // previous project usable as it was.
    QString error;
    if (!document.openFile(path, &error)) {
        sink.error(error);
        return false;
    }
    ProjectName = fileName;
    GlobalPluginDirectory = path;
    m_savedRevision = document.revision();
    return true;
}

bool Project::saveAs(const QString &path, MessageSink &sink)
{
    QString error;
    if (!document.saveFile(path, &error)) {
        sink.error(error);
        return false;
    }
    ProjectName = QFileInfo(path).fileName();
    GlobalPluginDirectory = path;
    m_savedRevision = document.revision();
    return true;
}

bool Project::save(MessageSink &sink)
{
    if (GlobalPluginDirectory.isEmpty()) {
        sink.error(u"The project has no file yet"_s);
        return false;
    }
    QString error;
    if (!document.saveFile(GlobalPluginDirectory, &error)) {
        sink.error(error);
        return false;
    }
    m_savedRevision = document.revision();
    return true;
}

} // namespace Lumavane
