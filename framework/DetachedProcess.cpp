#include "framework/DetachedProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "framework/ProgramExec.h"
#include "platform/SystemError.h"

namespace fw {

bool StartDetached(const std::string& program, const std::vector<std::string>& args, std::string* error)
{
    std::vector<char*> argv = exec::Argv(program, args);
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
            exec::Run(argv.data(), errors[1]);
        if (grandchild < 0) {
            const int failed = errno;
            (void)!::write(errors[1], &failed, sizeof failed);
        }
        _exit(0);
    }
    if (child < 0) {
        const int failed = errno;
        ::close(errors[0]);
        ::close(errors[1]);
        if (error)
            *error = platform::ErrnoText(failed);
        return false;
    }
    ::close(errors[1]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    // The grandchild holds the write end until its exec, so this waits for
    // the exec's outcome.
    const int failed = exec::Failure(errors[0]);
    if (failed && error)
        *error = platform::ErrnoText(failed);
    return failed == 0;
}

}  // namespace fw
