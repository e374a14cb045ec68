#include "pluginbuild/pluginbuilder.h"

#include "common/programdirectory.h"
#include "common/savefile.h"
#include "i18n/languagestrings.h"
#include "pluginbuild/packer.h"
#include "pluginbuild/pluginfiles.h"
#include "project/projectdocument.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <system_error>

using namespace Qt::StringLiterals;

namespace Lumavane {

using Failure = BuildResult::Failure;

BuildRequest programBuildRequest(const QString &target, BuildRuns runs)
{
    BuildRequest request;
    request.programDirectory = programDirectory();
    if (runs == BuildRuns::OneAtATime && isWritableDirectory(request.programDirectory))
        request.buildDirectory = request.programDirectory + u"compile"_s;
    request.target = target;
    return request;
}

BuildResult buildPlugin(const ProjectDocument &document, const BuildRequest &request)
{
    BuildResult result;
    result.archivePath = normaliseTarget(request.target);
    const auto fail = [&result](Failure failure, const QString &error) {
        result.failure = failure;
        result.error = error;
        return result;
    };

    const PluginSettings info = PluginSettings::fromDocument(document);
    const QList<ProjectDocument::Event> events = pluginEvents(document);
    // Refused before anything is written. The check also keeps the class's
    // folders and file, named by the parts of main, inside the build directory.
    result.problems = checkPlugin(info, events);
    if (refusesPlugin(result.problems))
        return fail(Failure::Refused, refusalMessage(result.problems, u"chck23"));
    const MainClassName main = splitMain(info.main);
    // PHP's own start is most of a build: it goes on while the files are
    // written.
    std::optional<Packer> packerHere;
    Packer &packerToRun
        = request.packer ? *request.packer : packerHere.emplace(request.programDirectory);

    // Packed beside the target, so that the finished archive can replace the
    // target by a rename on the same file system.
    const QFileInfo target(result.archivePath);
    QTemporaryDir staging(target.absolutePath() + u"/.lumavane-build-XXXXXX"_s);
    if (!staging.isValid())
        return fail(Failure::WriteFailed, fileError(target.absolutePath(), staging.errorString()));
    const QString stagedArchive = staging.filePath(target.fileName());

    // An empty path would name the working directory, which is removed at
    // the end: it means a private folder instead.
    std::optional<QTemporaryDir> privateDirectory;
    QString buildDirectory = QDir::cleanPath(QDir::fromNativeSeparators(request.buildDirectory));
    if (buildDirectory.isEmpty()) {
        privateDirectory.emplace();
        if (!privateDirectory->isValid())
            return fail(
                Failure::WriteFailed, fileError(QDir::tempPath(), privateDirectory->errorString()));
        buildDirectory = privateDirectory->filePath(u"compile"_s);
    }
    // The longest path of the build. The check left room for the build
    // directory; one longer still would make the system or the packer fail
    // on a file that was never written, so it is named before anything is.
    const QString classFile = buildDirectory + u'/' + mainClassPath(main);
    if (QFileInfo(classFile).absoluteFilePath().toUtf8().size() > PathBytes) {
        return fail(Failure::WriteFailed,
            fileError(classFile,
                QString::fromLocal8Bit(
                    std::make_error_code(std::errc::filename_too_long).message())));
    }
    // Files left by a build that was stopped would be packed as well.
    QDir(buildDirectory).removeRecursively();
    QDir().mkpath(QFileInfo(classFile).path());
    Packer::setHidden(buildDirectory);

    // The private folder goes with it, while the packer is still ending.
    const auto removeBuildDirectory = [&] {
        if (privateDirectory)
            privateDirectory->remove();
        else
            QDir(buildDirectory).removeRecursively();
    };
    const QString script = buildDirectory + u"/compile.php"_s;
    const struct
    {
        QString path;
        QStringList lines;
    } files[] = {
        { script,
            packingScriptLines(info, buildDirectory, QDir::fromNativeSeparators(stagedArchive),
                Packer::fileNamesInAnsiCodePage()) },
        { buildDirectory + u"/plugin.yml"_s, pluginYmlLines(info, events) },
        { classFile, mainClassLines(main, info.api, events) },
    };
    QString error;
    for (const auto &file : files) {
        if (!writeScratchFile(file.path, textFileBytes(file.lines), &error)) {
            removeBuildDirectory();
            return fail(Failure::WriteFailed, error);
        }
    }

    const Packer::Result packer
        = packerToRun.run(script, request.packerTimeout, removeBuildDirectory);
    result.packerOutput = packer.output;
    if (!packer.ok || !QFileInfo(stagedArchive).isFile()) {
        QString text = packer.ok ? languageString(u"bld5") : packer.error;
        const QString output = packer.output.trimmed();
        if (!output.isEmpty())
            text += u"\n\n"_s + output;
        return fail(Failure::PackerFailed, text);
    }
    if (!replaceFile(stagedArchive, result.archivePath, &error))
        return fail(Failure::WriteFailed, error);
    result.ok = true;
    return result;
}

} // namespace Lumavane
