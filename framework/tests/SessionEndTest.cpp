// The desktop session's end (a logout, a shutdown) with a changed document:
// where the session manager lets the program ask, the question of File >
// Exit comes: Cancel cancels the session's end, Yes saves, No leaves the
// document, and the end that follows closes without asking again. Without
// the session manager's leave nothing is asked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QSessionManager>
#include <QTemporaryDir>

#include "AskToQuit.h"
#include "TestApp.h"
#include "framework/CommandIds.h"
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

}  // namespace
}  // namespace fwtest
