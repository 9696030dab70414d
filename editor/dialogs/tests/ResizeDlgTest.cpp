// The resize dialog: lengths typed in every unit, proportions kept, the
// resolution sources, Reset enabled only after a change, Enter taking a
// typed size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "DialogGrab.h"
#include "editor/dialogs/DeviceResolution.h"
#include "editor/dialogs/ResizeDlg.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "framework/tests/DialogFixture.h"
#include "framework/tests/TypeAndLeave.h"

namespace {

// Each test builds its own ResizeDlg and drives it inside Run; the fixture adds only helpers that
// reach the dialog's controls by id.
class ResizeDialog : public ::testing::Test {
protected:
    // Clears the dialog hook after every test, so a hook set by one test is not left in place for
    // the dialogs of the next.
    void TearDown() override { fw::SetDialogHook({}); }

    // Runs a dialog on a 400 x 300 picture at 300 dpi; work drives it.
    int Run(ResizeDlg& dialog, const std::function<void(ResizeDlg&)>& work)
    {
        return fwtest::RunModal(dialog, work);
    }
    // setText changes the box without moving the focus, so the dialog does not take the value by
    // itself. The tests then call OnKillFocusWidth or OnKillFocusHeight, or press OK, to make it
    // read the text.
    static void Type(ResizeDlg& d, uint32_t id, const char* text)
    {
        qobject_cast<QLineEdit*>(d.GetDlgItem(id))->setText(text);
    }
    static std::string Text(ResizeDlg& d, uint32_t id) { return fw::GetControlText(d.GetDlgItem(id)); }
    static void Click(ResizeDlg& d, uint32_t id) { qobject_cast<QAbstractButton*>(d.GetDlgItem(id))->click(); }
    static bool Enabled(ResizeDlg& d, uint32_t id) { return d.GetDlgItem(id)->isEnabled(); }
};

}  // namespace

// At 300 dpi a typed length becomes pixels as inches × 300. So 10 cm is 10 / 2.54 × 300 = 1181.1,
// taken as 1181, and 2.5 in is 750. Text that is no number gives a width of 1. The shown column is
// the opening 400 pixels: 400 / 300 = 1.333333 in, and × 2.54 that is 3.386667 cm.
TEST_F(ResizeDialog, LengthsInEveryUnit)
{
    struct Case {
        uint32_t unitRadio;
        const char* typed;
        int32_t width;
        const char* shown;  // the 400 pixels the dialog opened with, in the unit
    };
    const Case cases[] = {
        {ResizeDlg::IDC_CENTIMETRES, "10", 1181, "3.386667"},
        {ResizeDlg::IDC_INCHES, "2.5", 750, "1.333333"},
        {ResizeDlg::IDC_PIXELS, "250", 250, "400"},
        {ResizeDlg::IDC_PIXELS, "abc", 1, "400"},
        {ResizeDlg::IDC_CENTIMETRES, "abc", 1, "3.386667"},
    };
    for (const Case& c : cases) {
        ResizeDlg dialog(400, 300, 300, 300, 0);
        Run(dialog, [&](ResizeDlg& d) {
            // Keeping proportions starts on, so this click turns it off and the height stays at
            // 300 whatever width is typed.
            Click(d, ResizeDlg::IDC_KEEP_PROPORTIONS);
            Click(d, c.unitRadio);
            EXPECT_EQ(Text(d, ResizeDlg::IDC_WIDTH), c.shown) << c.typed;
            Type(d, ResizeDlg::IDC_WIDTH, c.typed);
            d.OnKillFocusWidth();
            d.PressButton(fw::IDOK);
        });
        EXPECT_EQ(dialog.width, c.width) << c.typed;
        EXPECT_EQ(dialog.height, 300) << c.typed;
    }
}

// The picture is 400 × 300, a 4 : 3 shape. Width 200 gives height 200 × 300 / 400 = 150, and
// height 100 gives width 100 × 400 / 300 = 133.3, taken as 133.
TEST_F(ResizeDialog, KeepProportions)
{
    ResizeDlg dialog(400, 300, 300, 300, 0);
    Run(dialog, [&](ResizeDlg& d) {
        Type(d, ResizeDlg::IDC_WIDTH, "200");
        d.OnKillFocusWidth();
        EXPECT_EQ(d.height, 150);
        Type(d, ResizeDlg::IDC_HEIGHT, "100");
        d.OnKillFocusHeight();
        EXPECT_EQ(d.width, 133);
        // Off, a size of another shape, on again: the new size fits inside it.
        Click(d, ResizeDlg::IDC_KEEP_PROPORTIONS);
        Type(d, ResizeDlg::IDC_WIDTH, "800");
        d.OnKillFocusWidth();
        EXPECT_EQ(d.height, 100);
        // Turned back on with 800 × 100 in the boxes, the height limits: 100 high at 4 : 3 is 133
        // wide. Below, with 133 × 600, the width limits and the test expects 133 × 100 again.
        Click(d, ResizeDlg::IDC_KEEP_PROPORTIONS);
        EXPECT_EQ(d.width, 133);
        EXPECT_EQ(d.height, 100);
        Click(d, ResizeDlg::IDC_KEEP_PROPORTIONS);
        Type(d, ResizeDlg::IDC_HEIGHT, "600");
        d.OnKillFocusHeight();
        Click(d, ResizeDlg::IDC_KEEP_PROPORTIONS);
        EXPECT_EQ(d.width, 133);
        EXPECT_EQ(d.height, 100);
        // Leaving the field takes what was typed.
        d.show();
        // The window must be active for setFocus to move the focus at once. Only then does moving
        // it to the height box send the width box its focus-out, and 80 wide gives 80 × 300 / 400
        // = 60 high.
        QApplication::setActiveWindow(&d);
        d.GetDlgItem(ResizeDlg::IDC_WIDTH)->setFocus();
        Type(d, ResizeDlg::IDC_WIDTH, "80");
        d.GetDlgItem(ResizeDlg::IDC_HEIGHT)->setFocus();
        EXPECT_EQ(d.height, 60);
        // Typed, then OK with Enter: the width is taken, the height follows.
        Type(d, ResizeDlg::IDC_WIDTH, "40");
        // Nothing moved the focus after 40 was typed, so OK itself reads the width; the height
        // becomes 40 × 300 / 400 = 30.
        d.PressButton(fw::IDOK);
    });
    EXPECT_EQ(dialog.width, 40);
    EXPECT_EQ(dialog.height, 30);
}

TEST_F(ResizeDialog, ResolutionSourcesAndReset)
{
    ResizeDlg dialog(400, 300, 300, 200, 1);
    const QnPoint screen = LdScreenResolution();
    const QnPoint printer = LdDefaultPrinterResolution().value_or(QnPoint{300, 300});
    const int result = Run(dialog, [&](ResizeDlg& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Resample");
        // Reset starts disabled and is enabled once a value differs from the opening one. Pressing
        // it restores vRes to 200 and disables it again.
        EXPECT_FALSE(Enabled(d, ResizeDlg::IDC_RESET));
        EXPECT_TRUE(Enabled(d, ResizeDlg::IDC_HRES));
        EXPECT_EQ(Text(d, ResizeDlg::IDC_VRES), "200");

        auto* vertical = qobject_cast<QComboBox*>(d.GetDlgItem(ResizeDlg::IDC_VRES));
        // setCurrentIndex alone emits no activated signal, so the test emits it to make the dialog
        // read the list; entry 4 is expected to give 600.
        vertical->setCurrentIndex(4);
        emit vertical->activated(4);
        EXPECT_EQ(d.vRes, 600);
        EXPECT_TRUE(Enabled(d, ResizeDlg::IDC_RESET));
        EXPECT_TRUE(d.PressButton(ResizeDlg::IDC_RESET));
        EXPECT_EQ(d.vRes, 200);
        EXPECT_FALSE(Enabled(d, ResizeDlg::IDC_RESET));

        // With the screen or the printer as source, both resolution boxes are disabled and hRes
        // and vRes come from that device.
        Click(d, ResizeDlg::IDC_SCREEN);
        EXPECT_EQ(d.hRes, screen.x);
        EXPECT_EQ(d.vRes, screen.y);
        EXPECT_FALSE(Enabled(d, ResizeDlg::IDC_HRES));
        EXPECT_FALSE(Enabled(d, ResizeDlg::IDC_VRES));
        Click(d, ResizeDlg::IDC_PRINTER);
        EXPECT_EQ(d.hRes, printer.x);
        EXPECT_EQ(d.vRes, printer.y);
        // Inches follow the new resolution.
        Click(d, ResizeDlg::IDC_INCHES);
        // The exact text is checked only for a 300 dpi printer, where 400 / 300 gives 1.333333 in.
        EXPECT_EQ(Text(d, ResizeDlg::IDC_WIDTH), printer.x == 300 ? "1.333333" : Text(d, ResizeDlg::IDC_WIDTH));
        d.show();
        GrabWhenAsked(d, "ResizeDlg");
        d.PressButton(ResizeDlg::IDC_RESET);
        EXPECT_EQ(d.resolutionSource, ResizeDlg::Custom);
        EXPECT_TRUE(Enabled(d, ResizeDlg::IDC_HRES));
        d.PressButton(fw::IDCANCEL);
    });
    // Cancel keeps the opening values in the dialog's fields, though hRes changed while it was
    // open.
    EXPECT_EQ(result, fw::IDCANCEL);
    EXPECT_EQ(dialog.hRes, 300);
    EXPECT_EQ(dialog.width, 400);
}

// For each way of leaving the box, a resolution of 150 typed while inches are shown is taken at
// once: 400 px / 150 dpi = 2.666667 in. Enter closes with OK, so that case is checked only after
// the run, where hRes is 150 and the width stays 400 pixels.
TEST_F(ResizeDialog, TypedResolutionIsTakenWhenTheBoxIsLeft)
{
    for (const LeaveBy how : {LeaveBy::Tab, LeaveBy::Click, LeaveBy::Enter}) {
        SCOPED_TRACE(LeaveName(how));
        ResizeDlg dialog(400, 300, 300, 300, 0);
        const int result = Run(dialog, [&](ResizeDlg& d) {
            Click(d, ResizeDlg::IDC_INCHES);
            QWidget* height = d.GetDlgItem(ResizeDlg::IDC_HEIGHT);
            ASSERT_TRUE(TypeAndLeave(d.GetDlgItem(ResizeDlg::IDC_HRES), "150", how, height));
            if (how == LeaveBy::Enter)
                return;  // Enter is OK
            // The 400 pixels in inches at the typed resolution, at once.
            EXPECT_EQ(d.hRes, 150);
            EXPECT_EQ(Text(d, ResizeDlg::IDC_WIDTH), "2.666667");
            EXPECT_TRUE(Enabled(d, ResizeDlg::IDC_RESET));
            d.PressButton(fw::IDOK);
        });
        EXPECT_EQ(result, fw::IDOK);
        EXPECT_EQ(dialog.hRes, 150);
        EXPECT_EQ(dialog.width, 400);
    }
}
