// lumavane-compile: starts the packer (PHP) first thing, then runs the
// compiler, lumavane-compiler.so beside it. PHP's own start is most of a
// compile; started before Qt is loaded and set up, it goes on meanwhile. This
// part links no Qt.
#include "pluginbuild/packerprocess.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <initializer_list>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// Without the C++ library (linked as needed: not at all), which alone would
// take longer to load than the rest of this program's start.
namespace {

// A path below this program's folder; false when it is not known or too long.
bool besideProgram(const char *name, char (&path)[PATH_MAX])
{
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length >= ssize_t(sizeof path))
        return false;
    path[length] = '\0';
    char *slash = std::strrchr(path, '/');
    if (!slash || std::size_t(slash + 1 - path) + std::strlen(name) >= sizeof path)
        return false;
    std::strcpy(slash + 1, name);
    return true;
}

// Whether the arguments ask for an archive: neither --help nor --check. A
// usage error found later only ends the packer again.
bool packs(int argc, char **argv)
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        for (const char *option : { "--help", "-h", "--check" }) {
            if (std::strcmp(argv[i], option) == 0)
                return false;
        }
    }
    return true;
}

// PHP on the bootstrap, its input and output on pipes; pid -1 when it could
// not be started, which the compiler then tries again itself and reports.
LumavanePackerProcess startPacker()
{
    LumavanePackerProcess packer;
    char program[PATH_MAX];
    char settings[PATH_MAX];
    if (!besideProgram(PackerProgram, program) || !besideProgram(PackerSettings, settings))
        return packer;
    // The system's environment without the scan folder, which is set empty.
    char scanFolder[sizeof PackerScanFolderVariable + 1];
    std::snprintf(scanFolder, sizeof scanFolder, "%s=", PackerScanFolderVariable);
    std::size_t variables = 0;
    while (environ[variables])
        ++variables;
    char **environment = static_cast<char **>(std::calloc(variables + 2, sizeof(char *)));
    if (!environment)
        return packer;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < variables; ++i) {
        if (std::strncmp(environ[i], scanFolder, std::strlen(scanFolder)) != 0)
            environment[kept++] = environ[i];
    }
    environment[kept] = scanFolder;

    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0) {
        std::free(environment);
        return packer;
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        std::free(environment);
        return packer;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    const char *arguments[std::size(PackerOptions) + 4] = { program, "-c", settings };
    std::copy(std::begin(PackerOptions), std::end(PackerOptions), arguments + 3);
    pid_t pid = -1;
    const int failed = posix_spawn(
        &pid, program, &actions, nullptr, const_cast<char *const *>(arguments), environment);
    posix_spawn_file_actions_destroy(&actions);
    std::free(environment);
    close(input[0]);
    close(output[1]);
    if (failed != 0) {
        close(input[1]);
        close(output[0]);
        return packer;
    }
    return { pid, input[1], output[0] };
}

} // namespace

int main(int argc, char **argv)
{
    LumavanePackerProcess packer;
    if (packs(argc, argv))
        packer = startPacker();

    char module[PATH_MAX];
    void *compiler = besideProgram(LumavaneCompilerModule, module)
        ? dlopen(module, RTLD_NOW | RTLD_LOCAL)
        : nullptr;
    const auto compile = compiler
        ? reinterpret_cast<LumavaneCompileMain *>(dlsym(compiler, LumavaneCompileEntry))
        : nullptr;
    if (!compile) {
        const char *reason = dlerror();
        std::fprintf(stderr, "error: the compiler %s cannot be loaded: %s\n",
            LumavaneCompilerModule, reason ? reason : "the program's folder is not known");
        if (packer.pid > 0) {
            kill(packer.pid, SIGKILL);
            waitpid(packer.pid, nullptr, 0);
        }
        return 1;
    }
    const int status = compile(argc, argv, packer.pid > 0 ? &packer : nullptr);
    // What is left is freeing what the compiler loaded, which the system
    // does faster. What it printed is written already.
    std::fflush(nullptr);
    _exit(status);
}
