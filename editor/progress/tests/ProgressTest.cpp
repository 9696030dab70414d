// Progress of long computations: the bar's range, the window that opens
// once (only for a computation that lasts) and disables the main window,
// Cancel and Escape only where cancelling is allowed, the wait cursor, and
// the view's progress strip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "editor/dialogs/tests/DialogGrab.h"
#include "editor/progress/CursorProgInd.h"
#include "editor/progress/EvalControl.h"
#include "editor/progress/LodoProgress.h"
#include "editor/progress/ProgressIndicator.h"
#include "framework/App.h"
#include "framework/FrameWnd.h"
#include "lang/ProgressIndicatorAuto.h"

namespace {

using Range = ProgressIndicator::Range;

// Totals up to 32766 go to the bar unchanged. Larger totals become 32767 with the position scaled
// to match, so 50000 of 100000 gives 16383.
TEST(ProgressRange, SmallTotalsAsTheyAreLargeOnesScaled)
{
    EXPECT_EQ(ProgressIndicator::BarRange(0, 0), (Range{0, 0}));
    EXPECT_EQ(ProgressIndicator::BarRange(50, 100), (Range{100, 50}));
    EXPECT_EQ(ProgressIndicator::BarRange(32766, 32766), (Range{32766, 32766}));
    EXPECT_EQ(ProgressIndicator::BarRange(50000, 100000), (Range{32767, 16383}));
    // 0xFFFFFFFF times 32767 does not fit in 32 bits, so this full bar proves the scaling is done
    // in a wider type.
    EXPECT_EQ(ProgressIndicator::BarRange(0xFFFFFFFFu, 0xFFFFFFFFu), (Range{32767, 32767}));  // no overflow
}

// With a zero delay, the first Show(1) opens the window at once. Registering main lets the tests
// see it disabled.
class ProgressWindow : public ::testing::Test {
protected:
    // The window opens at Show, as for a computation that goes on.
    void SetUp() override
    {
        EvalControl::SetWindowDelayMs(0);
        app.SetMainWnd(&main);
        main.show();
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        // Puts the delay back to kDelayMs for whatever runs next.
        EvalControl::SetWindowDelayMs(kDelayMs);
    }

    static constexpr int kDelayMs = 250;

    fw::App app{"Telvy12"};
    fw::FrameWnd main;
};

}  // namespace

TEST_F(ProgressWindow, OpensOnceAndDisablesTheMainWindowWhileOpen)
{
    QnProgressIndicator* indicator = theEvalControl.CreateProgressIndicator(0);
    auto* window = static_cast<EvalControl::ProgInd*>(indicator);
    indicator->SetText("Stretching");
    // Show returns the previous shown state: 0 when already hidden, 0 on the first Show(1), then
    // 1.
    EXPECT_EQ(indicator->Show(0), 0);  // nothing to hide
    EXPECT_EQ(indicator->Show(1), 0);
    // The dialog exists only while the indicator is shown.
    ProgressIndicator* dialog = window->Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(indicator->Show(1), 1);
    // Showing again reuses the open dialog rather than making a new one.
    EXPECT_EQ(window->Dialog(), dialog);
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->GetDlgItem(ProgressIndicator::IDC_CANCEL)->isEnabled());
    EXPECT_EQ(dialog->Text()->text(), "Stretching");
    indicator->SetText("Building optimized palette...");
    EXPECT_EQ(dialog->Text()->text(), "Building optimized palette...");
    indicator->SetProgress(50000, 100000);
    EXPECT_EQ(dialog->Bar()->maximum(), 32767);
    EXPECT_EQ(dialog->Bar()->value(), 16383);
    GrabWhenAsked(*dialog, "ProgressIndicator", false);

    EXPECT_EQ(indicator->TestAbort(), 0);
    // Cancel only sets the flag that TestAbort reports; the computation has to act on it.
    dialog->PressButton(ProgressIndicator::IDC_CANCEL);
    EXPECT_EQ(indicator->TestAbort(), 1);
    EXPECT_TRUE(dialog->isVisible());  // cancelling is for the computation to act on

    // Hiding destroys the dialog, re-enables the main window and clears the abort flag.
    EXPECT_EQ(indicator->Show(0), 1);
    EXPECT_EQ(window->Dialog(), nullptr);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(indicator->TestAbort(), 0);
    indicator->Show(1);
    // Deleting a shown indicator hides it first, so the main window comes back enabled.
    indicator->qn_delete();  // hides on the way out
    EXPECT_TRUE(main.isEnabled());
}

// A computation that ends within the delay shows no window and leaves the
// main window alone; one that goes on gets its window at its first report
// or abort test after the delay.
TEST_F(ProgressWindow, OpensOnlyOnceTheComputationHasLasted)
{
    EXPECT_EQ(EvalControl::WindowDelayMs(), 0);
    EvalControl::SetWindowDelayMs(kDelayMs);
    EXPECT_EQ(EvalControl::WindowDelayMs(), kDelayMs);
    // Counts every change of main to disabled, so it also catches a brief disable followed by a
    // re-enable.
    int disabled = 0;
    struct Watch : QObject {
        int& disabled;
        explicit Watch(int& d) : disabled(d) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::EnabledChange && !static_cast<QWidget*>(watched)->isEnabled())
                ++disabled;
            return false;
        }
    } watch(disabled);
    main.installEventFilter(&watch);
    for (const bool lasts : {false, true}) {
        SCOPED_TRACE(lasts);
        auto* indicator = static_cast<EvalControl::ProgInd*>(theEvalControl.CreateProgressIndicator(0));
        indicator->SetText("Rotating image...");
        EXPECT_EQ(indicator->Show(1), 0);
        // The indicator counts as shown even though the delay has kept its window closed.
        EXPECT_EQ(indicator->Show(1), 1);  // asked for once
        indicator->SetProgress(1, 4);
        EXPECT_EQ(indicator->TestAbort(), 0);
        EXPECT_EQ(indicator->Dialog(), nullptr);
        EXPECT_TRUE(main.isEnabled());
        if (lasts) {
            // Waits past the delay, with a 20 ms margin.
            QTest::qWait(kDelayMs + 20);
            // Time passing alone opens nothing; the window only comes at the next report or abort
            // test.
            EXPECT_EQ(indicator->Dialog(), nullptr);  // nothing reported meanwhile
            EXPECT_EQ(indicator->TestAbort(), 0);
            ASSERT_NE(indicator->Dialog(), nullptr);
            EXPECT_TRUE(indicator->Dialog()->isVisible());
            EXPECT_EQ(indicator->Dialog()->Text()->text(), "Rotating image...");
            EXPECT_FALSE(main.isEnabled());
        }
        EXPECT_EQ(indicator->Show(0), 1);
        EXPECT_EQ(indicator->Dialog(), nullptr);
        EXPECT_TRUE(main.isEnabled());
        indicator->qn_delete();
        // Exactly one disable, and only for the run that lasted.
        EXPECT_EQ(disabled, lasts ? 1 : 0);
    }
    main.removeEventFilter(&watch);
}

TEST_F(ProgressWindow, EscapeAndCancel)
{
    {
        auto* indicator = static_cast<EvalControl::ProgInd*>(theEvalControl.CreateProgressIndicator(0));
        indicator->Show(1);
        // For theEvalControl, Escape acts as Cancel.
        QTest::keyClick(indicator->Dialog(), Qt::Key_Escape);
        EXPECT_EQ(indicator->TestAbort(), 1);
        EXPECT_TRUE(indicator->Dialog()->isVisible());
        indicator->qn_delete();
    }
    {
        // theModalEvalControl's indicator cannot be cancelled: the button is disabled and says so,
        // and neither Escape nor a direct IDC_CANCEL command sets the abort flag.
        auto* indicator = static_cast<EvalControl::ProgInd*>(theModalEvalControl.CreateProgressIndicator(0));
        indicator->Show(1);
        auto* button = qobject_cast<QPushButton*>(indicator->Dialog()->GetDlgItem(ProgressIndicator::IDC_CANCEL));
        EXPECT_EQ(button->text(), "Can't cancel");
        EXPECT_FALSE(button->isEnabled());
        QTest::keyClick(indicator->Dialog(), Qt::Key_Escape);
        indicator->Dialog()->OnCommand(ProgressIndicator::IDC_CANCEL);
        EXPECT_EQ(indicator->TestAbort(), 0);
        EXPECT_TRUE(indicator->Dialog()->isVisible());
        indicator->qn_delete();
    }
}

TEST(CursorProgress, WaitCursorWhileShown)
{
    // Both controls give a cursor indicator for kind 1.
    for (QnEvalControl* control : {static_cast<QnEvalControl*>(&theCursorEvalControl),
                                   static_cast<QnEvalControl*>(&theEvalControl)}) {
        QnProgressIndicator* indicator = control->CreateProgressIndicator(1);
        ASSERT_NE(dynamic_cast<CursorProgInd*>(indicator), nullptr);
        EXPECT_EQ(indicator->Show(0), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(indicator->Show(1), 0);
        // Qt stacks override cursors, so a second Show(1) must not push another one, or one
        // restore would leave the wait cursor behind.
        EXPECT_EQ(indicator->Show(1), 1);  // one cursor, not two
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(indicator->TestAbort(), 0);
        indicator->qn_delete();  // gives the cursor back
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // Any kind from the cursor control is the cursor.
    QnProgressIndicator* indicator = theCursorEvalControl.CreateProgressIndicator(0);
    EXPECT_NE(dynamic_cast<CursorProgInd*>(indicator), nullptr);
    indicator->qn_delete();
}

TEST(ProgressStrip, ReadyThenPercentDoneMovingForwardOnly)
{
    CLodoProgress strip;
    strip.resize(300, 16);
    ASSERT_TRUE(strip.Create(nullptr));
    strip.show();
    EXPECT_EQ(strip.Shown(), "Ready");
    EXPECT_FALSE(strip.Bar()->isVisible());
    // The bar fills the right two thirds of the strip: 100 to 300 of 300 here, and 200 to 600 of
    // 600 after the resize.
    EXPECT_EQ(strip.Bar()->geometry(), QRect(100, 0, 200, 16));

    strip.SetText("Rendering");
    // Once there is a text, position 0 shows as "0% done".
    EXPECT_EQ(strip.Shown(), "0% done (Rendering)");
    strip.SetPos(40);
    EXPECT_EQ(strip.Shown(), "40% done (Rendering)");
    EXPECT_EQ(strip.Bar()->value(), 40);
    EXPECT_TRUE(strip.Bar()->isVisible());
    // A lower position is ignored, so the strip only moves forward.
    strip.SetPos(25);
    EXPECT_EQ(strip.Position(), 40);
    EXPECT_EQ(strip.Bar()->value(), 40);
    GrabWhenAsked(strip, "LodoProgress", false);

    strip.resize(600, 20);
    EXPECT_EQ(strip.Bar()->geometry(), QRect(200, 0, 400, 20));
    // Reset goes back to "Ready" with position 0 and the bar hidden.
    strip.Reset();
    EXPECT_EQ(strip.Shown(), "Ready");
    EXPECT_EQ(strip.Position(), 0);
    EXPECT_FALSE(strip.Bar()->isVisible());
}
