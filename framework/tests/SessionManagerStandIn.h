// The desktop's session manager at a logout, as it speaks to the program:
// its messages come in on a connection of their own, read wherever the
// program's event loop runs, a command's own loop too. Save-yourself asks
// the program to save (Qt's commitDataRequest); a program that asks for the
// second phase is asked again at once, the other programs being done; a
// program that did not cancel then gets Die (the quit request). The stand-in
// is the program's session manager while it lives.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QSessionManager>
#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>

#include "framework/QuitRequest.h"

namespace fwtest {

class SessionManagerStandIn : public QObject, public fw::SessionManager {
public:
    SessionManagerStandIn()
    {
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends_) != 0)
            ends_[0] = ends_[1] = -1;
        notifier_ = new QSocketNotifier(ends_[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { Receive(); });
        previous_ = fw::SetSessionManagerHook([this](QSessionManager&) { return this; });
    }
    ~SessionManagerStandIn() override
    {
        fw::SetSessionManagerHook(previous_);
        delete notifier_;
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    SessionManagerStandIn(const SessionManagerStandIn&) = delete;
    SessionManagerStandIn& operator=(const SessionManagerStandIn&) = delete;

    // The user logs out: the first message is on its way.
    void LogOut() { Send(kSaveYourself); }
    // Whether the session's end is over: the program was told to die, or
    // cancelled it.
    bool Over() const { return died || cancelled; }

    bool AllowsInteraction() override { return true; }
    void Release() override {}
    void Cancel() override { cancelled = true; }
    bool IsPhase2() override { return phase2_; }
    bool RequestPhase2() override
    {
        phase2Asked_ = true;
        return true;
    }
    QSocketNotifier* Messages() override { return notifier_; }

    int commits = 0;  // both phases
    bool secondPhase = false;
    bool cancelled = false;
    bool died = false;

private:
    enum : char { kSaveYourself = 's', kSaveYourselfPhase2 = '2', kDie = 'd' };

    void Send(char message)
    {
        if (::write(ends_[1], &message, 1) != 1)
            ADD_FAILURE() << "the session manager's message was not sent";
    }
    void Receive()
    {
        char message = 0;
        if (::read(ends_[0], &message, 1) != 1)
            return;
        switch (message) {
        case kSaveYourself:
            phase2_ = phase2Asked_ = cancelled = false;
            Commit();
            break;
        case kSaveYourselfPhase2:
            phase2_ = secondPhase = true;
            Commit();
            break;
        case kDie: {
            died = true;
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
            break;
        }
        default: break;
        }
    }
    void Commit()
    {
        ++commits;
        if (auto* qtManager = qApp->findChild<QSessionManager*>())
            emit qApp->commitDataRequest(*qtManager);
        if (!phase2_ && phase2Asked_)
            Send(kSaveYourselfPhase2);
        else if (!cancelled)
            Send(kDie);
    }

    int ends_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    bool phase2_ = false;
    bool phase2Asked_ = false;
    fw::SessionManagerHook previous_;
};

}  // namespace fwtest
