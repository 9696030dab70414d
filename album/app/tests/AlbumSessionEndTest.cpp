// The desktop session's end (a logout, a shutdown) with an album changed
// and not saved: the album asks as File > Exit does, in its own question
// box; Cancel cancels the session's end and keeps the album, Yes saves it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSessionManager>
#include <QTimer>

#include "AlbumViewSupport.h"
#include "framework/QuitRequest.h"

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

}  // namespace
}  // namespace albumapptest
