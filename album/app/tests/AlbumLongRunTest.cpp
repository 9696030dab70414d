// The album over a long run, with work coming in while its commands wait:
// a read's progress step and the slide show's pause take the program's
// queue, and what comes there (the desktop closing the window, idle work,
// another command, context help) runs in the middle of a command. The
// album and its windows stay whole, and each piece of work is done.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <functional>

#include "AlbumViewSupport.h"
#include "album/app/AlbumIds.h"
#include "album/app/AlbumSlideShowRun.h"
#include "album/app/PictureWnd.h"
#include "album/doc/AlbumReadWA.h"
#include "framework/ContextHelpMode.h"

namespace albumapptest {
namespace {

// A read long enough for its progress to take the queue a few times (a step
// looks at it every 50 ms).
constexpr qint64 kSlowReadMs = 150;

class AlbumLongRun : public AlbumViewFixture {
protected:
    void SetUp() override
    {
        AlbumViewFixture::SetUp();
        // The idle work and the quit request on the application, as in the
        // program.
        app.InstallEventHooks();
        SetViewSize(520, 360);
    }
    void TearDown() override
    {
        SetSlideShowObserver({});
        ClosePictureWindows();
        if (!app.GetMainWnd())
            frame = nullptr;  // closed by the test
        AlbumViewFixture::TearDown();
    }

    // A noisy PNG that takes at least kSlowReadMs to read on this machine
    // in this build, whole or for a thumbnail, and copies of it.
    void MakeSlowPicture()
    {
        slow = PathOf("slow.png");
        for (int32_t w = 800, h = 600;; w = w * 3 / 2, h = h * 3 / 2) {
            WA* wa = new WA(WA_TYPE_RGB, w, h, static_cast<char*>(nullptr));
            for (int32_t y = 0; y < h; ++y) {
                uint8_t* row = wa->Row(y);
                for (int32_t x = 0; x < w * 3; ++x)
                    row[x] = uint8_t((x * 7 + y * 13) ^ (x * y >> 3));
            }
            const bool written = WriteAlbumPicture(slow, *wa);
            WARelease(wa);
            ASSERT_TRUE(written);
            const auto timed = [](const std::function<void()>& read) {
                QElapsedTimer timer;
                timer.start();
                read();
                return timer.elapsed();
            };
            // The first read of a new file is the slowest: the second counts.
            qint64 quickest = 0;
            for (int read = 0; read < 2; ++read)
                quickest = std::min(timed([&] { WARelease(ReadAlbumPicture(slow)); }),
                                    timed([&] { WARelease(ReadAlbumThumbnailSource(slow)); }));
            if (quickest >= kSlowReadMs || w >= 8000)
                break;
        }
        for (int i = 0; i < 3; ++i) {
            copies.push_back(PathOf("slow" + std::to_string(i) + ".png"));
            ASSERT_TRUE(QFile::copy(QString::fromStdString(slow), QString::fromStdString(copies.back())));
        }
    }
    // Work that reaches the program's queue: it runs where the queue is
    // next taken.
    void Later(std::function<void()> work)
    {
        QMetaObject::invokeMethod(frame, [this, work] {
            ++cameIn;
            work();
        }, Qt::QueuedConnection);
    }
    // The desktop closing the album's window, as its close box does.
    void CloseFromTheDesktop() { frame->close(); }
    void AddItems(const std::vector<std::string>& paths)
    {
        fw::SetFileDialogHook([paths](const fw::FileDialogRequest&) {
            return std::optional<fw::FileDialogAnswer>(paths);
        });
        EXPECT_TRUE(frame->SendCommand(ID_ADD_ITEMS));
        fw::SetFileDialogHook({});
    }
    static std::vector<CPictureWnd*> PictureWindows()
    {
        std::vector<CPictureWnd*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* picture = dynamic_cast<CPictureWnd*>(w); picture && picture->isVisible())
                windows.push_back(picture);
        return windows;
    }
    static void ClosePictureWindows()
    {
        for (CPictureWnd* window : PictureWindows())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Context help turned on and left with Escape, as a user does.
    void ContextHelpOnAndOff()
    {
        fw::ContextHelpMode::Instance().Enter();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(frame, &escape);
        EXPECT_FALSE(fw::ContextHelpMode::Instance().IsOn());
    }

    std::string slow;
    std::vector<std::string> copies;
    int cameIn = 0;
};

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
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    EXPECT_EQ(shown, 1);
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
