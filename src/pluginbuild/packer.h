#pragma once

#include <QString>

#include <chrono>

namespace Lumavane {

// The platform seam of the build: how the PHP packer is started and waited
// for, and what the platform does with file names and attributes.
class Packer
{
public:
    struct Result
    {
        bool ok = false; // started, ended by itself, exit code 0
        QString output; // what the packer printed, stdout and stderr together
        QString error; // why it failed, when it did
    };

    // Runs the PHP runtime of programDirectory on the packing script and
    // waits at most timeout; a packer that takes longer is killed and failed.
    // With an event loop running (the program), waiting processes events, so
    // windows repaint, but leaves out user input, so no second build starts.
    static Result run(
        const QString &programDirectory, const QString &script, std::chrono::milliseconds timeout);

    // Where PHP takes file names in the Windows-1251 code page.
    static bool fileNamesInAnsiCodePage();

    // Makes path's attributes the hidden attribute alone; a no-op where files
    // have no such attribute. False when it could not be set.
    static bool setHidden(const QString &path);
};

} // namespace Lumavane
