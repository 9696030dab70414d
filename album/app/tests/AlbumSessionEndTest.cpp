// The desktop session's end (a logout, a shutdown) with an album changed
// and not saved: the album asks as File > Exit does, in its own question
// box; Cancel cancels the session's end and keeps the album, Yes saves it.
// A logout while a command takes the program's events (a read's steps, the
// slide show) ends the command as its Cancel would, and asks once it has
// ended, about whatever it left changed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSessionManager>
#include <QTest>
#include <QTimer>

#include "AlbumViewSupport.h"
#include "AlbumWorkFixture.h"
#include "framework/QuitRequest.h"
#include "framework/tests/SessionManagerStandIn.h"

namespace albumapptest {
namespace {

struct NotingSessionManager : fw::SessionManager {
    bool AllowsInteraction() override { return true; }
    void Release() override { released = true; }
    void Cancel() override { cancelled = true; }
    bool released = false;
    bool cancelled = false;
};

class AlbumSessionEnd : public AlbumViewFixture {
protected:
    void SetUp() override
    {
        AlbumViewFixture::SetUp();
        app.InstallEventHooks();  // as the program's start does
        fw::SetSessionManagerHook([this](QSessionManager&) { return &manager; });
        AddPictures(2);
        ASSERT_TRUE(Doc()->IsModified());
    }
    void TearDown() override
    {
        fw::SetSessionManagerHook({});
        AlbumViewFixture::TearDown();
    }
    // The session manager's request, as Qt hands it to the program, with
    // the user answering the question box that shows with its button.
    // Answers the box's text, empty when none showed.
    std::string CommitDataAnswering(QMessageBox::StandardButton button)
    {
        std::string asked;
        const fw::MessageBoxHook boxes = fw::SetMessageBoxHook({});  // the real box
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked = box->text().toStdString();
            if (QAbstractButton* answer = box->button(button))
                answer->click();
            else
                box->close();
        });
        auto* qtManager = qApp->findChild<QSessionManager*>();
        EXPECT_NE(qtManager, nullptr);
        if (qtManager)
            emit qApp->commitDataRequest(*qtManager);
        fw::SetMessageBoxHook(boxes);
        return asked;
    }

    NotingSessionManager manager;
};

TEST_F(AlbumSessionEnd, CancelCancelsTheSessionsEndAndKeepsTheAlbum)
{
    EXPECT_EQ(CommitDataAnswering(QMessageBox::Cancel), "Save changes to Untitled?");
    EXPECT_TRUE(manager.cancelled);
    EXPECT_TRUE(manager.released);
    ASSERT_EQ(app.GetMainWnd(), frame);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.png", "p1.png"}));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(AlbumSessionEnd, YesSavesTheAlbum)
{
    const std::string path = PathOf("kept.ova");
    fw::SetFileDialogHook([&](const fw::FileDialogRequest&) { return std::optional<fw::FileDialogAnswer>(path); });
    EXPECT_EQ(CommitDataAnswering(QMessageBox::Yes), "Save changes to Untitled?");
    EXPECT_FALSE(manager.cancelled);
    EXPECT_TRUE(manager.released);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

class AlbumSessionEndInACommand : public AlbumWorkFixture {
protected:
    void SetUp() override
    {
        AlbumWorkFixture::SetUp();
        fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& r) {
            messages.push_back(r.text);
            askedUnderTheCommand += commandRuns;
            recordsWhenAsked = Doc() ? Doc()->GetRecords().size() : 0;
            return answer;
        });
    }
    bool Gone()
    {
        return QTest::qWaitFor([this] { return !app.GetMainWnd(); }, 20000);
    }

    fwtest::SessionManagerStandIn session;
    int answer = fw::IDNO;
    bool commandRuns = false;
    int askedUnderTheCommand = 0;
    size_t recordsWhenAsked = 0;
};

TEST_F(AlbumSessionEndInACommand, ALogoutWhileItemsAreAddedEndsTheReadAndAsksAboutWhatWasAdded)
{
    MakeSlowPicture();
    AddPictures(2);
    const std::string album = PathOf("album.ova");
    ASSERT_TRUE(Doc()->DoSave(album));
    const size_t before = Doc()->GetRecords().size();
    const std::string small = PathOf("small.png");
    albumtest::WritePictureFile(small, 40, 30, 10, 20, 30);
    // The logout once the batch's first picture is in the album.
    std::function<void()> logOutOnceOneIsIn = [&] {
        if (Doc()->GetRecords().size() > before)
            session.LogOut();
        else
            Later(logOutOnceOneIsIn);
    };
    Later(logOutOnceOneIsIn);
    answer = fw::IDYES;
    commandRuns = true;
    AddItems({small, copies[0], copies[1]});
    commandRuns = false;
    ASSERT_TRUE(Gone());
    EXPECT_EQ(askedUnderTheCommand, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Save changes to " + album + "?"});
    EXPECT_GT(recordsWhenAsked, before);
    EXPECT_LT(recordsWhenAsked, before + 3) << "the read went on after the logout";
    COvalbumDoc saved;
    ASSERT_TRUE(saved.OnOpenDocument(album));
    EXPECT_EQ(saved.GetRecords().size(), recordsWhenAsked);
    EXPECT_TRUE(session.secondPhase);
    EXPECT_TRUE(session.died);
}

TEST_F(AlbumSessionEndInACommand, ALogoutDuringTheSlideShowEndsItAndAsksOnceItHasEnded)
{
    AddPictures(3);
    Doc()->slideShowDelay = 0;
    int shown = 0;
    SetSlideShowObserver([&](CPictureWnd& window, int n) {
        shown = n;
        if (n == 1)
            session.LogOut();
        // A show that goes on is ended here.
        if (n == 3) {
            QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &escape);
        }
    });
    commandRuns = true;
    EXPECT_TRUE(frame->SendCommand(ID_SLIDE_SHOW));
    commandRuns = false;
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(Gone());
    EXPECT_EQ(askedUnderTheCommand, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Save changes to Untitled?"});
    EXPECT_TRUE(PictureWindows().empty());
    EXPECT_TRUE(session.died);
}

}  // namespace
}  // namespace albumapptest
