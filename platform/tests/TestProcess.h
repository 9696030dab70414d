// A process started for a test, as a save from another program, or from a
// sandboxed instance of one that cannot see the processes outside.
#pragma once

#include <csignal>
#include <functional>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

// A process started for a test, in a pid namespace of its own when asked
// (where it is process 1, as a program started in a container is). Its work
// gets two descriptors: one to say that it is ready, one to wait on until
// it may go on.
class Process {
public:
    Process(const std::function<void(int ready, int go)>& work, bool ownPidSpace)
    {
        int ready[2], go[2], found[2];
        if (pipe(ready) != 0 || pipe(go) != 0 || pipe(found) != 0)
            return;
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            close(go[1]);
            close(found[0]);
            pid_t worker = 0;
            if (ownPidSpace) {
                if (unshare(CLONE_NEWPID) != 0 || (worker = fork()) < 0)
                    _exit(2);
            }
            if (worker == 0) {
                try {
                    work(ready[1], go[0]);
                } catch (...) {
                    _exit(1);  // never back into the test that forked it
                }
                _exit(0);
            }
            // The namespace's first process is killed from outside it.
            if (write(found[1], &worker, sizeof worker) != sizeof worker)
                _exit(2);
            int status = 0;
            waitpid(worker, &status, 0);
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 3);
        }
        close(ready[1]);
        close(go[0]);
        close(found[1]);
        ready_ = ready[0];
        go_ = go[1];
        pid_t worker = 0;
        worker_ = ownPidSpace && read(found[0], &worker, sizeof worker) == sizeof worker ? worker : child_;
        close(found[0]);
    }
    ~Process()
    {
        close(ready_);
        close(go_);
        if (child_ > 0)
            Finish();
    }

    bool WaitReady()
    {
        char byte;
        return read(ready_, &byte, 1) == 1;
    }
    void Go() { (void)!write(go_, "g", 1); }
    void Kill()
    {
        if (worker_ > 0)
            kill(worker_, SIGKILL);
    }
    // Waits for the end; the exit code, or -1 for a process killed.
    int Finish()
    {
        int status = 0;
        if (child_ <= 0 || waitpid(child_, &status, 0) != child_)
            return -2;
        child_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t child_ = 0;
    pid_t worker_ = 0;
    int ready_ = -1;
    int go_ = -1;
};

// Runs work in a process that is killed once work is done, as a crash then
// would end it: true when it was.
inline bool KilledAfter(const std::function<void()>& work)
{
    Process killed(
        [&](int ready, int go) {
            work();
            char byte;
            if (write(ready, "r", 1) != 1 || read(go, &byte, 1) != 1)
                _exit(2);
        },
        false);
    if (!killed.WaitReady())
        return false;
    killed.Kill();
    return killed.Finish() == -1;
}

inline bool PidSpacesCanBeMade()
{
    Process probe([](int, int) {}, true);
    return probe.Finish() == 0;
}
