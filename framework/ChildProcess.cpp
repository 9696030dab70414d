/*
 * Start forks and executes a program, learning through a close-on-exec pipe whether the exec
 * failed. On failure it reaps the child at once and reports the errno text. On success the child's
 * end is watched either through a pidfd on a QSocketNotifier or through a 50 ms timer. Both call
 * Reap, which collects the status, stops the watchers and calls Ended once. WaitForFinished blocks
 * in Reap instead.
 */
#include "framework/ChildProcess.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>

#include "framework/ProgramExec.h"
#include "platform/SystemError.h"

namespace fw {

namespace {

// How often the end of a child is asked for where the kernel gives no
// handle to watch.
constexpr int kPollMs = 50;

int OpenPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    // The result is -1 when the call fails or the kernel lacks it, and Start then falls back to
    // polling.
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace

ChildProcess::ChildProcess() = default;

ChildProcess::~ChildProcess()
{
    StopWatching(true);
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args, Ended ended,
                         std::string* error)
{
    const auto fail = [error](int failed) {
        if (error)
            *error = platform::ErrnoText(failed);
        return false;
    };
    // Only one child at a time; a second Start fails with EBUSY.
    if (IsRunning())
        return fail(EBUSY);
    std::vector<char*> argv = exec::Argv(program, args);
    const int nullDevice = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nullDevice < 0)
        return fail(errno);
    int errors[2];
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        const int failed = errno;
        ::close(nullDevice);
        return fail(failed);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(errors[0]);
        exec::Run(argv.data(), errors[1], nullDevice);
    }
    // errno is saved before the close calls can change it.
    const int forkError = errno;
    ::close(nullDevice);
    ::close(errors[1]);
    if (pid < 0) {
        ::close(errors[0]);
        return fail(forkError);
    }
    // A nonzero value is the child's exec failure. The child is reaped at once so it does not stay
    // a zombie.
    if (const int failed = exec::Failure(errors[0])) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return fail(failed);
    }
    pid_ = pid;
    ended_ = std::move(ended);
    pidFd_ = OpenPidFd(pid);
    if (pidFd_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(pidFd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Reap(false); });
    } else {
        poll_ = std::make_unique<QTimer>();
        QObject::connect(poll_.get(), &QTimer::timeout, [this] { Reap(false); });
        poll_->start(kPollMs);
    }
    return true;
}

void ChildProcess::WaitForFinished()
{
    if (IsRunning())
        Reap(true);
}

void ChildProcess::Reap(bool wait)
{
    int status = 0;
    pid_t got;
    while ((got = ::waitpid(pid_, &status, wait ? 0 : WNOHANG)) < 0 && errno == EINTR) {
    }
    // With WNOHANG, a child that is still running gives 0.
    if (got == 0)
        return;  // still running
    Exit exit;
    // A child taken by someone else (SIGCHLD ignored) ended in a way
    // nobody can tell: not as one that succeeded.
    if (got == pid_ && WIFEXITED(status))
        exit = {true, WEXITSTATUS(status)};
    else if (got == pid_ && WIFSIGNALED(status))
        exit = {false, WTERMSIG(status)};
    pid_ = -1;
    // This may run inside the notifier's own signal.
    StopWatching(false);
    // The callback is moved out and cleared before it is called, so a callback that starts another
    // child keeps that child's new callback.
    Ended ended = std::move(ended_);
    ended_ = nullptr;
    if (ended)
        ended(exit);
}

void ChildProcess::StopWatching(bool now)
{
    if (notifier_) {
        notifier_->setEnabled(false);
        // From Reap the watcher is deleted later, because Reap may be running inside its signal;
        // the destructor deletes it at once.
        if (!now)
            notifier_.release()->deleteLater();
        notifier_.reset();
    }
    if (poll_) {
        poll_->stop();
        if (!now)
            poll_.release()->deleteLater();
        poll_.reset();
    }
    if (pidFd_ >= 0)
        ::close(pidFd_);
    pidFd_ = -1;
}

}  // namespace fw
