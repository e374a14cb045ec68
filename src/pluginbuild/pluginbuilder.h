#pragma once

#include "pluginbuild/plugincheck.h"

#include <QList>
#include <QString>

#include <chrono>

namespace Lumavane {

class ProjectDocument;

struct BuildRequest
{
    QString programDirectory; // ends with "/": where bin/php/ lies
    // programDirectory + "compile" for the program; empty: a private
    // temporary folder, so that builds can run side by side.
    QString buildDirectory;
    QString target; // the chosen archive; ".phar" is appended when missing
    std::chrono::milliseconds packerTimeout = std::chrono::minutes(2);
};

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
