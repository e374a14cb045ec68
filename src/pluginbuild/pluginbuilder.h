#pragma once

#include "pluginbuild/plugincheck.h"

#include <QList>
#include <QString>

#include <chrono>

namespace Lumavane {

class Packer;
class ProjectDocument;

struct BuildRequest
{
    QString programDirectory; // ends with "/": where bin/php/ lies
    // Where the generated files are packed from; empty: a private temporary
    // folder. programBuildRequest decides it for the program.
    QString buildDirectory;
    QString target; // the chosen archive; ".phar" is appended when missing
    std::chrono::milliseconds packerTimeout = std::chrono::minutes(2);
    // A packer started ahead on programDirectory, so that PHP's own start
    // goes on while the files are written; null: started when they are.
    Packer *packer = nullptr;
};

// Whether builds of one installed program can overlap: the window builds
// one at a time, the command-line compiler may be started side by side.
enum class BuildRuns { OneAtATime, SideBySide };

// A build by the program in programDirectory() into target. Its build
// directory is "compile" beside the program for builds one at a time while
// that folder is writable; else a private one, since an installed program's
// folder is read-only and overlapping builds must not share a folder.
BuildRequest programBuildRequest(const QString &target, BuildRuns runs);

struct BuildResult
{
    enum class Failure {
        None,
        Refused, // the plugin check found what the server would refuse
        WriteFailed, // a generated file or the archive could not be written
        PackerFailed, // the packer could not start, failed, timed out or wrote nothing
    };

    bool ok = false;
    Failure failure = Failure::None;
    QString error; // what the user reads, naming the file or the cause
    QString packerOutput; // what the packer printed
    QString archivePath; // the normalised target
    QList<PluginProblem> problems; // what the plugin check found, warnings too
};

// Compiles the project into a plugin archive: writes the packing script,
// plugin.yml and the main class into the build directory, runs the packer
// on them and removes the build directory again. The archive is packed
// beside the target under a temporary name and replaces the target only
// when the packer succeeded, so a failed build leaves an old archive whole.
// A plugin that the plugin check finds an error in is refused before
// anything is written. Reads the document only.
BuildResult buildPlugin(const ProjectDocument &document, const BuildRequest &request);

} // namespace Lumavane
