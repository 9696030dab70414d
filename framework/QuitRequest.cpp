#include "framework/QuitRequest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include "framework/App.h"
#include "framework/CommandRun.h"
#include "framework/EventGuard.h"

namespace fw {

namespace {

SessionManagerHook& Hook()
{
    static SessionManagerHook hook;
    return hook;
}

class QtSessionManager : public SessionManager {
public:
    QtSessionManager(QSessionManager& manager, QSocketNotifier* messages) : manager_(manager), messages_(messages)
    {
    }
    bool AllowsInteraction() override { return manager_.allowsInteraction(); }
    void Release() override { manager_.release(); }
    void Cancel() override { manager_.cancel(); }
    bool IsPhase2() override { return manager_.isPhase2(); }
    // Without a session (no manager connected), no second phase comes.
    bool RequestPhase2() override
    {
        if (manager_.sessionId().isEmpty())
            return false;
        manager_.requestPhase2();
        return true;
    }
    QSocketNotifier* Messages() override { return messages_; }

private:
    QSessionManager& manager_;
    QSocketNotifier* messages_;
};

// The notifier of the X session manager's connection, which Qt's session
// manager reads with an object of its own class.
bool IsSessionManagerNotifier(QObject* receiver)
{
    return qobject_cast<QSocketNotifier*>(receiver) && receiver->parent() &&
           receiver->parent()->inherits("QSmSocketReceiver");
}

}  // namespace

SessionManagerHook SetSessionManagerHook(SessionManagerHook hook)
{
    std::swap(Hook(), hook);
    return hook;
}

QuitRequest::QuitRequest(App& app)
    : app_(app), filter_([this](QObject* receiver, QEvent* event) { return Filter(receiver, event); })
{
    filter_.Start();
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(gui, &QGuiApplication::commitDataRequest, &filter_,
                         [this](QSessionManager& manager) { OnCommitData(manager); });
}

bool QuitRequest::Filter(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::SockAct && !sessionMessages_ && IsSessionManagerNotifier(receiver))
        sessionMessages_ = static_cast<QSocketNotifier*>(receiver);
    // A user who works on after answering: the session did not end.
    if (answered_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        answered_ = false;
    if (event->type() != QEvent::Quit || receiver != QCoreApplication::instance() || !app_.GetMainWnd())
        return false;
    if (CommandRun::Any()) {
        event->ignore();
        QuitAfterCommands();
        return true;
    }
    // A modal window is open over a command that runs under it (a file
    // dialog, a question): closing now would take the command's documents
    // and windows from under it. The request is refused, as Qt refuses the
    // close of a window that a modal one blocks.
    if (QGuiApplication::modalWindow()) {
        event->ignore();
        return true;
    }
    // The session's end that the user answered for: the documents go as
    // they are, saved or not as the user said.
    if (answered_) {
        answered_ = false;
        GuardedCall([&] { app_.CloseAllDocuments(true); });
    }
    if (app_.GetMainWnd())
        GuardedCall([&] { app_.OnAppExit(); });
    // Refused (a document kept open) while the main window stays.
    if (app_.GetMainWnd())
        event->ignore();
    else
        event->accept();
    return true;
}

void QuitRequest::QuitAfterCommands()
{
    CommandRun::StopAll();
    if (quitWaits_)
        return;  // a second request while the first waits
    quitWaits_ = true;
    CommandRun::WhenFree(&filter_, [this] {
        quitWaits_ = false;
        QEvent quit(QEvent::Quit);
        Filter(QCoreApplication::instance(), &quit);
    });
}

void QuitRequest::OnCommitData(QSessionManager& qtManager)
{
    QtSessionManager qt(qtManager, sessionMessages_);
    SessionManager* manager = Hook() ? Hook()(qtManager) : &qt;
    if (!manager || !app_.GetMainWnd())
        return;
    if (CommandRun::Any()) {
        CommitAfterCommands(*manager);
        return;
    }
    // Without the session manager's leave nothing can be asked: the
    // documents stay as they are.
    if (!manager->AllowsInteraction())
        return;
    bool saved = false;
    GuardedCall([&] { saved = app_.SaveAllModified(); });
    manager->Release();
    if (saved)
        answered_ = true;
    else
        manager->Cancel();
}

void QuitRequest::CommitAfterCommands(SessionManager& manager)
{
    // Asking now would save an album half read, or a picture in the middle
    // of its change, and what the command adds after the answer would go
    // unasked.
    CommandRun::StopAll();
    if (!manager.IsPhase2() && manager.RequestPhase2()) {
        HoldMessages(manager.Messages());
        return;
    }
    manager.Cancel();
}

void QuitRequest::HoldMessages(QSocketNotifier* messages)
{
    // Without the hold, the second phase could come while the command is
    // still ending, and would find it running.
    if (!messages || !messages->isEnabled() || held_)
        return;
    messages->setEnabled(false);
    held_ = messages;
    CommandRun::WhenFree(&filter_, [this] {
        if (held_)
            held_->setEnabled(true);
        held_ = nullptr;
    });
}

}  // namespace fw
