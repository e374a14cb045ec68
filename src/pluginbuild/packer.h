#pragma once

#include "pluginbuild/packerprocess.h"

#include <QProcess>
#include <QString>

#include <chrono>
#include <functional>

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

    // Starts the PHP runtime of programDirectory ahead of the packing
    // script, which run() hands it: PHP's own start, most of a packing's
    // time, then goes on while the build files are written. Where PHP runs
    // in a terminal, it starts in run(). A packer never run is stopped when
    // destroyed.
    explicit Packer(const QString &programDirectory);
#ifndef Q_OS_WIN
    // Takes over a packer that lumavane-compile started on the bootstrap of
    // the program's PHP before it loaded Qt, and its pipes.
    explicit Packer(const LumavanePackerProcess &started);
#endif
    ~Packer();
    Packer(const Packer &) = delete;
    Packer &operator=(const Packer &) = delete;

    // Runs the packing script and waits at most timeout for the packer; one
    // that takes longer is killed and failed. With an event loop running
    // (the program), waiting processes events, so windows repaint, but
    // leaves out user input, so no second build starts. Runs once.
    // outputEnded is called once before run returns, as soon as the packer
    // has closed its output: a packer taken over does that when its script
    // has run, so that what outputEnded does overlaps PHP's own end.
    Result run(const QString &script, std::chrono::milliseconds timeout,
        const std::function<void()> &outputEnded);

    // Where PHP takes file names in the Windows-1251 code page.
    static bool fileNamesInAnsiCodePage();

    // Makes path's attributes the hidden attribute alone; a no-op where files
    // have no such attribute. False when it could not be set.
    static bool setHidden(const QString &path);

private:
#ifdef Q_OS_WIN
    QString m_programDirectory; // where the terminal lies, started in run()
#else
    // run() for a packer taken over, which no QProcess knows.
    Result runStarted(const QString &script, std::chrono::milliseconds timeout,
        const std::function<void()> &outputEnded);
    LumavanePackerProcess m_started; // a packer taken over while it runs
#endif
    QProcess m_process;
};

} // namespace Lumavane
