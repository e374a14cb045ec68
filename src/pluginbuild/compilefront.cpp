// lumavane-compile: starts the packer (PHP) first thing, then runs the
// compiler, lumavane-compiler.so beside it. PHP's own start is most of a
// compile; started before Qt is loaded and set up, it goes on meanwhile. This
// part links no Qt.
#include "pluginbuild/packerprocess.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// The folder of this program, with a trailing slash; empty when unknown.
std::string programDirectory()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length >= ssize_t(sizeof path))
        return {};
    const std::string program(path, std::size_t(length));
    return program.substr(0, program.rfind('/') + 1);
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
LumavanePackerProcess startPacker(const std::string &directory)
{
    LumavanePackerProcess packer { -1, -1, -1 };
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return packer;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return packer;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);

    const std::string program = directory + PackerProgram;
    const std::string settings = directory + PackerSettings;
    const char *arguments[] = { program.c_str(), "-c", settings.c_str(), "-d", "phar.readonly=0",
        "-r", PackerBootstrap, nullptr };
    const std::string scanFolder = std::string(PackerScanFolderVariable) + '=';
    std::vector<char *> environment;
    for (char **variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, scanFolder.c_str(), scanFolder.size()) != 0)
            environment.push_back(*variable);
    }
    environment.push_back(const_cast<char *>(scanFolder.c_str()));
    environment.push_back(nullptr);

    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr,
        const_cast<char *const *>(arguments), environment.data());
    posix_spawn_file_actions_destroy(&actions);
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
    const std::string directory = programDirectory();
    LumavanePackerProcess packer { -1, -1, -1 };
    if (!directory.empty() && packs(argc, argv))
        packer = startPacker(directory);

    const std::string module = directory + LumavaneCompilerModule;
    void *compiler = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto compile = compiler
        ? reinterpret_cast<LumavaneCompileMain *>(dlsym(compiler, LumavaneCompileEntry))
        : nullptr;
    if (!compile) {
        std::fprintf(stderr, "error: the compiler cannot be loaded: %s\n", dlerror());
        if (packer.pid > 0) {
            kill(packer.pid, SIGKILL);
            waitpid(packer.pid, nullptr, 0);
        }
        return 1;
    }
    return compile(argc, argv, packer.pid > 0 ? &packer : nullptr);
}
