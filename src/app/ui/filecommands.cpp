#include "app/ui/filecommands.h"

#include "gui/busyscope.h"
#include "gui/editorpage.h"
#include "gui/userinterface.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "pluginbuild/pluginbuilder.h"
#include "pluginbuild/plugincheck.h"
#include "pluginbuild/pluginfiles.h"
#include "project/pluginsettings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace Lumavane {

void FileCommands::addPage(EditorPage *page) { m_pages.append(page); }

void FileCommands::NewPlugin()
{
    m_project.NewPlugin();
    for (EditorPage *page : std::as_const(m_pages))
        page->discard();
}

bool FileCommands::OpenPlugin(const QString &path)
{
    return m_project.OpenPlugin(path, userInterface());
}

void FileCommands::newProject()
{
    if (mayDiscardUnsavedWork())
        NewPlugin();
}

void FileCommands::open()
{
    if (!mayDiscardUnsavedWork())
        return;
    const QString path = userInterface().openFileName(languageString(u"othr2") + u" (*.lvx)"_s,
        m_dialogPlaces.startFolder(m_project.GlobalPluginDirectory));
    if (path.isEmpty())
        return;
    m_dialogPlaces.remember(path);
    // A refused or unreadable file leaves the project, and the pages with it.
    if (!OpenPlugin(path))
        return;
    for (EditorPage *page : std::as_const(m_pages))
        page->discard();
}

bool FileCommands::save()
{
    if (m_project.GlobalPluginDirectory.isEmpty())
        return saveAs();
    return commitPages() && m_project.save(userInterface());
}

bool FileCommands::saveAs()
{
    // The page's edits only once there is a file to take them: a cancelled
    // dialog leaves the page as it was.
    const QString path = askSaveAsPath();
    return !path.isEmpty() && commitPages() && m_project.saveAs(path, userInterface());
}

void FileCommands::compile()
{
    // First, since the check and the archive's name read the settings.
    if (!commitPages())
        return;
    // Before the target is asked for: a plugin the server would refuse is
    // not built anywhere.
    const QList<PluginProblem> problems = checkPlugin(
        PluginSettings::fromDocument(m_project.document), pluginEvents(m_project.document));
    if (refusesPlugin(problems)) {
        userInterface().message(refusalMessage(problems, u"chck23"));
        return;
    }
    const QString target = userInterface().saveFileName(languageString(u"menu7"),
        languageString(u"othr3") + u" (*.phar)"_s, suggestedTarget(), languageString(u"btn19"));
    if (target.isEmpty())
        return;
    m_dialogPlaces.remember(target);
    if (!m_userSettings.setCompileTarget(m_project.GlobalPluginDirectory, target))
        reportUnwrittenSettings();

    BuildResult result;
    {
        BusyScope busy;
        result
            = buildPlugin(m_project.document, programBuildRequest(target, BuildRuns::OneAtATime));
    }
    if (!result.ok) {
        // A refusal names the rules the user can fix; anything else is an error.
        if (result.failure == BuildResult::Failure::Refused)
            userInterface().message(result.error);
        else
            userInterface().error(result.error);
        return;
    }
    // Where the archive went, and for which servers when not for all.
    const QStringList warnings = problemMessages(result.problems, PluginProblem::Severity::Warning);
    const QString done = setTextIntoVarInString(
        languageString(u"msg14"), u"name"_s, QDir::toNativeSeparators(result.archivePath));
    userInterface().message((QStringList { done } + warnings).join(u'\n'),
        warnings.isEmpty() ? MessageKind::Information : MessageKind::Warning);
}

QString FileCommands::suggestedTarget() const
{
    // Unless its folder is gone since.
    const QString last = m_userSettings.compileTarget(m_project.GlobalPluginDirectory);
    if (!last.isEmpty() && QFileInfo(QFileInfo(last).absolutePath()).isDir())
        return last;
    const QString archive = suggestedArchiveName(
        m_project.document.setting(u"name"_s), QFileInfo(projectFileName()).completeBaseName());
    return m_dialogPlaces.suggestedPath(m_project.GlobalPluginDirectory, archive);
}

void FileCommands::reportUnwrittenSettings()
{
    userInterface().error(
        languageText(u"msg28", { { u"name"_s, QDir::toNativeSeparators(m_userSettings.path()) } }));
}

bool FileCommands::mayDiscardUnsavedWork()
{
    if (!hasUnsavedWork())
        return true;
    const SaveQuestion question {
        setTextIntoVarInString(languageString(u"msg10"), u"name"_s, m_project.ProjectName),
        languageString(u"btn14"),
        languageString(u"btn15"),
        languageString(u"btn2"),
    };
    switch (userInterface().askToSave(question)) {
    case SaveAnswer::Save:
        return save();
    case SaveAnswer::DontSave:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

QString FileCommands::askSaveAsPath()
{
    QString suggested
        = m_dialogPlaces.suggestedPath(m_project.GlobalPluginDirectory, projectFileName());
    for (;;) {
        const QString chosen = userInterface().saveFileName(
            QString(), languageString(u"othr2") + u" (*.lvx)"_s, suggested);
        m_dialogPlaces.remember(chosen);
        if (chosen.isEmpty() || chosen.size() <= 3)
            return {};
        const QString F = chosen.endsWith(u".lvx"_s) ? chosen : chosen + u".lvx"_s;
        // Asked only now: the dialog did not know the name that gets the extension.
        const QFileInfo target(F);
        const bool ownFile = !m_project.GlobalPluginDirectory.isEmpty()
            && target.canonicalFilePath()
                == QFileInfo(m_project.GlobalPluginDirectory).canonicalFilePath();
        if (!target.exists() || ownFile || userInterface().confirmReplace(F))
            return F;
        // No, as to the dialog's own question: back to the dialog, at the name chosen.
        suggested = chosen;
    }
}

bool FileCommands::hasUnsavedWork()
{
    if (m_project.isModified())
        return true;
    return std::any_of(m_pages.cbegin(), m_pages.cend(),
        [](EditorPage *page) { return page->hasUncommittedEdits(); });
}

bool FileCommands::commitPages()
{
    // Only a page with edits: an open page without any stays open.
    for (EditorPage *page : std::as_const(m_pages)) {
        if (page->hasUncommittedEdits() && !page->commit())
            return false;
    }
    return true;
}

QString FileCommands::projectFileName() const
{
    if (!m_project.GlobalPluginDirectory.isEmpty())
        return QFileInfo(m_project.GlobalPluginDirectory).fileName();
    const QString name = m_project.ProjectName;
    return name.endsWith(u".lvx"_s) ? name : name + u".lvx"_s;
}

} // namespace Lumavane
