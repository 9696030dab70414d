// The saver windows under the offscreen platform: frames drawn at clock
// times, the full-screen window's end at the first input, the settings
// dialog driven through its hooks, and the program's start by command line.
#include <gtest/gtest.h>

#include "savers/tests/SaverReference.h"
#include "savers/tests/SaverTestSupport.h"

#include "framework/FileDialog.h"
#include "framework/MessageBox.h"
#include "framework/tests/ToldMessages.h"
#include "platform/HeldFile.h"
#include "platform/TickClock.h"
#include "platform/tests/StoppedLockHolder.h"
#include "savers/CSaverAboutDlg.h"
#include "savers/CSaverApp.h"
#include "savers/CSaverDlg.h"
#include "savers/CSaverFullScreenWnd.h"
#include "savers/SaverIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSlider>

#include <chrono>
#include <functional>

namespace {

// The fake tick source. SetUp points TickClock here, so the clock reports whatever value a test
// puts in this variable.
uint32_t clockNow = 0;
uint32_t TestClock() { return clockNow; }

class SaverWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The earlier source is kept so TearDown can put it back for later tests.
        previousClock = platform::TickClock::SetSource(TestClock);
        clockNow = 1000;
        // A fresh picture file is written for each test; its 120 x 90 pattern is what the frames
        // are compared against.
        picturePath = f.Picture("lodo40ss.bmp");
        WriteWizardBmp(picturePath, picture);
    }
    void TearDown() override
    {
        platform::TickClock::SetSource(previousClock);
        // The hooks are cleared so that a lambda capturing this test's locals is not called after
        // those locals are gone.
        fw::SetDialogHook({});
        fw::SetFileDialogHook({});
        fw::SetMessageBoxHook({});
    }
    // What the wizard writes for a saver.
    void InstallPicture(const std::string& program)
    {
        // Name and Path both hold the same picture path.
        f.Settings(program).WriteString(kSaverName, picturePath);
        f.Settings(program).WriteString(kSaverPath, picturePath);
    }
    static void Flush()
    {
        // Several rounds, so that events posted while earlier ones are handled also run before the
        // test looks at a window.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    platform::TickClock::Source previousClock = nullptr;
    SaverFolder f;
    SaverDib picture = PatternDib(120, 90);
    std::string picturePath;
    // The desktop copy is 64 x 48, unlike the 120 x 90 picture, so a test can tell from the width
    // which one the effect holds.
    FakeScreen screen{PatternDib(64, 48, 99)};
};

TEST_F(SaverWindows, WindowShowsTheFrameOfTheClockTime)
{
    InstallPicture("WHIRL");
    f.Settings("WHIRL").WriteInt(kSaverSize, 40);
    CSaverWnd window(SaverProgram::Whirl(), f.Settings("WHIRL"), screen, false);
    window.resize(240, 180);
    ReferenceSaver ref{120, 90, 36};
    // The clock goes from 1000 to 2230 in steps of 10, which is 124 timer calls, while the
    // reference below is ticked 123 times.
    for (clockNow = 1000; clockNow <= 1000 + 1234; clockNow += 10)
        window.OnTimer();
    for (int i = 0; i < 123; ++i)
        ref.Tick();
    // The window is 240 x 180, twice the picture, so cell (i, j) of the reference square is
    // sampled at pixel (2 * (x + j), 2 * (y + i)).
    const QImage frame = window.grab().toImage();
    for (const auto& [i, j] : {std::pair{18, 18}, {18, 19}, {12, 20}, {25, 12}, {0, 0}}) {
        const auto [sx, sy] = ref.WhirlSource(i, j, 30);
        const uint8_t* p = picture.Pixel(sx, sy);
        // The picture's bytes are read in blue, green, red order, hence p[2], p[1], p[0] for the
        // QColor.
        EXPECT_EQ(frame.pixelColor(2 * (ref.x + j), 2 * (ref.y + i)), QColor(p[2], p[1], p[0])) << i << "," << j;
    }
}

TEST_F(SaverWindows, FullScreenEndsAtAMoveAwayFromTheFirstPosition)
{
    InstallPicture("ZOOM");
    QPointer<CSaverFullScreenWnd> window = new CSaverFullScreenWnd(SaverProgram::Zoom(), f.Settings("ZOOM"), screen);
    window->resize(320, 240);
    window->show();
    const auto move = [&](QPoint at) {
        QMouseEvent e(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &e);
        Flush();
    };
    // The first move only records where the mouse is; the window stays.
    move(QPoint(50, 60));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->FirstMousePosition(), QPoint(50, 60));
    // A second move to the same point does not end it either.
    move(QPoint(50, 60));
    ASSERT_TRUE(window);
    // The stored path is spoiled before the ending move, so finding picturePath afterwards can
    // only come from a write made by the window.
    f.Settings("ZOOM").WriteString(kSaverPath, "overwritten");
    // One pixel away from the first position is enough; the QPointer goes null once the window is
    // deleted.
    move(QPoint(51, 60));
    EXPECT_FALSE(window);
    // The window wrote its picture path as it went.
    EXPECT_EQ(f.Settings("ZOOM").GetString(kSaverPath, ""), picturePath);
}

TEST_F(SaverWindows, FullScreenEndsAtKeysButtonsAndLossOfFocus)
{
    const auto key = [](QWidget* w) {
        // Shift alone is sent, so even a lone modifier key counts as input.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(w, &e);
    };
    const auto button = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const auto deactivate = [](QWidget* w) {
        QEvent e(QEvent::WindowDeactivate);
        QApplication::sendEvent(w, &e);
    };
    const std::vector<std::function<void(QWidget*)>> inputs{key, button, deactivate};
    for (const auto& input : inputs) {
        // Each input gets a fresh window, since the one before is gone.
        QPointer<CSaverFullScreenWnd> window = new CSaverFullScreenWnd(SaverProgram::Whirl(), f.Settings("WHIRL"), screen);
        window->show();
        input(window);
        Flush();
        EXPECT_FALSE(window);
    }
}

// The dialog as the wizard starts it: picture and values already stored.
TEST_F(SaverWindows, SettingsDialogStoresEveryValueOnOk)
{
    InstallPicture("WHIRL");
    f.Settings("WHIRL").WriteInt(kSaverSize, 25);
    f.Settings("WHIRL").WriteInt(kSaverWhirl, 60);
    // The last argument is the program path that OK records as the screen saver under the boot
    // key.
    CSaverDlg dialog(SaverProgram::Whirl(), f.Settings("WHIRL"), screen, "/opt/quendle/whirl");
    // The hook runs while DoModal has the dialog open, so its checks see the controls as they were
    // filled from the store.
    fw::SetDialogHook([&](fw::Dialog& d) {
        auto* size = qobject_cast<QSlider*>(d.GetDlgItem(IDC_SIZE));
        auto* whirl = qobject_cast<QSlider*>(d.GetDlgItem(IDC_WHIRL));
        auto* useScreen = qobject_cast<QCheckBox*>(d.GetDlgItem(IDC_USE_SCREEN));
        ASSERT_TRUE(size && whirl && useScreen);
        EXPECT_EQ(size->value(), 25);
        EXPECT_EQ(whirl->value(), 60);
        EXPECT_EQ(size->minimum(), 1);
        EXPECT_EQ(size->maximum(), 100);
        EXPECT_EQ(size->pageStep(), 10);
        EXPECT_TRUE(useScreen->isEnabled());
        EXPECT_FALSE(useScreen->isChecked());
        EXPECT_FALSE(d.GetDlgItem(IDC_LOAD_PICTURE)->isVisible());
        d.resize(d.sizeHint());
        whirl->setValue(80);  // keyboard move: the preview stores it at once
        EXPECT_EQ(f.Settings("WHIRL").GetString(kSaverWhirl, ""), "80");
        EXPECT_EQ(dialog.Preview()->Model().Strength(), 80);
        size->setValue(50);
        // Checking Use Screen takes one desktop copy at once, rather than waiting for OK.
        useScreen->click();
        EXPECT_EQ(screen.captures, 1);
        d.PressButton(fw::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    // The store is read anew after the dialog, so these checks see what OK wrote, including the
    // boot key's SCRNSAVE.EXE.
    const SaverSettings s = f.Settings("WHIRL");
    EXPECT_EQ(s.GetString(kSaverName, ""), picturePath);
    EXPECT_EQ(s.GetString(kSaverSize, ""), "50");
    EXPECT_EQ(s.GetString(kSaverWhirl, ""), "80");
    EXPECT_EQ(s.GetString(kSaverScreen, ""), "1");
    EXPECT_EQ(platform::RegistryStore(f.Registry()).GetString("system.ini\\boot", "SCRNSAVE.EXE"),
              "/opt/quendle/whirl");
}

TEST_F(SaverWindows, CancelKeepsValuesButWhatThePreviewStored)
{
    InstallPicture("ZOOM");
    f.Settings("ZOOM").WriteInt(kSaverSize, 10);
    f.Settings("ZOOM").WriteInt(kSaverScreen, 0);
    {
        CSaverDlg dialog(SaverProgram::Zoom(), f.Settings("ZOOM"), screen, "/opt/quendle/zoom");
        fw::SetDialogHook([&](fw::Dialog& d) {
            // Zoom has no strength slider, and its size slider is labelled "Effect Size".
            EXPECT_EQ(d.GetDlgItem(IDC_WHIRL), nullptr);
            EXPECT_EQ(qobject_cast<QLabel*>(d.GetDlgItem(IDC_SIZE_LABEL))->text(), "Effect Size");
            // Sizes 10 and 11 give the same square on 120 x 90; zoom stores
            // the size all the same.
            qobject_cast<QSlider*>(d.GetDlgItem(IDC_SIZE))->setValue(11);
            // Use Screen is clicked, but Cancel leaves the stored "0" in place.
            qobject_cast<QCheckBox*>(d.GetDlgItem(IDC_USE_SCREEN))->click();
            d.PressButton(fw::IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
        // Path is spoiled while the dialog still exists; the check below then sees the write made
        // as the dialog goes.
        f.Settings("ZOOM").WriteString(kSaverPath, "before the dialog goes");
    }
    const SaverSettings s = f.Settings("ZOOM");
    EXPECT_EQ(s.GetString(kSaverSize, ""), "11");
    EXPECT_EQ(s.GetString(kSaverScreen, ""), "0");
    EXPECT_EQ(s.GetString(kSaverPath, ""), picturePath);  // the preview's own write
    // Cancel leaves no screen-saver choice under the boot key.
    EXPECT_FALSE(platform::RegistryStore(f.Registry()).GetString("system.ini\\boot", "SCRNSAVE.EXE"));
}

// A stopped program holds the store's lock: the preview's writes give up
// once, not at each move of a slider, and OK waits once more and says so,
// the dialog staying open. The store is left as it was.
TEST_F(SaverWindows, AStoppedProgramHoldingTheStoreCostsThePreviewOneWaitAndOkOne)
{
    InstallPicture("WHIRL");
    // The store file's text is kept, so that it can be checked to be unchanged at the end.
    const std::string stored = TestFolder::Read(f.Registry());
    StoppedLockHolder holder(f.Registry());
    ASSERT_TRUE(holder.Holds());
    ToldMessages told;
    const auto start = std::chrono::steady_clock::now();
    {
        CSaverDlg dialog(SaverProgram::Whirl(), f.Settings("WHIRL"), screen, "/opt/quendle/whirl");
        fw::SetDialogHook([&](fw::Dialog& d) {
            auto* size = qobject_cast<QSlider*>(d.GetDlgItem(IDC_SIZE));
            auto* whirl = qobject_cast<QSlider*>(d.GetDlgItem(IDC_WHIRL));
            ASSERT_TRUE(size && whirl);
            // Three rounds of both sliders make six changes in all; the test's timing shows they
            // do not each wait for the lock.
            for (const int value : {20, 40, 60}) {
                size->setValue(value);
                whirl->setValue(value);
            }
            // OK tries once more, fails, and tells the user once; the dialog stays open, so Cancel
            // is what ends it.
            d.PressButton(fw::IDOK);
            EXPECT_EQ(told.texts.size(), 1u);
            d.PressButton(fw::IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
    }
    const auto took = std::chrono::steady_clock::now() - start;
    // The budget is three lock waits, which covers the preview's one wait and OK's one with room
    // to spare.
    EXPECT_LT(took, std::chrono::milliseconds(3 * platform::kLockWaitMilliseconds));
    ASSERT_EQ(told.texts.size(), 1u);
    // rfind with position 0 returns 0 only when the message starts with this text.
    EXPECT_EQ(told.texts[0].rfind("The settings could not be saved.", 0), 0u) << told.texts[0];
    EXPECT_EQ(TestFolder::Read(f.Registry()), stored);
}

TEST_F(SaverWindows, WithoutAPictureFileUseScreenIsCheckedAndLocked)
{
    // Path names a file that does not exist, so the desktop copy is used instead.
    f.Settings("WHIRL").WriteString(kSaverPath, f.Picture("gone.bmp"));
    CSaverDlg dialog(SaverProgram::Whirl(), f.Settings("WHIRL"), screen, "/x/whirl");
    fw::SetDialogHook([&](fw::Dialog& d) {
        auto* useScreen = qobject_cast<QCheckBox*>(d.GetDlgItem(IDC_USE_SCREEN));
        EXPECT_TRUE(useScreen->isChecked());
        EXPECT_FALSE(useScreen->isEnabled());
        EXPECT_EQ(dialog.Preview()->Model().Effect().Picture().Width(), 64);  // the desktop
        // The hidden "Load Picture..." still works when pressed.
        fw::SetFileDialogHook([&](const fw::FileDialogRequest& r) -> std::optional<std::string> {
            EXPECT_EQ(r.filters, std::vector<std::string>{"Bitmap Files (*.bmp)"});
            EXPECT_TRUE(r.mustExist);
            return picturePath;
        });
        // The button works even though it is hidden: the file dialog's answer replaces the picture
        // and stores Name.
        d.PressButton(IDC_LOAD_PICTURE);
        EXPECT_EQ(dialog.Preview()->Model().Effect().Picture().Width(), 120);
        EXPECT_EQ(f.Settings("WHIRL").GetString(kSaverName, ""), picturePath);
        d.PressButton(fw::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    // Loading a file does not uncheck Use Screen, so OK stores "1".
    EXPECT_EQ(f.Settings("WHIRL").GetString(kSaverScreen, ""), "1");
}

TEST_F(SaverWindows, AboutBoxFromTheSystemCommand)
{
    CSaverDlg dialog(SaverProgram::Zoom(), f.Settings("ZOOM"), screen, "/x/zoom");
    std::vector<std::string> shown;
    fw::SetDialogHook([&](fw::Dialog& d) {
        if (auto* about = dynamic_cast<CSaverAboutDlg*>(&d)) {
            shown.push_back(about->windowTitle().toStdString());
            for (QLabel* label : about->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    shown.push_back(label->text().toStdString());
            return;
        }
        // Exactly one About box is expected, and it comes from IDM_ABOUTBOX + 3.
        dialog.OnSysCommand(IDM_ABOUTBOX + 3);
        dialog.OnSysCommand(0xF060);  // other system commands are not the About box
    });
    dialog.DoModal();
    EXPECT_EQ(shown, (std::vector<std::string>{"About Quendle Software Screen Saver", "Zoom Version 1.0"}));
}

TEST_F(SaverWindows, ProgramStartsWhatItsCommandLineAsks)
{
    InstallPicture("WHIRL");
    {
        CSaverApp app(SaverProgram::Whirl(), platform::RegistryStore(f.Registry()));
        app.SetScreen(&screen);
        app.SetArguments({"/c:1234"});
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.EffectWnd(), nullptr);
    }
    {
        CSaverApp app(SaverProgram::Whirl(), platform::RegistryStore(f.Registry()));
        app.SetScreen(&screen);
        int dialogs = 0;
        fw::SetDialogHook([&](fw::Dialog& d) {
            ++dialogs;
            EXPECT_EQ(d.windowTitle(), "Whirl Screen Saver");
        });
        // With no arguments, InitInstance runs the settings dialog itself, and Run then returns 0.
        app.SetArguments({});
        EXPECT_TRUE(app.InitInstance());
        EXPECT_EQ(app.Run(), 0);  // the dialog was the whole run
        EXPECT_EQ(dialogs, 1);
    }
    {
        CSaverApp app(SaverProgram::Whirl(), platform::RegistryStore(f.Registry()));
        app.SetScreen(&screen);
        // "-S" opens the full-screen window, kept above other windows.
        app.SetArguments({"-S"});
        ASSERT_TRUE(app.InitInstance());
        QPointer<CSaverFullScreenWnd> window = app.FullScreenWnd();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
        // Closing deletes the window, and the app then has no effect window.
        window->close();
        Flush();
        EXPECT_FALSE(window);
        EXPECT_EQ(app.EffectWnd(), nullptr);
    }
}

} // namespace
