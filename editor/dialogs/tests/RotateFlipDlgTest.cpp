// The Rotate and Flip dialogs: the angle from the list at once and typed
// when the box is left, the preview following every setting and its
// switch, interpolation refused for paletted pictures, and the selection's
// mask reduced with the picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "DialogGrab.h"
#include "framework/tests/TypeAndLeave.h"
#include "editor/builtins/BuiltinRegistration.h"
#include "editor/builtins/CheckedCast.h"
#include "editor/operations/MaskRenderObj.h"
#include "editor/dialogs/RotateFlipDlg.h"
#include "editor/dialogs/RotateFlipSelDlg.h"
#include "editor/preview/ScaledPreviewControl.h"
#include "framework/MessageBox.h"
#include "lang/MachineContext.h"
#include "picture/Picture.h"
#include "render/FillRenderObj.h"

namespace {

// One call of a dialog's build callback: the angle and the three flags it was given. built keeps
// them in call order, and the defaulted == lets a test compare the whole history at once.
struct Settings {
    int32_t angle;
    int h, v, i;
    bool operator==(const Settings&) const = default;
};

// The first argument back: the preview then shows the reduced picture.
PpQnExpr FirstArgument(QnMachineContext& m, int, QnEvalControl*)
{
    // The int and the evaluation control are not used.
    return PpQnExpr(QnValueOf(*m.arg_get(1)));
}

PpQnExpr OnePicture()
{
    // The slot is static, so it is made on the first call and reused by every later one; its arity
    // is 1.
    static BuiltinSlot slot(FirstArgument, 1);
    return PpQnExpr(slot.Id(), -1);
}

PpQnExpr PictureAndMask()
{
    // The same function in a second slot of arity 2, used by the selection dialog's callback; it
    // returns the first of its two arguments.
    static BuiltinSlot slot(FirstArgument, 2);
    return PpQnExpr(slot.Id(), -1);
}

// The angle control is an editable combo box: a list of angles plus a line edit for typed ones.
QComboBox* Angle(fw::Dialog& d) { return qobject_cast<QComboBox*>(d.GetDlgItem(RotateFlipBase::IDC_ANGLE)); }
QCheckBox* Check(fw::Dialog& d, uint32_t id) { return qobject_cast<QCheckBox*>(d.GetDlgItem(id)); }

class RotateFlipDialogs : public ::testing::Test {
protected:
    void TearDown() override { fw::SetDialogHook({}); }
    std::vector<Settings> built;
};

}  // namespace

// Opening builds once with angle 0, no flips and interpolation on; each later change builds again
// with the new settings.
TEST_F(RotateFlipDialogs, AngleAndFlipsRefreshThePreview)
{
    const PpQnPicture picture(400, 100, 0x00FF00);
    RotateFlipDlg dialog(PpQnRenderObj(picture), 0x123456, true, nullptr,
                         [&](int32_t a, uint32_t colour, int h, int v, int i) {
                             EXPECT_EQ(colour, 0x123456u);
                             built.push_back({a, h, v, i});
                             return OnePicture();
                         });
    fw::SetDialogHook([&](fw::Dialog& d) {
        auto& r = static_cast<RotateFlipDlg&>(d);
        ASSERT_EQ(built, (std::vector<Settings>{{0, 0, 0, 1}}));
        EXPECT_TRUE(r.Preview()->ShowsEffect());
        EXPECT_TRUE(Check(d, RotateFlipBase::IDC_SHOW_PREVIEW)->isChecked());
        EXPECT_EQ(fw::HelpId(r.Preview()), RotateFlipDlg::kPreviewHelpId);

        // setCurrentIndex emits no activated signal, so the test emits it; list entry 3 is
        // expected to be 135 and is taken at once.
        Angle(d)->setCurrentIndex(3);
        emit Angle(d)->activated(3);
        EXPECT_EQ(r.angle, 135);
        EXPECT_EQ(built.back(), (Settings{135, 0, 0, 1}));
        // Typed: taken when the box is left; a fifth character does not fit;
        // no number leaves the angle.
        Angle(d)->lineEdit()->setText("-45");
        // Typed text is not taken on each keystroke: OnSettingChanged reads it, as leaving the box
        // would.
        r.OnSettingChanged();
        EXPECT_EQ(built.back(), (Settings{-45, 0, 0, 1}));
        // The line edit holds four characters, so "12345" shows as "1234"; with no
        // OnSettingChanged after it, this text is never taken.
        Angle(d)->lineEdit()->setText("12345");
        EXPECT_EQ(Angle(d)->currentText().toStdString(), "1234");
        Angle(d)->lineEdit()->setText("abc");
        r.OnSettingChanged();
        EXPECT_EQ(r.angle, -45);
        Check(d, RotateFlipBase::IDC_FLIP_VERTICALLY)->click();
        Check(d, RotateFlipBase::IDC_INTERPOLATE)->click();
        // Flipping vertically and unchecking interpolation each rebuild, and the last build
        // carries both: v 1, i 0.
        EXPECT_EQ(built.back(), (Settings{-45, 0, 1, 0}));

        d.show();
        // grab paints the preview, which caches its result. Turning the preview off shows the
        // plain picture and drops the cache; turning it on and painting again brings the cache
        // back.
        r.Preview()->grab();
        ASSERT_TRUE(r.Preview()->CachedResult());
        Check(d, RotateFlipBase::IDC_SHOW_PREVIEW)->click();
        EXPECT_FALSE(r.Preview()->ShowsEffect());
        EXPECT_FALSE(r.Preview()->CachedResult());
        Check(d, RotateFlipBase::IDC_SHOW_PREVIEW)->click();
        r.Preview()->grab();
        EXPECT_TRUE(r.Preview()->CachedResult());
        GrabWhenAsked(d, "RotateFlipDlg");
        d.PressButton(fw::IDOK);
    });
    // The hook is set before DoModal and runs while the dialog is open; the fields read afterwards
    // are what OK kept.
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_EQ(dialog.angle, -45);
    EXPECT_EQ(dialog.flipVertically, 1);
    EXPECT_EQ(dialog.interpolate, 0);
}

// With an 8-bit picture, interpolation is disabled and relabelled, and every build carries i 0,
// the first one included. List entry 2 is expected to be 90. Cancel does not undo builds already
// made.
TEST_F(RotateFlipDialogs, NoInterpolationForPalettedPictures)
{
    const PpQnPicture picture(40, 40, WA_8BIT, nullptr);
    RotateFlipDlg dialog(PpQnRenderObj(picture), 0, false, nullptr, [&](int32_t a, uint32_t, int h, int v, int i) {
        built.push_back({a, h, v, i});
        return OnePicture();
    });
    fw::SetDialogHook([&](fw::Dialog& d) {
        EXPECT_FALSE(Check(d, RotateFlipBase::IDC_INTERPOLATE)->isEnabled());
        EXPECT_EQ(Check(d, RotateFlipBase::IDC_INTERPOLATE)->text().toStdString(), "Can't interpolate");
        Angle(d)->setCurrentIndex(2);
        emit Angle(d)->activated(2);
        d.PressButton(fw::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
    EXPECT_EQ(built, (std::vector<Settings>{{0, 0, 0, 0}, {90, 0, 0, 0}}));
}

TEST_F(RotateFlipDialogs, SelectionMaskReducedWithThePicture)
{
    const PpQnPicture picture(400, 200, 0x0000FF);
    const PpQnRenderObj mask(QnCreate<MaskRenderObj>(QnRgn(QnRect{100, 40, 300, 160}), 400, 200));
    RotateFlipSelDlg dialog(PpQnRenderObj(picture), mask, true, nullptr, [&](int32_t a, int h, int v, int i) {
        built.push_back({a, h, v, i});
        return PictureAndMask();
    });
    fw::SetDialogHook([&](fw::Dialog& d) {
        auto& r = static_cast<RotateFlipSelDlg&>(d);
        EXPECT_EQ(built, (std::vector<Settings>{{0, 0, 0, 0}}));
        EXPECT_FALSE(Check(d, RotateFlipBase::IDC_SHOW_PREVIEW)->isChecked());
        // The mask lands where the selection lies in the reduced picture.
        QnXFormXY fit;
        r.Preview()->GetFitTransform(fit);
        const QnRect expected = fit.XForm(QnRect{100, 40, 300, 160}, QN_XF_SORTED);
        ASSERT_TRUE(r.ReducedMask());
        EXPECT_EQ(r.ReducedMask()->GetRect(QnXFormXY()), expected);
        // Renders the mask into one plane over that rectangle. The pixels one in from its top-left
        // and bottom-right corners must be 255, so the mask covers the inside near both corners.
        const QnFillRenderObj::PlaneFmt format{1, 1, 1};
        const PpQnFillRenderObj fill(r.ReducedMask(), 1, &format);
        const PpQnPixBuf inside = fill->RenderRect(QnXFormXY(), 0, expected, nullptr);
        EXPECT_EQ(inside->CRow(1)[1], 255);
        EXPECT_EQ(inside->CRow(int32_t(expected.Height()) - 2)[int32_t(expected.Width()) - 2], 255);

        // This dialog opened with i 0; a horizontal flip rebuilds with h 1.
        Check(d, RotateFlipBase::IDC_FLIP_HORIZONTALLY)->click();
        EXPECT_EQ(built.back(), (Settings{0, 1, 0, 0}));
        d.show();
        r.Preview()->grab();
        EXPECT_TRUE(r.Preview()->CachedResult());
        d.PressButton(fw::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_EQ(dialog.flipHorizontally, 1);
}

// Each way of leaving the angle box must pass the typed 30 on. Enter closes with OK, so that case
// is checked only by dialog.angle after DoModal. built is cleared each time so that built.back()
// belongs to this run.
TEST_F(RotateFlipDialogs, TypedAngleReachesThePreviewAndTheResult)
{
    const PpQnPicture picture(400, 100, 0x00FF00);
    for (const LeaveBy how : {LeaveBy::Tab, LeaveBy::Click, LeaveBy::Enter}) {
        SCOPED_TRACE(LeaveName(how));
        built.clear();
        RotateFlipDlg dialog(PpQnRenderObj(picture), 0, true, nullptr, [&](int32_t a, uint32_t, int h, int v, int i) {
            built.push_back({a, h, v, i});
            return OnePicture();
        });
        fw::SetDialogHook([&](fw::Dialog& d) {
            // The Preview box only switches the preview: a click on it takes
            // the focus from the angle and nothing more.
            ASSERT_TRUE(TypeAndLeave(Angle(d), "30", how, Check(d, RotateFlipBase::IDC_SHOW_PREVIEW)));
            if (how == LeaveBy::Enter)
                return;  // Enter is OK
            EXPECT_EQ(built.back().angle, 30);
            d.PressButton(fw::IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), fw::IDOK);
        EXPECT_EQ(dialog.angle, 30);
    }
}
