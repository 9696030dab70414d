// The desktop session's end (a logout, a shutdown) with a changed document:
// where the session manager lets the program ask, the question of File >
// Exit comes: Cancel cancels the session's end, Yes saves, No leaves the
// document, and the end that follows closes without asking again. Without
// the session manager's leave nothing is asked. A logout, a quit or the
// main window's close while a command takes the program's events stops the
// command, and asks once it has ended.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "AskToQuit.h"
#include "SessionManagerStandIn.h"
#include "TestApp.h"
#include "framework/CommandIds.h"
#include "framework/CommandRun.h"
#include "framework/DocTemplate.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"
#include "framework/QuitRequest.h"

namespace fwtest {
namespace {

// A session manager that notes what the program did with it.
struct NotingSessionManager : fw::SessionManager {
    bool AllowsInteraction() override
    {
        asked = true;
        interacting = allows;
        return allows;
    }
    void Release() override { interacting = false; }
    void Cancel() override { cancelled = true; }

    bool allows = true;
    bool asked = false;
    bool interacting = false;
    bool cancelled = false;
};

class SessionEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousBox_ = fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& r) {
            messages.push_back(r.text);
            return answer;
        });
        fw::SetSessionManagerHook([this](QSessionManager&) { return &manager; });
        ASSERT_TRUE(app.InitInstance());
        app.InstallEventHooks();  // as the program's start does
        app.main->show();
        ASSERT_TRUE(app.main->SendCommand(fw::ID_FILE_NEW));
        doc = dynamic_cast<TextDoc*>(app.main->GetActiveDocument());
        ASSERT_NE(doc, nullptr);
        doc->text = "changed";
        doc->SetModifiedFlag(true);
    }
    void TearDown() override
    {
        fw::SetSessionManagerHook({});
        fw::SetFileDialogHook({});
        fw::SetMessageBoxHook(previousBox_);
    }
    // The session manager's request, as Qt hands it to the program.
    static void CommitData()
    {
        auto* qtManager = qApp->findChild<QSessionManager*>();
        ASSERT_NE(qtManager, nullptr);
        emit qApp->commitDataRequest(*qtManager);
    }

    QTemporaryDir dir;
    TestApp app;
    TextDoc* doc = nullptr;
    NotingSessionManager manager;
    int answer = fw::IDCANCEL;
    std::vector<std::string> messages;
    fw::MessageBoxHook previousBox_;
};

// A command that takes the program's events (as a read's progress does)
// until it is asked to stop; work comes in at its first pass. It notes
// whether its document or the main window went from under it, and the
// questions asked while it ran.
class SessionEndInACommand : public SessionEnd {
protected:
    void SetUp() override
    {
        SessionEnd::SetUp();
        fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& r) {
            messages.push_back(r.text);
            askedUnderTheCommand += commandRuns;
            return answer;
        });
        answer = fw::IDNO;
    }
    bool DocumentOpen()
    {
        const auto& docs = app.GetDocManager().GetTemplates().front()->GetDocuments();
        return std::find(docs.begin(), docs.end(), doc) != docs.end();
    }
    void RunCommand(const std::function<void()>& meanwhile)
    {
        const fw::CommandRun run;
        commandRuns = true;
        stopped = freedUnder = false;
        QMetaObject::invokeMethod(qApp, meanwhile, Qt::QueuedConnection);
        // A command that goes on after the work as long as the program
        // lets it: a stop, or the program gone, ends it.
        for (int pass = 0; pass < 1000 && !run.StopAsked() && !freedUnder; ++pass) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            freedUnder = !DocumentOpen() || app.GetMainWnd() != app.main.data();
        }
        stopped = run.StopAsked();
        commandRuns = false;
    }
    // Waits until the program has gone (its main window closed).
    bool Gone() { return QTest::qWaitFor([&] { return !app.GetMainWnd(); }, 20000); }

    bool commandRuns = false;
    bool stopped = false;
    bool freedUnder = false;
    int askedUnderTheCommand = 0;
};

TEST_F(SessionEnd, CancelKeepsTheSessionAndTheChanges)
{
    CommitData();
    ASSERT_EQ(messages, (std::vector<std::string>{"Save changes to Text1?"}));
    EXPECT_TRUE(manager.cancelled);
    EXPECT_FALSE(manager.interacting) << "the session manager was not released";
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(app.GetMainWnd(), app.main.data());
}

TEST_F(SessionEnd, YesSavesAndTheEndClosesWithoutAskingAgain)
{
    const std::string path = dir.filePath("a.txd").toStdString();
    fw::SetFileDialogHook([&](const fw::FileDialogRequest&) { return std::optional<std::string>(path); });
    answer = fw::IDYES;
    CommitData();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(manager.cancelled);
    EXPECT_FALSE(manager.interacting);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    EXPECT_TRUE(AskToQuit());
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(SessionEnd, NoLeavesTheDocumentAndTheEndClosesItWithoutAskingAgain)
{
    answer = fw::IDNO;
    CommitData();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(manager.cancelled);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(AskToQuit());
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    EXPECT_EQ(messages.size(), 1u) << messages.back();
    EXPECT_TRUE(app.GetDocManager().GetTemplates().front()->GetDocuments().empty());
}

TEST_F(SessionEnd, AUserWhoWorksOnAfterAnsweringIsAskedAgainAtTheNextQuit)
{
    answer = fw::IDNO;
    CommitData();
    // Another program cancelled the session's end: the user works on.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(app.main, &key);
    answer = fw::IDCANCEL;
    EXPECT_FALSE(AskToQuit());
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(app.GetMainWnd(), app.main.data());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(SessionEnd, WithoutTheSessionManagersLeaveNothingIsAsked)
{
    manager.allows = false;
    CommitData();
    EXPECT_TRUE(manager.asked);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(manager.cancelled);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(SessionEndInACommand, WhatEndsTheProgramStopsTheCommandAndAsksOnceItHasEnded)
{
    SessionManagerStandIn session;
    const struct {
        const char* what;
        std::function<void()> meanwhile;
    } cases[] = {
        {"a logout", [&] { session.LogOut(); }},
        {"the desktop's quit", [] { AskToQuit(); }},
        {"the main window's close", [this] { app.main->close(); }},
        {"a quit twice and a logout", [&] {
             AskToQuit();
             session.LogOut();
             AskToQuit();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        if (!app.GetMainWnd()) {  // the case before ended the program
            app.main = new MainFrame;
            app.SetMainWnd(app.main);
            app.main->show();
            ASSERT_TRUE(app.main->SendCommand(fw::ID_FILE_NEW));
            doc = dynamic_cast<TextDoc*>(app.main->GetActiveDocument());
            ASSERT_NE(doc, nullptr);
            doc->SetModifiedFlag(true);
        }
        const std::string question = "Save changes to " + doc->GetTitle() + "?";
        RunCommand(c.meanwhile);
        ASSERT_FALSE(freedUnder) << "the document or the window went from under the command";
        EXPECT_TRUE(stopped);
        EXPECT_EQ(askedUnderTheCommand, 0);
        ASSERT_TRUE(Gone());
        EXPECT_EQ(messages, std::vector<std::string>{question});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(session.secondPhase);
    EXPECT_TRUE(session.died);
}

// Cancel at the question after the command: the session goes on, and the
// next logout in the next command is answered the same way.
TEST_F(SessionEndInACommand, ALogoutCancelledAfterTheCommandComesAgainInTheNext)
{
    SessionManagerStandIn session;
    for (const int answered : {fw::IDCANCEL, fw::IDNO}) {
        SCOPED_TRACE(answered);
        messages.clear();
        answer = answered;
        RunCommand([&] { session.LogOut(); });
        ASSERT_FALSE(freedUnder);
        EXPECT_TRUE(stopped);
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.Over(); }, 20000));
        EXPECT_EQ(askedUnderTheCommand, 0);
        EXPECT_EQ(messages, std::vector<std::string>{"Save changes to Text1?"});
        EXPECT_TRUE(session.secondPhase);
        EXPECT_EQ(session.cancelled, answered == fw::IDCANCEL);
    }
    EXPECT_TRUE(Gone());
}

}  // namespace
}  // namespace fwtest
