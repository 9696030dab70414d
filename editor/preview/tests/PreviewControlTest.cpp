// The effect preview: a picture that fits is centred and handed to the
// effect as it is; a larger one is dragged with the program's hand cursors,
// shown plainly while it moves, and only its visible part goes through the
// effect.
#include <gtest/gtest.h>

#include <QTest>

#include "PreviewTestEffect.h"
#include "editor/preview/PreviewControl.h"
#include "editor/progress/ProgramCursor.h"
#include "editor/bars/SysColor.h"
#include "imexp/WorkArea.h"
#include "render/XFormXY.h"

namespace {

// The size each control is resized to. The centred offsets, the clamps and the effect's argument
// size below all follow from it.
constexpr int kWidth = 200, kHeight = 150;

class PreviewControlTest : public ::testing::Test {
protected:
    // The effect's call count and last argument are static, so they are cleared after each test.
    void TearDown() override { PreviewTestEffect::Reset(); }

    std::unique_ptr<PreviewControl> Show(const PpQnPicture& picture, bool showEffect = true)
    {
        auto control = std::make_unique<PreviewControl>(picture, showEffect);
        control->resize(kWidth, kHeight);
        control->show();
        // The test effect records each call and its argument, and those records are what the tests
        // check.
        control->SetEffect(PreviewTestEffect::Function());
        return control;
    }

    // grab paints the control and so can run the effect; tests read PreviewTestEffect::calls
    // around it.
    static QRgb At(PreviewControl& control, int x, int y) { return control.grab().toImage().pixel(x, y); }

    // The pixel (x, y) of what the effect was last given.
    static QRgb ArgumentPixel(int32_t x, int32_t y)
    {
        auto* picture = dynamic_cast<QnPicture*>(PreviewTestEffect::lastArgument.Get());
        std::vector<unsigned char> row(size_t(picture->GetWidth()) * 3);
        // GetRow counts rows bottom-up, so row y as seen is height - 1 - y. The bytes run blue,
        // green, red, matching RampPicture.
        picture->GetRow(0, 0, picture->GetHeight() - 1 - y, row.data());  // bottom-up rows
        return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }

    static bool ShowsProgramCursor(PreviewControl& control, uint32_t id)
    {
        // True only when the cursor loads, the control has its own cursor set, and that cursor's
        // hot spot and image equal the loaded one.
        const std::optional<QCursor> expected = LdLoadProgramCursor(id);
        return expected && control.testAttribute(Qt::WA_SetCursor) &&
               control.cursor().hotSpot() == expected->hotSpot() &&
               control.cursor().pixmap().toImage() == expected->pixmap().toImage();
    }
};

}  // namespace

TEST_F(PreviewControlTest, SmallPictureIsCentredNeverDraggedAndGivenWithoutACopy)
{
    const PpQnPicture picture = RampPicture(60, 40);
    auto control = Show(picture);
    // (200 - 60) / 2 = 70 and (150 - 40) / 2 = 55.
    const QnPoint centred{(kWidth - 60) / 2, (kHeight - 40) / 2};
    EXPECT_EQ(control->Offset(), centred);
    EXPECT_FALSE(control->CanScroll());
    EXPECT_FALSE(control->testAttribute(Qt::WA_SetCursor));

    EXPECT_EQ(At(*control, centred.x, centred.y), PreviewTestEffect::kShown);
    EXPECT_EQ(At(*control, centred.x - 1, centred.y), LdQColor(LdGetSysColor(LD_COLOR_BTNFACE)).rgb());
    // The picture fits, so the effect gets the very same object rather than a cut-out.
    EXPECT_EQ(PreviewTestEffect::lastArgument.Get(), static_cast<QnRenderObj*>(picture.Get()));

    // A picture that fits never scrolls, so pressing does not start a drag and moving leaves the
    // offset alone.
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(100, 70));
    EXPECT_FALSE(control->Dragging());
    QTest::mouseMove(control.get(), QPoint(10, 10));
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(control->Offset(), centred);

    // Switched off, the effect is kept but the plain picture is shown.
    const int calls = PreviewTestEffect::calls;
    control->EnablePreview(false);
    EXPECT_EQ(At(*control, centred.x + 5, centred.y + 3), RampPixel(5, 3));
    EXPECT_EQ(PreviewTestEffect::calls, calls);
}

TEST_F(PreviewControlTest, DraggedFullyRightTheEffectGetsTheRightmostStrip)
{
    const PpQnPicture picture = RampPicture(500, 100);
    auto control = Show(picture);
    EXPECT_TRUE(control->CanScroll());
    // (200 - 500) / 2 = -150 horizontally; the height fits, so the picture is centred at (150 -
    // 100) / 2 = 25.
    EXPECT_EQ(control->Offset(), (QnPoint{(kWidth - 500) / 2, (kHeight - 100) / 2}));
    EXPECT_TRUE(ShowsProgramCursor(*control, PreviewControl::kScrollCursor));
    control->grab();

    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(100, 70));
    EXPECT_TRUE(control->Dragging());
    EXPECT_TRUE(ShowsProgramCursor(*control, PreviewControl::kDragCursor));
    // Moving 500 pixels left would reach -650, but the offset stops at 200 - 500 = -300, which
    // shows columns 300 to 499.
    QTest::mouseMove(control.get(), QPoint(-400, 0));
    const QnPoint right{kWidth - 500, (kHeight - 100) / 2};
    EXPECT_EQ(control->Offset(), right);  // clamped; the centred axis stays
    const int calls = PreviewTestEffect::calls;
    // Column 0 of the control is column 300 of the picture, drawn plainly without an effect call.
    EXPECT_EQ(At(*control, 0, right.y), RampPixel(300, 0));  // plain while dragging
    EXPECT_EQ(PreviewTestEffect::calls, calls);

    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(-400, 0));
    EXPECT_FALSE(control->Dragging());
    EXPECT_TRUE(ShowsProgramCursor(*control, PreviewControl::kScrollCursor));
    const QImage shown = control->grab().toImage();
    // After the release, one paint runs the effect once on the visible strip, {0, 0, 200, 100} in
    // its own coordinates, whose corners are columns 300 and 499 of the picture.
    EXPECT_EQ(PreviewTestEffect::calls, calls + 1);
    EXPECT_EQ(shown.pixel(0, right.y), PreviewTestEffect::kShown);
    EXPECT_EQ(shown.pixel(0, right.y - 1), LdQColor(LdGetSysColor(LD_COLOR_BTNFACE)).rgb());
    EXPECT_EQ(PreviewTestEffect::lastArgument->GetRect(QnXFormXY()), (QnRect{0, 0, kWidth, 100}));
    EXPECT_EQ(ArgumentPixel(0, 7), RampPixel(300, 7));
    EXPECT_EQ(ArgumentPixel(kWidth - 1, 99), RampPixel(499, 99));
}

TEST_F(PreviewControlTest, EffectRunsOnTheVisiblePartOnly)
{
    const PpQnPicture picture = RampPicture(700, 400);
    auto control = Show(picture);
    control->grab();
    // The picture is larger than the control both ways, so the visible part is exactly the
    // control's size.
    EXPECT_EQ(PreviewTestEffect::lastArgument->GetRect(QnXFormXY()), (QnRect{0, 0, kWidth, kHeight}));
    const QnPoint o = control->Offset();
    // The offset is the picture's corner in the control, so argument pixel (3, 2) is picture pixel
    // (3 - o.x, 2 - o.y).
    EXPECT_EQ(ArgumentPixel(3, 2), RampPixel(3 - o.x, 2 - o.y));
}

TEST_F(PreviewControlTest, GreyPictureIsCutOutInColour)
{
    PpQnPicture grey(700, 400, WA_GRAY, nullptr);
    std::vector<unsigned char> row(700);
    // Each row holds x truncated to a byte, so every row is alike and the order of the SetRow rows
    // does not matter.
    for (int x = 0; x < 700; ++x)
        row[x] = uint8_t(x);
    for (int y = 0; y < 400; ++y)
        grey->SetRow(0, 0, y, row.data());
    auto control = Show(grey);
    control->grab();
    const int x = 3 - control->Offset().x;
    // The grey column comes out as equal red, green and blue in the cut-out.
    EXPECT_EQ(ArgumentPixel(3, 2), qRgb(uint8_t(x), uint8_t(x), uint8_t(x)));
}

TEST_F(PreviewControlTest, SameEffectAgainKeepsTheLockCounts)
{
    auto control = Show(RampPicture(60, 40));
    const PpQnExpr effect = control->Effect();
    const int32_t locks = effect->LockCount();
    // Setting the effect already held leaves its lock count and identity unchanged.
    control->SetEffect(effect);
    EXPECT_EQ(effect->LockCount(), locks);
    EXPECT_EQ(control->Effect().Get(), effect.Get());
}
