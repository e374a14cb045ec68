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
#endif

using namespace Qt::StringLiterals;

namespace Lumavane {

#ifndef Q_OS_WIN
namespace {
// PHP waits for the script's path on its input, then runs the script as if
// started on it; with nothing on its input it ends without packing.
constexpr char16_t Bootstrap[] = u"$script = stream_get_contents (STDIN); "
                                 u"if ($script !== '') { require $script; }";
} // namespace
#endif

Packer::Packer(const QString &programDirectory)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_WIN
    m_programDirectory = programDirectory;
#else
    // PHP does not read the php.ini beside its binary here: name it, and
    // switch off the read-only guard on its own as well.
    m_process.setProgram(programDirectory + u"bin/php/php"_s);
    m_process.setArguments({ u"-c"_s, programDirectory + u"bin/php/php.ini"_s, u"-d"_s,
        u"phar.readonly=0"_s, u"-r"_s, QString::fromUtf16(Bootstrap) });
    // Only our php.ini: the system's extension folder would load some twenty
    // modules that packing never uses.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PHP_INI_SCAN_DIR"_s, QString());
    m_process.setProcessEnvironment(environment);
    m_process.start();
#endif
}

Packer::~Packer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

Packer::Result Packer::run(const QString &script, std::chrono::milliseconds timeout)
{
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
        return result;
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

    if (timedOut && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        result.output = QString::fromUtf8(process.readAll());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout).count();
        result.error = languageText(u"bld2", { { u"seconds"_s, QString::number(seconds) } });
        return result;
    }
    result.output = QString::fromUtf8(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit) {
        result.error = languageString(u"bld3");
    } else if (process.exitCode() != 0) {
        result.error
            = languageText(u"bld4", { { u"code"_s, QString::number(process.exitCode()) } });
    } else {
        result.ok = true;
    }
    return result;
}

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
