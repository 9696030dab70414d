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
//
// While a command runs (CommandRun), its documents and windows stay: a quit
// asks the command to stop as its Cancel would and is done once it has
// ended. The session's end that comes meanwhile asks the same, and is
// answered in the session manager's second phase: its messages wait until
// the command has ended, and the question of File > Exit then takes in
// whatever the command left changed. A session manager without a second
// phase has its end cancelled: nothing can be asked under the command.
#pragma once

#include <QPointer>
#include <functional>

#include "framework/AppEventFilter.h"

class QEvent;
class QObject;
class QSessionManager;
class QSocketNotifier;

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
    // Whether this is the second phase of the session's end.
    virtual bool IsPhase2() { return false; }
    // Asks to be asked again in the second phase, once the other programs
    // have saved; false where there is none.
    virtual bool RequestPhase2() { return false; }
    // Where the session manager's messages come in, to hold them while a
    // command ends; null where that is not known.
    virtual QSocketNotifier* Messages() { return nullptr; }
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
    // The quit request while a command runs.
    void QuitAfterCommands();
    void OnCommitData(QSessionManager& qtManager);
    // The session's end that comes while a command runs.
    void CommitAfterCommands(SessionManager& manager);
    // The session manager's messages wait until no command runs.
    void HoldMessages(QSocketNotifier* messages);

    App& app_;
    // The user answered for the documents at the session's end, and has not
    // worked on since.
    bool answered_ = false;
    // A quit waits for the running commands.
    bool quitWaits_ = false;
    // Where Qt's session manager speaks, once it has spoken.
    QPointer<QSocketNotifier> sessionMessages_;
    QPointer<QSocketNotifier> held_;
    AppEventFilter filter_;
};

}  // namespace fw
