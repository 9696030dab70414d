#include "framework/DetachedProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/SystemError.h"

namespace fw {
namespace {

// Only calls that are safe between fork and exec run in the children.
[[noreturn]] void RunProgram(char* const* argv, int errorPipe)
{
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    execvp(argv[0], argv);
    const int error = errno;
    (void)!write(errorPipe, &error, sizeof error);
    _exit(127);
}

}  // namespace

bool StartDetached(const std::string& program, const std::vector<std::string>& args, std::string* error)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // The program's errno comes back through the pipe when exec fails; a
    // successful exec closes it empty.
    int errors[2];
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        if (error)
            *error = platform::ErrnoText(errno);
        return false;
    }
    // A child in a session of its own starts the program and ends at once,
    // so that the program is nobody's child here and leaves no zombie.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(errors[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            RunProgram(argv.data(), errors[1]);
        if (grandchild < 0) {
            const int failed = errno;
            (void)!::write(errors[1], &failed, sizeof failed);
        }
        _exit(0);
    }
    int failed = child < 0 ? errno : 0;
    ::close(errors[1]);
    if (child > 0) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        ssize_t n;
        while ((n = ::read(errors[0], &failed, sizeof failed)) < 0 && errno == EINTR) {
        }
        if (n != ssize_t(sizeof failed))
            failed = 0;
    }
    ::close(errors[0]);
    if (failed && error)
        *error = platform::ErrnoText(failed);
    return failed == 0;
}

}  // namespace fw
