// The album with work coming in while its commands wait: a read's progress
// steps take the program's queue at every step (not only after some time),
// pictures large enough to read in many steps, work that reaches the queue
// (and runs where it is next taken), Add New Items answered with the files
// given, the picture windows open.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <algorithm>
#include <functional>

#include "AlbumViewSupport.h"
#include "album/app/AlbumIds.h"
#include "album/app/AlbumProgress.h"
#include "album/app/AlbumSlideShowRun.h"
#include "album/app/PictureWnd.h"
#include "album/doc/AlbumReadWA.h"
#include "album/doc/AlbumWriteWA.h"
#include "drawctx/zvwa/WA.h"
#include "framework/ContextHelpMode.h"

namespace albumapptest {

class AlbumWorkFixture : public AlbumViewFixture {
protected:
    void SetUp() override
    {
        AlbumViewFixture::SetUp();
        // The idle work and the quit request on the application, as in the
        // program.
        app.InstallEventHooks();
        SetViewSize(520, 360);
        // Work queued before a read runs in it however fast the read is.
        eventsEvery_ = AlbumProgress::SetEventsEveryMs(0);
    }
    void TearDown() override
    {
        AlbumProgress::SetEventsEveryMs(eventsEvery_);
        SetSlideShowObserver({});
        ClosePictureWindows();
        if (!app.GetMainWnd())
            frame = nullptr;  // closed by the test
        AlbumViewFixture::TearDown();
    }

    // A noisy PNG read in many steps, and copies of it.
    void MakeSlowPicture()
    {
        slow = PathOf("slow.png");
        constexpr int32_t w = 1200, h = 900;
        WA* wa = new WA(WA_TYPE_RGB, w, h, static_cast<char*>(nullptr));
        for (int32_t y = 0; y < h; ++y) {
            uint8_t* row = wa->Row(y);
            for (int32_t x = 0; x < w * 3; ++x)
                row[x] = uint8_t((x * 7 + y * 13) ^ (x * y >> 3));
        }
        const bool written = WriteAlbumPicture(slow, *wa);
        WARelease(wa);
        ASSERT_TRUE(written);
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

private:
    int eventsEvery_ = 0;
};

}  // namespace albumapptest
