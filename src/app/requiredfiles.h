#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <span>

namespace Lumavane {

// A runtime file that must lie beside the program for it to start.
struct RequiredFile
{
    QStringView subdirectory; // relative to the program directory, "/"-separated, may be empty
    QStringView name;
};

// The Windows build's runtime: the skin, the terminal and the PHP runtime
// with its libraries, in the order in which they are checked.
extern const std::array<RequiredFile, 24> WindowsRequiredFiles;
// This build's runtime: the skin and the PHP runtime with its settings.
extern const std::array<RequiredFile, 3> LinuxRequiredFiles;

// The table of the platform the program was built for.
std::span<const RequiredFile> requiredFiles();

// Full paths of the platform's required files, in checking order.
QStringList requiredFilePaths(const QString &programDirectory);

} // namespace Lumavane
