// A request to end the whole program from outside the program's own menus
// (QCoreApplication::quit, the desktop session, a platform quit): Qt would
// ask every top-level window to close and give up at the first one that
// declines. Our frames decide for themselves how they go (OnClose), and a
// tool window that destroys itself instead of closing would cancel the
// request, so it goes to the application's exit command instead: the main
// window closes as with File > Exit, asking to save and taking its tool
// windows with it. While a modal window is open, the request is refused.
//
// The desktop session's end first asks the program to save its data
// (QGuiApplication::commitDataRequest, at a logout or a shutdown): where the
// session manager lets the program talk to the user, the question of File >
// Exit is asked for each document changed ("Save changes to ...?"): Yes
// saves, No leaves it, Cancel cancels the session's end. The end that
// follows (the quit request) closes the documents without asking again,
// unless the user went on working meanwhile: a session's end that another
// program cancelled.
#pragma once

#include <functional>

#include "framework/AppEventFilter.h"

class QEvent;
class QObject;
class QSessionManager;

namespace fw {

class App;

// What the desktop's session manager lets the program do at the session's
// end.
class SessionManager {
public:
    virtual ~SessionManager() = default;
    // Whether the program may ask the user; true lets it, until Release.
    virtual bool AllowsInteraction() = 0;
    virtual void Release() = 0;
    // The session does not end.
    virtual void Cancel() = 0;
};

// Stands another session manager (a test's) in for the one Qt hands over,
// for the session's ends that follow; an empty hook puts Qt's back. Answers
// the hook it replaces.
using SessionManagerHook = std::function<SessionManager*(QSessionManager&)>;
SessionManagerHook SetSessionManagerHook(SessionManagerHook hook);

class QuitRequest {
public:
    explicit QuitRequest(App& app);

private:
    bool Filter(QObject* receiver, QEvent* event);
    void OnCommitData(QSessionManager& qtManager);

    App& app_;
    // The user answered for the documents at the session's end, and has not
    // worked on since.
    bool answered_ = false;
    AppEventFilter filter_;
};

}  // namespace fw
