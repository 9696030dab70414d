// A program run as a child of this one, its arguments byte for byte (see
// ProgramExec.h), for a caller that needs to know how it ended. It reads
// nothing, its output is thrown away and its complaints go where this
// program's go. Its end is heard in the event loop, or waited for.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace fw {

class ChildProcess {
public:
    // How the program ended: exited with code, or killed by a signal.
    struct Exit {
        bool normal = false;
        int code = 0;
    };
    using Ended = std::function<void(Exit)>;

    ChildProcess();
    // A program still running is let run: it may be the one the user works
    // in; the system reaps it when this program ends.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts program, looked for on PATH when it names no folder; ended is
    // called once, from the event loop or WaitForFinished, when it ends.
    // False, with the system's reason in *error, when it could not run
    // (ended is then never called).
    bool Start(const std::string& program, const std::vector<std::string>& args, Ended ended,
               std::string* error = nullptr);
    bool IsRunning() const { return pid_ > 0; }
    // Waits for the program to end (ended is called inside).
    void WaitForFinished();

private:
    // Takes the program's end when it has come; waits for it when wait.
    void Reap(bool wait);
    // The watchers go now, or at the next turn of the event loop.
    void StopWatching(bool now);

    pid_t pid_ = -1;
    Ended ended_;
    // The kernel's handle on the child, readable once it ends; where there
    // is none, a timer asks now and then.
    int pidFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<QTimer> poll_;
};

}  // namespace fw
