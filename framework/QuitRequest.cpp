#include "framework/QuitRequest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

#include "framework/App.h"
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
    explicit QtSessionManager(QSessionManager& manager) : manager_(manager) {}
    bool AllowsInteraction() override { return manager_.allowsInteraction(); }
    void Release() override { manager_.release(); }
    void Cancel() override { manager_.cancel(); }

private:
    QSessionManager& manager_;
};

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
    // A user who works on after answering: the session did not end.
    if (answered_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        answered_ = false;
    if (event->type() != QEvent::Quit || receiver != QCoreApplication::instance() || !app_.GetMainWnd())
        return false;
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

void QuitRequest::OnCommitData(QSessionManager& qtManager)
{
    QtSessionManager qt(qtManager);
    SessionManager* manager = Hook() ? Hook()(qtManager) : &qt;
    if (!manager || !app_.GetMainWnd())
        return;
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

}  // namespace fw
