// A command that takes the program's events while it works (a read's
// progress steps, a slide show's pause, a long computation's progress
// window, a popup menu, a drag): what the event loop delivers meanwhile runs
// in the middle of the command, which still holds its documents and
// windows. While one runs, what would free them (the desktop's quit, the
// session's end, a frame's close) does not: it asks every running command to
// stop as its Cancel would, and waits (WhenFree) until none runs.
#pragma once

#include <functional>

class QObject;

namespace fw {

class CommandRun {
public:
    // Running from here to the end of the scope. stop ends the command as
    // its Cancel would; none: the command ends by itself.
    explicit CommandRun(std::function<void()> stop = {});
    ~CommandRun();
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;

    // Whether this command was asked to stop.
    bool StopAsked() const { return stopAsked_; }

    // Whether any command runs.
    static bool Any();
    // Asks every running command to stop, each once.
    static void StopAll();
    // work runs from the event loop once no command runs and no modal window
    // is open (at once from the next pass of the loop when that is so now);
    // not at all if context goes first.
    static void WhenFree(QObject* context, std::function<void()> work);
    // Whether the program is free: no command runs and no modal window is
    // open.
    static bool Free();

private:
    std::function<void()> stop_;
    bool stopAsked_ = false;
};

}  // namespace fw
