// lumavane-compile PROJECT.lvx TARGET.phar: the compile command without a window.

#include "common/messagesink.h"
#include "common/programdirectory.h"
#include "pluginbuild/pluginbuilder.h"
#include "project/project.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

enum ExitCode { Success = 0, BuildFailed = 1, UsageError = 2 };

const char16_t Usage[]
    = u"Usage: lumavane-compile PROJECT.lvx TARGET.phar\n"
      u"Compiles a Lumavane plugin project into a PocketMine plugin archive.\n"
      u"\".phar\" is appended to TARGET when it does not end in it. An existing\n"
      u"archive is replaced only when the new one was written.\n"
      u"Exit status: 0 the archive was written, 1 the build failed, 2 usage error.\n";

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

int fail(const QString &text, int code = BuildFailed)
{
    print(stderr, u"error: "_s + text + u'\n');
    return code;
}

int usageError(const QString &text)
{
    fail(text, UsageError);
    print(stderr, u"Usage: lumavane-compile PROJECT.lvx TARGET.phar (--help tells more)\n"_s);
    return UsageError;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);

    QStringList files;
    bool optionsEnd = false;
    for (const QString &argument : arguments) {
        if (!optionsEnd && (argument == u"--help"_s || argument == u"-h"_s)) {
            print(stdout, QString::fromUtf16(Usage));
            return Success;
        }
        if (!optionsEnd && argument == u"--"_s) {
            optionsEnd = true;
        } else if (!optionsEnd && argument.startsWith(u'-') && argument.size() > 1) {
            return usageError(u"unknown option \"%1\""_s.arg(argument));
        } else {
            files.append(argument);
        }
    }
    if (files.size() != 2) {
        return usageError(u"expected a project file and a target archive"_s);
    }

    const QString projectPath = QFileInfo(files.at(0)).absoluteFilePath();
    Lumavane::Project project;
    Lumavane::RecordingMessageSink sink;
    if (!project.OpenPlugin(projectPath, sink)) {
        if (!sink.errors.isEmpty())
            return fail(
                u"cannot open project \"%1\": %2"_s.arg(files.at(0), sink.errors.join(u'\n')));
        return fail(
            u"\"%1\" is not a plugin project: its name must end in \".lvx\""_s.arg(files.at(0)));
    }

    // No build directory: a private one, so that builds can run side by side.
    Lumavane::BuildRequest request;
    request.programDirectory = Lumavane::programDirectory();
    request.target = QFileInfo(files.at(1)).absoluteFilePath();
    const Lumavane::BuildResult result = Lumavane::buildPlugin(project.document, request);
    if (!result.ok) {
        if (result.failure == Lumavane::BuildResult::Failure::InvalidMain) {
            return fail(u"main class \"%1\" is not a valid namespaced class name"_s.arg(
                project.document.setting(u"main"_s)));
        }
        return fail(result.error);
    }
    print(stdout, u"%1\n"_s.arg(result.archivePath));
    return Success;
}
