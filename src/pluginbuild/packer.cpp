#include "pluginbuild/packer.h"

#include "common/eventwait.h"
#include "i18n/languagestrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <utility>

using namespace Qt::StringLiterals;

namespace Lumavane {

namespace {

// What the build is told of a packer that ended: what it printed and, when
// it failed, why.
Packer::Result packerEnded(
    QString output, bool timedOut, bool crashed, int exitCode, std::chrono::milliseconds timeout)
{
    Packer::Result result;
    result.output = std::move(output);
    if (timedOut) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout).count();
        result.error = languageText(u"bld2", { { u"seconds"_s, QString::number(seconds) } });
    } else if (crashed) {
        result.error = languageString(u"bld3");
    } else if (exitCode != 0) {
        result.error = languageText(u"bld4", { { u"code"_s, QString::number(exitCode) } });
    } else {
        result.ok = true;
    }
    return result;
}

#ifndef Q_OS_WIN
using Deadline = std::chrono::steady_clock::time_point;

// Milliseconds from now to deadline for poll(), at least 0.
int millisecondsTo(Deadline deadline)
{
    const auto left
        = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return int(std::clamp<qint64>(left.count(), 0, INT_MAX));
}

// Polls fd for input until deadline; its result, 0 when the deadline passed.
int pollUntil(int fd, Deadline deadline)
{
    for (;;) {
        pollfd ready { fd, POLLIN, 0 };
        const int polled = ::poll(&ready, 1, millisecondsTo(deadline));
        if (polled >= 0 || errno != EINTR)
            return polled;
    }
}

// Appends what output carries to printed until it is closed; false when
// deadline came first.
bool readUntil(int output, Deadline deadline, QByteArray *printed)
{
    for (;;) {
        const int polled = pollUntil(output, deadline);
        if (polled <= 0)
            return polled != 0;
        char chunk[4096];
        const ssize_t read = ::read(output, chunk, sizeof chunk);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return true;
        printed->append(chunk, read);
    }
}

// Whether the child pid ends before deadline; it is not reaped. Where the
// system cannot tell (no process descriptors), it is waited for as long as
// it takes.
bool endsBefore(pid_t pid, Deadline deadline)
{
    // By number: the C library of Debian 12 declares pidfd_open() for C only.
    const int process = int(::syscall(SYS_pidfd_open, pid, 0));
    if (process < 0)
        return true;
    const int polled = pollUntil(process, deadline);
    ::close(process);
    return polled != 0;
}
#endif

} // namespace

Packer::Packer(const QString &programDirectory)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_WIN
    m_programDirectory = programDirectory;
#else
    // PHP does not read the php.ini beside its binary here: it is named.
    m_process.setProgram(programDirectory + QLatin1StringView(PackerProgram));
    QStringList arguments { u"-c"_s, programDirectory + QLatin1StringView(PackerSettings) };
    for (const char *option : PackerOptions)
        arguments.append(QString::fromLatin1(option));
    m_process.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(PackerScanFolderVariable), QString());
    m_process.setProcessEnvironment(environment);
    m_process.start();
#endif
}

#ifndef Q_OS_WIN
Packer::Packer(const LumavanePackerProcess &started)
    : m_started(started)
{
}
#endif

Packer::~Packer()
{
#ifndef Q_OS_WIN
    // Never handed a script.
    if (m_started.pid > 0) {
        ::kill(m_started.pid, SIGKILL);
        while (::waitpid(m_started.pid, nullptr, 0) < 0 && errno == EINTR) { }
        ::close(m_started.input);
        ::close(m_started.output);
    }
#endif
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

Packer::Result Packer::run(const QString &script, std::chrono::milliseconds timeout,
    const std::function<void()> &outputEnded)
{
#ifndef Q_OS_WIN
    if (m_started.pid > 0)
        return runStarted(script, timeout, outputEnded);
#endif
    // QProcess tells the end of the output no sooner than the end of PHP.
    const auto ended = [&outputEnded](Result result) {
        outputEnded();
        return result;
    };
    Result result;
    QProcess &process = m_process;
#ifdef Q_OS_WIN
    // The terminal hosts PHP, hidden; its parameters are one string as the
    // shell would get it. The words after the script are PHP's to ignore.
    const QString dir = QDir::toNativeSeparators(m_programDirectory);
    // The script's folder in native form, joined to its name with "/".
    const QFileInfo scriptInfo(script);
    const QString scriptArgument
        = QDir::toNativeSeparators(scriptInfo.path()) + u'/' + scriptInfo.fileName();
    process.setProgram(dir + u"bin\\mintty.exe"_s);
    process.setNativeArguments(
        u"-t \"Compile\" -w max \"%1bin\\php\\php.exe\" \"%2\" -d phar.readonly=0 \u2014enable-ansi %*"_s
            .arg(dir, scriptArgument));
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *arguments) {
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = SW_HIDE;
    });
    process.start();
#endif
    if (!process.waitForStarted()) {
        result.error = languageText(u"bld1",
            { { u"program"_s, QDir::toNativeSeparators(process.program()) },
                { u"reason"_s, process.errorString() } });
        return ended(result);
    }
#ifndef Q_OS_WIN
    process.write(QFile::encodeName(script));
    process.closeWriteChannel();
#endif

    bool timedOut = false;
    QCoreApplication *application = QCoreApplication::instance();
    if (application && application->thread() == QThread::currentThread()) {
        if (process.state() != QProcess::NotRunning)
            timedOut = !waitIgnoringInput(&process, &QProcess::finished, timeout);
    } else {
        timedOut = !process.waitForFinished(int(timeout.count()));
    }

    // One that ended just as the time ran out is told by how it ended.
    const bool killed = timedOut && process.state() != QProcess::NotRunning;
    if (killed) {
        process.kill();
        process.waitForFinished();
    }
    return ended(packerEnded(QString::fromUtf8(process.readAll()), killed,
        process.exitStatus() != QProcess::NormalExit, process.exitCode(), timeout));
}

#ifndef Q_OS_WIN
Packer::Result Packer::runStarted(const QString &script, std::chrono::milliseconds timeout,
    const std::function<void()> &outputEnded)
{
    const auto [pid, input, output] = std::exchange(m_started, LumavanePackerProcess {});
    // A packer that ended already closed its input: its end says why, not
    // the signal of writing to it (QProcess ignores that signal too).
    std::signal(SIGPIPE, SIG_IGN);
    const QByteArray path = QFile::encodeName(script);
    for (qsizetype done = 0; done < path.size();) {
        const ssize_t written = ::write(input, path.constData() + done, size_t(path.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += written;
    }
    ::close(input);

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    QByteArray printed;
    const bool outputClosed = readUntil(output, deadline, &printed);
    ::close(output);
    if (outputClosed)
        outputEnded();
    const bool timedOut = !outputClosed || !endsBefore(pid, deadline);
    if (timedOut)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (!outputClosed)
        outputEnded();
    const bool crashed = !WIFEXITED(status);
    return packerEnded(
        QString::fromUtf8(printed), timedOut, crashed, crashed ? 0 : WEXITSTATUS(status), timeout);
}
#endif

bool Packer::fileNamesInAnsiCodePage()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

bool Packer::setHidden(const QString &path)
{
#ifdef Q_OS_WIN
    return SetFileAttributesW(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
        FILE_ATTRIBUTE_HIDDEN);
#else
    Q_UNUSED(path);
    return true;
#endif
}

} // namespace Lumavane
