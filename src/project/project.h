#pragma once

#include "project/projectdocument.h"

#include <QString>

namespace Lumavane {

class MessageSink;

// The current project: its document and the two names the window shows and
// saves under (ProjectName, GlobalPluginDirectory).
class Project
{
public:
    ProjectDocument document;
    // The name in the title bar: the file name, or othr1 for a project
    // without a file.
    QString ProjectName;
    // Despite its name, the full path of the project file; empty until the
    // project was saved or opened.
    QString GlobalPluginDirectory;

    // ProjectName othr1 + ".lvx", the new-project source, no file.
    void NewPlugin();

    // Refuses an extension other than ".lvx" (case-sensitive) with msg5;
    // a file that cannot be parsed is reported through sink.error(). Either
    // way the previous project stays whole. Returns true when opened.
    bool OpenPlugin(const QString &path, MessageSink &sink);

    // Saves to path; on success binds the project to it (ProjectName is its
    // file name). A failed save changes nothing and reports through sink.
    bool saveAs(const QString &path, MessageSink &sink);
    // Saves to GlobalPluginDirectory (which must not be empty).
    bool save(MessageSink &sink);

    // The document differs from what was last made new, opened or saved.
    bool isModified() const { return document.revision() != m_savedRevision; }

private:
    quint64 m_savedRevision = 0;
};

} // namespace Lumavane
