/*
 * Makes the three shared controls and the window display they create: ProgInd's Show(1) starts a
 * timer and a command run, and a later report or abort test opens a ProgressIndicator over the
 * disabled main window once the delay has passed. Show(0) ends the run and closes any window,
 * enabling the main window again.
 */
#include "editor/progress/EvalControl.h"

#include "editor/progress/CursorProgInd.h"
#include "editor/progress/ProgressIndicator.h"
#include "framework/App.h"

#include <QWidget>

EvalControl theEvalControl(true);
EvalControl theModalEvalControl(false);
CursorEvalControl theCursorEvalControl;

namespace {

int windowDelayMs = 250;

// Null without an application or a main widget; both callers check it.
QWidget* MainWindow()
{
    fw::App* app = fw::App::Get();
    return app ? app->GetMainWidget() : nullptr;
}

}  // namespace

int EvalControl::WindowDelayMs()
{
    return windowDelayMs;
}

void EvalControl::SetWindowDelayMs(int ms)
{
    windowDelayMs = ms;
}

QnProgressIndicator* EvalControl::CreateProgressIndicator(int kind)
{
    if (kind == 0)
        return new ProgInd(cancellable_);
    return new CursorProgInd;
}

QnProgressIndicator* CursorEvalControl::CreateProgressIndicator(int)
{
    return new CursorProgInd;
}

EvalControl::ProgInd::~ProgInd()
{
    Show(0);
}

int EvalControl::ProgInd::TestAbort() const
{
    OpenWhenDue();
    // A stop asked of the command counts only for a cancellable display.
    if (cancellable_ && run_ && run_->StopAsked())
        return 1;
    return dialog_ && dialog_->cancelled ? 1 : 0;
}

int EvalControl::ProgInd::Show(int on)
{
    const bool asked = asked_.isValid();
    if (asked && !on) {
        asked_.invalidate();
        run_.reset();
        if (dialog_) {
            if (QWidget* main = MainWindow()) {
                main->setEnabled(true);
                main->activateWindow();
                main->setFocus();
            }
            delete dialog_;
            dialog_ = nullptr;
        }
    } else if (!asked && on) {
        asked_.start();
        run_.emplace();
        OpenWhenDue();
    }
    return asked ? 1 : 0;
}

void EvalControl::ProgInd::OpenWhenDue() const
{
    // Nothing opens while a window exists, before Show(1), or before windowDelayMs has elapsed;
    // with a delay of 0 the call from Show opens it at once.
    if (dialog_ || !asked_.isValid() || asked_.elapsed() < windowDelayMs)
        return;
    QWidget* main = MainWindow();
    if (main)
        main->setEnabled(false);
    dialog_ = new ProgressIndicator(cancellable_);
    dialog_->Create(main);
    dialog_->SetText(QString::fromStdString(text_));
}

void EvalControl::ProgInd::SetText(const char* text)
{
    text_ = text ? text : "";
    if (dialog_)
        dialog_->SetText(QString::fromStdString(text_));
}

void EvalControl::ProgInd::SetProgress(uint32_t done, uint32_t total)
{
    OpenWhenDue();
    if (dialog_)
        dialog_->SetProgress(done, total);
}
