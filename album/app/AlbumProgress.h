// The progress of a picture read or write: a busy cursor while it runs, and
// Escape to stop it. While a step waits, the user's input is taken from the
// queue and dropped (so no command starts in the middle of a read, and no
// album dropped on the window replaces the one read for), and so is a close
// of the album's window; an Escape let go among it stops the work. A modal
// window that work coming in opens meanwhile (a notice, an error, a
// question) gets the input meant for it: Qt keeps the album's own windows
// from it while it is open.
//
// The command that reads runs (fw::CommandRun) while its progress lives: a
// quit or the session's end meanwhile ends the read as Escape does, and
// every read after it in the same command at its first step (Ended).
#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include "framework/AppEventFilter.h"
#include "framework/CommandRun.h"
#include "imexp/WorkArea.h"

class QEvent;
class QObject;
class QWindow;

class AlbumProgress : public CProgress {
public:
    // Frames of the busy cursor: step done of total shows frame
    // min(done * 9 / total, 8).
    static constexpr int kFrames = 9;

    AlbumProgress();

    void Start() override;
    void End() override;
    int Step(int32_t done, int32_t total) override;

    int Frame() const { return frame_; }
    bool Stopped() const { return stopped_ || Ended(); }
    // Whether the command was asked to end: no more reads.
    bool Ended() const { return run_.StopAsked(); }
    // How often a step looks at the queue (50 ms; tests set 0: at every
    // step, so that work queued meanwhile surely runs in the read). Answers
    // the time it replaces.
    static int SetEventsEveryMs(int ms);
    // Whether a step of some read or write is taking the queue now: the
    // work coming in runs inside a command that waits.
    static bool AnyStepWaiting() { return waitingSteps_ > 0; }

private:
    // The program's events while a step waits: true for those dropped.
    bool TakeInput(QObject* receiver, QEvent* event);
    // Whether a modal window has opened since the step took the queue.
    bool ModalOpenedMeanwhile() const;

    bool started_ = false;
    bool stopped_ = false;
    int frame_ = 0;
    QElapsedTimer sinceEvents_;
    // The modal window open when the step took the queue: the one whose
    // command the read works for, if any.
    QPointer<QWindow> modalBefore_;
    // An Escape pressed in such a window: its release, which comes after
    // the window closed, is not the user's stop.
    bool escapeForModal_ = false;
    fw::CommandRun run_;
    // On only while a step takes the queue.
    fw::AppEventFilter input_;
    static inline int waitingSteps_ = 0;
};
