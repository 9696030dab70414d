// The album over a long run, with work coming in while its commands wait:
// a read's progress step and the slide show's pause take the program's
// queue, and what comes there (the desktop closing the window, idle work,
// another command, context help) runs in the middle of a command. The
// album and its windows stay whole, and each piece of work is done.
#include <gtest/gtest.h>

#include <QTest>

#include "AlbumWorkFixture.h"

namespace albumapptest {
namespace {

using AlbumLongRun = AlbumWorkFixture;

TEST_F(AlbumLongRun, TheDesktopClosingTheAlbumWhileThumbnailsAreMadeWaits)
{
    // An album with nothing unsaved: nothing would ask before it closes.
    ASSERT_FALSE(Doc()->IsModified());
    MakeSlowPicture();
    Later([this] { CloseFromTheDesktop(); });
    AddItems(copies);
    ASSERT_EQ(cameIn, 1) << "no read was slow enough to take the queue";
    ASSERT_EQ(app.GetMainWnd(), frame) << "the album closed under Add New Items";
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(Doc()->GetRecords().size(), copies.size());
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(messages.empty());
}

// The album closes once the show has ended, not under it.
TEST_F(AlbumLongRun, ClosingTheAlbumEndsItsSlideShow)
{
    AddPictures(3);
    Doc()->SetModifiedFlag(false);
    Doc()->slideShowDelay = 0;
    int shown = 0;
    SetSlideShowObserver([&](CPictureWnd& window, int n) {
        shown = n;
        if (n == 1)
            CloseFromTheDesktop();
        // A show that goes on is ended here.
        if (n == 3) {
            QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &escape);
        }
    });
    frame->SendCommand(ID_SLIDE_SHOW);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !app.GetMainWnd(); }, 20000));
    EXPECT_TRUE(PictureWindows().empty());
}

// Rounds of Add New Items, Save Picture As and the slide show, each with
// work coming in while it waits: a picture viewed, context help, the desktop
// closing the album, the idle work.
TEST_F(AlbumLongRun, RoundsOfCommandsWithWorkComingInWhileTheyWait)
{
    constexpr int kRounds = 3;
    MakeSlowPicture();
    Doc()->slideShowDelay = 0;
    const std::string saved = PathOf("saved.bmp");
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        cameIn = 0;
        // Add New Items.
        if (!Doc()->GetRecords().empty())
            Doc()->Select(Doc()->GetRecords().front().get());
        Later([this] { frame->SendCommand(ID_VIEW_PICTURE); });
        Later([this] { ContextHelpOnAndOff(); });
        Later([this] { CloseFromTheDesktop(); });
        Later([this] { app.ProcessIdle(); });
        AddItems(copies);
        ASSERT_EQ(cameIn, 4) << "the reads were too quick to take the queue";
        ASSERT_EQ(app.GetMainWnd(), frame);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(Doc()->GetRecords().size(), copies.size() * size_t(round + 1));

        // Save Picture As, the slow picture selected.
        Doc()->Select(Doc()->GetRecords().back().get());
        Later([this] { frame->SendCommand(ID_VIEW_PICTURE); });
        Later([this] { CloseFromTheDesktop(); });
        fw::SetFileDialogHook([&](const fw::FileDialogRequest& request) {
            EXPECT_EQ(request.title, "Save Picture As");
            return std::optional<fw::FileDialogAnswer>(std::vector<std::string>{saved});
        });
        QFile::remove(QString::fromStdString(saved));
        EXPECT_TRUE(frame->SendCommand(ID_SAVE_PICTURE_AS));
        fw::SetFileDialogHook({});
        ASSERT_EQ(cameIn, 6) << "the read was too quick to take the queue";
        EXPECT_TRUE(QFile::exists(QString::fromStdString(saved)));
        ASSERT_EQ(app.GetMainWnd(), frame);

        // The slide show, ended by a click in it at its second picture.
        SetSlideShowObserver([this](CPictureWnd& window, int n) {
            if (n == 1) {
                Later([this] { frame->SendCommand(ID_VIEW_PICTURE); });
                Later([this] { ContextHelpOnAndOff(); });
            }
            if (n == 2)
                QTest::mouseClick(&window, Qt::LeftButton);
        });
        EXPECT_TRUE(frame->SendCommand(ID_SLIDE_SHOW));
        SetSlideShowObserver({});
        EXPECT_EQ(cameIn, 8);

        app.ProcessIdle();
        ClosePictureWindows();
        EXPECT_TRUE(PictureWindows().empty());
        ASSERT_EQ(app.GetMainWnd(), frame);
    }
    EXPECT_EQ(Doc()->GetRecords().size(), copies.size() * kRounds);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace albumapptest
