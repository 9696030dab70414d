// The splash: shown once when enabled, gone after its time or at the first
// key or button, which it keeps from the rest of the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include "editor/progress/SplashWnd.h"

namespace {

// The splash state is process-wide static, so TearDown removes any splash that is left, flushes
// its deferred deletion and switches showing off before the next test.
class Splash : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (CSplashWnd* splash = CSplashWnd::Current())
            splash->HideSplashScreen();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CSplashWnd::EnableSplashScreen(false);
    }
    // A plain widget that is never shown, so the splash centres on the primary screen.
    QWidget main;
};

}  // namespace

TEST_F(Splash, NotShownWhenDisabled)
{
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::ShowSplashScreen(&main);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(Splash, ShowsTheProgramPictureOnce)
{
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(&main);
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    // The splash takes the loaded picture's size.
    EXPECT_EQ(splash->size(), QSize(16, 16));
    // A second show while one exists keeps the existing splash.
    CSplashWnd::ShowSplashScreen(&main);
    EXPECT_EQ(CSplashWnd::Current(), splash);

    // Calls the timer handler directly instead of waiting kTimerMs.
    splash->OnTimer();
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    // Runs the deleteLater queued by the hide.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Splash, FirstKeyOrButtonOnlyEndsTheSplash)
{
    CSplashWnd::EnableSplashScreen(true);
    struct Input {
        const char* name;
        std::function<QEvent*()> make;
    };
    // A key, a button other than the left one, and a press outside the client area: each must end
    // the splash.
    const Input inputs[] = {
        {"key", [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, "a"); }},
        {"right button",
         [] {
             return new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton,
                                    Qt::RightButton, {});
         }},
        {"title bar",
         [] {
             return new QMouseEvent(QEvent::NonClientAreaMouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                                    Qt::LeftButton, Qt::LeftButton, {});
         }},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.name);
        CSplashWnd::ShowSplashScreen(&main);
        ASSERT_NE(CSplashWnd::Current(), nullptr);
        std::unique_ptr<QEvent> event(input.make());
        // A mouse move is not enough.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, {});
        // A move is not an ending event, so it passes and the splash stays.
        EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&main, &move));
        EXPECT_TRUE(CSplashWnd::PreTranslateAppMessage(&main, event.get()));
        EXPECT_EQ(CSplashWnd::Current(), nullptr);
        // Once it is gone, events pass.
        EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&main, event.get()));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Splash, ShortcutsWaitForTheKeyThatEndsIt)
{
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(&main);
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_O, Qt::ControlModifier);
    // Ignored first, so that the accept made by the hook can be seen.
    shortcut.ignore();
    EXPECT_TRUE(CSplashWnd::PreTranslateAppMessage(&main, &shortcut));
    EXPECT_TRUE(shortcut.isAccepted());
    // A shortcut override leaves the splash in place; only the key press that follows ends it.
    EXPECT_NE(CSplashWnd::Current(), nullptr);
}
