/*
 * Finds programs as execvp does and splits a fork/exec into three steps: Argv before the fork, Run
 * in the child, and Failure in the parent, which learns of a failed exec through the pipe.
 */
#include "framework/ProgramExec.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace fw {

std::string FindProgram(const std::string& program)
{
    // Requires a regular file that access() reports as executable.
    const auto runnable = [](const std::string& file) {
        struct stat info;
        return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(file.c_str(), X_OK) == 0;
    };
    if (program.empty())
        return {};
    // A slash means a path, so PATH is not searched.
    if (program.find('/') != std::string::npos)
        return runnable(program) ? program : std::string();
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/bin:/usr/bin";
    // <= lets a trailing colon yield an empty last entry: "/bin:" tries /bin, then ".".
    for (size_t from = 0; from <= folders.size();) {
        size_t to = folders.find(':', from);
        if (to == std::string::npos)
            to = folders.size();
        // An empty entry is the current folder, as execvp takes it.
        const std::string folder = to == from ? std::string(".") : folders.substr(from, to - from);
        if (const std::string file = folder + '/' + program; runnable(file))
            return file;
        from = to + 1;
    }
    return {};
}

namespace exec {

std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Only calls that are safe between fork and exec.
void Run(char* const* argv, int errorPipe, int nullDevice)
{
    sigset_t none;
    sigemptyset(&none);
    // The child inherits the parent's signal mask, so it is cleared before exec.
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    if (nullDevice >= 0) {
        ::dup2(nullDevice, STDIN_FILENO);
        ::dup2(nullDevice, STDOUT_FILENO);
    }
    execvp(argv[0], argv);
    const int error = errno;
    (void)!::write(errorPipe, &error, sizeof error);
    // _exit skips atexit handlers and stdio flushing that belong to the parent.
    _exit(127);
}

int Failure(int errorPipe)
{
    int failed = 0;
    ssize_t n;
    // Retries on EINTR. read returns 0 once close-on-exec closes the child's write end after a
    // successful exec.
    while ((n = ::read(errorPipe, &failed, sizeof failed)) < 0 && errno == EINTR) {
    }
    ::close(errorPipe);
    // A short or empty read counts as success.
    return n == ssize_t(sizeof failed) ? failed : 0;
}

}  // namespace exec
}  // namespace fw
