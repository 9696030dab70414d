#include "album/app/AlbumProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "framework/App.h"

namespace {

// How often a step looks at the queue: often enough to feel the Escape key,
// seldom enough not to slow the read.
int eventsEveryMs = 50;

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The album's main window: closing it closes the album a read works for.
bool IsMainWindow(const QObject* receiver)
{
    const fw::App* app = fw::App::Get();
    return app && receiver && receiver == app->GetMainWidget();
}

bool IsEscape(const QEvent* event, QEvent::Type type)
{
    return event->type() == type && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

} // namespace

AlbumProgress::AlbumProgress()
    : input_([this](QObject* receiver, QEvent* event) { return TakeInput(receiver, event); })
{
}

int AlbumProgress::SetEventsEveryMs(int ms)
{
    std::swap(eventsEveryMs, ms);
    return ms;
}

void AlbumProgress::Start()
{
    frame_ = 0;
    stopped_ = false;
    if (!started_)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    started_ = true;
    sinceEvents_.start();
}

void AlbumProgress::End()
{
    if (started_)
        QApplication::restoreOverrideCursor();
    started_ = false;
}

int AlbumProgress::Step(int32_t done, int32_t total)
{
    if (total > 0)
        frame_ = int(std::min<int64_t>(int64_t(done) * kFrames / total, kFrames - 1));
    if (Ended())
        return 0;
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= eventsEveryMs) {
        modalBefore_ = QGuiApplication::modalWindow();
        const fw::AppEventFilter::OnFor taking(input_);
        ++waitingSteps_;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        --waitingSteps_;
        sinceEvents_.start();
    }
    return Stopped() ? 0 : 1;
}

bool AlbumProgress::TakeInput(QObject* receiver, QEvent* event)
{
    // A close of the album's window (its close box, the desktop's quit) is
    // dropped as the user's input is: the album would go from under the
    // work that fills it.
    if (event->type() == QEvent::Close) {
        if (!IsMainWindow(receiver))
            return false;
        event->ignore();  // the window stays as it is
        return true;
    }
    if (!IsUserInput(event->type()))
        return false;
    // A question of work that came in while the step waits is answered
    // here, or the album would wait for it forever: no questions wait for
    // the step's end, since the work that asks needs the answer to go on.
    if (ModalOpenedMeanwhile()) {
        if (IsEscape(event, QEvent::KeyPress))
            escapeForModal_ = true;
        else if (IsEscape(event, QEvent::KeyRelease))
            escapeForModal_ = false;
        return false;
    }
    if (IsEscape(event, QEvent::KeyRelease)) {
        if (escapeForModal_)
            escapeForModal_ = false;
        else
            stopped_ = true;
    }
    return true;
}

bool AlbumProgress::ModalOpenedMeanwhile() const
{
    QWindow* modal = QGuiApplication::modalWindow();
    return modal && modal != modalBefore_;
}
