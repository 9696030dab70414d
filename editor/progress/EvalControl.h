// The editor's controls of long computations, handed to every evaluation
// and rendering: progress in a small window with Cancel (while the main
// window is disabled), or only the wait cursor. The window comes once the
// computation has gone on for a moment: one that ends sooner (opening a
// photograph read ahead, most edits) shows none, and the main window is
// neither disabled nor painted again for it.
//
// The window runs the program's events in the middle of the command that
// computes: while it is asked for, the command runs (fw::CommandRun), and a
// quit or the session's end meanwhile cancels a cancellable computation as
// its Cancel button does, and waits for it to end.
#pragma once

#include "framework/CommandRun.h"
#include "lang/ProcessControl.h"

#include <QElapsedTimer>

#include <optional>
#include <string>

class ProgressIndicator;

class EvalControl : public QnEvalControl {
public:
    // The window display of one computation.
    class ProgInd : public QnProgressIndicator {
    public:
        explicit ProgInd(bool cancellable) : cancellable_(cancellable) {}
        ~ProgInd() override;
        ProgInd(const ProgInd&) = delete;
        ProgInd& operator=(const ProgInd&) = delete;

        // The window's cancelled flag, or the command asked to stop where it
        // can be cancelled; 0 without either. Opens the window when it is
        // due.
        int TestAbort() const override;
        // Asks for the window, which opens (disabling the main window) at
        // the first report or abort test once WindowDelayMs() has passed,
        // or closes it (enabling the main window again); returns whether it
        // was asked for.
        int Show(int on) override;
        void SetText(const char* text) override;
        void SetProgress(uint32_t done, uint32_t total) override;
        void qn_delete() override { delete this; }

        ProgressIndicator* Dialog() const { return dialog_; }

    private:
        // Opens the window once it has been asked for long enough.
        void OpenWhenDue() const;

        mutable ProgressIndicator* dialog_ = nullptr;
        QElapsedTimer asked_; // valid while the window is asked for
        std::optional<fw::CommandRun> run_; // while the window is asked for
        std::string text_;
        bool cancellable_;
    };

    // How long a computation goes on before its window opens (250 ms; tests
    // that look at the window set 0, which opens it at Show).
    static int WindowDelayMs();
    static void SetWindowDelayMs(int ms);

    explicit EvalControl(bool cancellable) : cancellable_(cancellable) {}

    int TestAbort() const override { return 0; }
    // Kind 0: the window; any other kind: the wait cursor.
    QnProgressIndicator* CreateProgressIndicator(int kind) override;
    void NoteStep(int) override {}

private:
    bool cancellable_;
};

// Shown with the wait cursor only, whatever kind is asked for.
class CursorEvalControl : public QnEvalControl {
public:
    int TestAbort() const override { return 0; }
    QnProgressIndicator* CreateProgressIndicator(int kind) override;
    void NoteStep(int) override {}
};

// The three controls of the whole run: cancellable, not cancellable, and
// the cursor alone.
extern EvalControl theEvalControl;
extern EvalControl theModalEvalControl;
extern CursorEvalControl theCursorEvalControl;
