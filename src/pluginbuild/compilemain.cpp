// lumavane-compile PROJECT.lvx TARGET.phar: the compile command without a window.
// lumavane-compile --check PROJECT.lvx: only the plugin check.
// Built as lumavane-compiler.so, which lumavane-compile (compilefront.cpp)
// loads once it has started the packer.

#include "common/messagesink.h"
#include "common/programdirectory.h"
#include "i18n/inifile.h"
#include "i18n/languages.h"
#include "i18n/languagestrings.h"
#include "pluginbuild/packer.h"
#include "pluginbuild/packerprocess.h"
#include "pluginbuild/pluginbuilder.h"
#include "pluginbuild/plugincheck.h"
#include "pluginbuild/pluginfiles.h"
#include "project/project.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

enum ExitCode { Success = 0, BuildFailed = 1, UsageError = 2 };

const char16_t Usage[]
    = u"Usage: lumavane-compile PROJECT.lvx TARGET.phar\n"
      u"       lumavane-compile --check PROJECT.lvx\n"
      u"Compiles a Lumavane plugin project into a PocketMine plugin archive.\n"
      u"\".phar\" is appended to TARGET when it does not end in it. An existing\n"
      u"archive is replaced only when the new one was written. A plugin that\n"
      u"PocketMine would refuse (its name, main class or API version) is not\n"
      u"built; every reason is printed.\n"
      u"--check runs only that plugin check and writes nothing.\n"
      u"Exit status: 0 the archive was written (--check: nothing to refuse),\n"
      u"1 the build failed or was refused, 2 usage error.\n";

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
    print(stderr,
        u"Usage: lumavane-compile [--check] PROJECT.lvx [TARGET.phar] (--help tells more)\n"_s);
    return UsageError;
}

// Errors and warnings of the plugin check, one line each.
void printProblems(const QList<Lumavane::PluginProblem> &problems)
{
    for (const Lumavane::PluginProblem &problem : problems) {
        const bool error = problem.severity == Lumavane::PluginProblem::Severity::Error;
        print(stderr, (error ? u"error: "_s : u"warning: "_s) + problem.message + u'\n');
    }
}

// The messages in English, whatever the program's Language.ini holds, and
// without writing that file.
void useEnglishStrings()
{
    Lumavane::LanguageFile = std::make_unique<Lumavane::IniFile>();
    Lumavane::LanguageFile->parse(Lumavane::builtInLanguageFile(Lumavane::Language::English));
    Lumavane::GetStringsLanguage();
}

} // namespace

extern "C" Q_DECL_EXPORT int lumavaneCompileMain(
    int argc, char **argv, const LumavanePackerProcess *started)
{
    QCoreApplication application(argc, argv);
    // Owned from here on: ended by its destructor on every way out that
    // does not pack.
    std::optional<Lumavane::Packer> packer;
    if (started)
        packer.emplace(*started);
    const QStringList arguments = application.arguments().mid(1);

    QStringList files;
    bool checkOnly = false;
    bool optionsEnd = false;
    for (const QString &argument : arguments) {
        if (!optionsEnd && (argument == u"--help"_s || argument == u"-h"_s)) {
            print(stdout, QString::fromUtf16(Usage));
            return Success;
        }
        if (!optionsEnd && argument == u"--"_s) {
            optionsEnd = true;
        } else if (!optionsEnd && argument == u"--check"_s) {
            checkOnly = true;
        } else if (!optionsEnd && argument.startsWith(u'-') && argument.size() > 1) {
            return usageError(u"unknown option \"%1\""_s.arg(argument));
        } else {
            files.append(argument);
        }
    }
    if (checkOnly && files.size() != 1)
        return usageError(u"--check expects a project file and nothing else"_s);
    if (!checkOnly && files.size() != 2)
        return usageError(u"expected a project file and a target archive"_s);

    // PHP starts now if it did not with lumavane-compile, to be handed the
    // packing script when its files are written: its own start is most of a
    // compile.
    if (!checkOnly && !packer)
        packer.emplace(Lumavane::programDirectory());
    useEnglishStrings();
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

    if (checkOnly) {
        const Lumavane::ProjectDocument &document = project.document;
        const QList<Lumavane::PluginProblem> problems = Lumavane::checkPlugin(
            Lumavane::PluginSettings::fromDocument(document), Lumavane::pluginEvents(document));
        printProblems(problems);
        return Lumavane::refusesPlugin(problems) ? BuildFailed : Success;
    }

    Lumavane::BuildRequest request = Lumavane::programBuildRequest(
        QFileInfo(files.at(1)).absoluteFilePath(), Lumavane::BuildRuns::SideBySide);
    request.packer = &*packer;
    const Lumavane::BuildResult result = Lumavane::buildPlugin(project.document, request);
    printProblems(result.problems);
    if (!result.ok)
        return result.failure == Lumavane::BuildResult::Failure::Refused ? BuildFailed
                                                                         : fail(result.error);
    print(stdout, u"%1\n"_s.arg(result.archivePath));
    return Success;
}

// What compilefront.cpp calls it as.
static_assert(std::is_same_v<decltype(lumavaneCompileMain), LumavaneCompileMain>);
