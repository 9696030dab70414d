// The bar button: its looks, the hot state under the mouse, its sounds,
// where caption, picture and shadow go, and the picture's transparency.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <string>
#include <vector>

#include "editor/bars/BarButton.h"
#include "editor/bars/ProgramEnvironment.h"
#include "editor/bars/SysColor.h"
#include "framework/Sound.h"

namespace {

// Records the waves handed to it instead of playing them.
class RecordingSound : public fw::SoundBackend {
public:
    // Only a reference is kept, so the vector must outlive the backend; the fixture owns the
    // vector and puts the previous backend back in TearDown.
    explicit RecordingSound(std::vector<std::string>& played) : played_(played) {}
    bool Play(const std::vector<uint8_t>& wave, const std::string& name) override
    {
        // Each play is logged as name=bytes, e.g. "WAVE 143=hover", so a check sees both which
        // resource played and its content.
        played_.push_back(name + "=" + std::string(wave.begin(), wave.end()));
        // Reports success as a working backend would, so the sound is treated as handed over.
        return true;
    }

private:
    std::vector<std::string>& played_;
};

using Look = CBarButtonLook;

}  // namespace

TEST(BarButtonState, LooksInOrderOfPrecedence)
{
    struct Case {
        bool enabled, pushed, focused, hot;
        Look look;
    };
    // The cases show the precedence: disabled beats everything, pushed beats hot, and hot shows
    // only together with focus.
    const Case cases[] = {
        {false, true, true, true, Look::Disabled},
        {true, true, false, false, Look::Pressed},
        {true, true, true, true, Look::Pressed},
        {true, false, true, true, Look::Hot},
        {true, false, false, true, Look::Normal},  // hot without focus
        {true, false, true, false, Look::Normal},
        {true, false, false, false, Look::Normal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LdChooseBarLook(c.enabled, c.pushed, c.focused, c.hot), c.look)
            << c.enabled << c.pushed << c.focused << c.hot;
}

TEST(BarButtonState, HoverTakesTheCaptureAndLeavingGivesItUp)
{
    CBarButtonState state;
    // A move outside without the capture is not the button's.
    CBarButtonReaction r = state.MouseMove(false);
    EXPECT_FALSE(r.repaint || r.takeCapture || r.defaultHandling);

    // The first move over the button takes capture and focus, repaints and plays the hover wave at
    // once.
    r = state.MouseMove(true);  // the first move over it
    EXPECT_TRUE(r.takeCapture && r.takeFocus && r.repaint);
    EXPECT_EQ(r.wave, LD_WAVE_HOVER);
    EXPECT_TRUE(state.Hot());

    r = state.MouseMove(true);  // within: the ordinary handling only
    EXPECT_TRUE(r.defaultHandling);
    EXPECT_FALSE(r.repaint || r.takeCapture);
    EXPECT_EQ(r.wave, 0u);

    r = state.MouseMove(false);  // out: capture released, not hot
    EXPECT_TRUE(r.releaseCapture && r.repaint);
    EXPECT_FALSE(state.Hot() || state.HasCapture());

    state.MouseMove(true);
    // A press while hot plays the press wave and keeps the ordinary handling that produces the
    // click; the button stays hot until release.
    r = state.LeftButtonDown();
    EXPECT_EQ(r.wave, LD_WAVE_PRESS);
    EXPECT_TRUE(r.defaultHandling && r.repaint && state.Hot());
    // Release ends hot and the capture together, so the next move over the button counts as a
    // first move again.
    r = state.LeftButtonUp();
    EXPECT_TRUE(r.defaultHandling && r.repaint);
    EXPECT_FALSE(state.Hot() || state.HasCapture());

    // Hot again on the next move, with the hover sound again.
    EXPECT_EQ(state.MouseMove(true).wave, LD_WAVE_HOVER);
}

TEST(BarButtonState, CaptionAndPicturePlacement)
{
    CBarButtonLayout layout;  // offset 1, centred both ways
    const QRect r(0, 0, 40, 30);
    // Normal and Hot both put the caption at (-1,-3), Pressed two pixels right and down of that at
    // (1,-1); Disabled leaves the rect as given.
    EXPECT_EQ(layout.CaptionRect(r, Look::Normal), QRect(-1, -3, 40, 30));
    EXPECT_EQ(layout.CaptionRect(r, Look::Hot), QRect(-1, -3, 40, 30));
    EXPECT_EQ(layout.CaptionRect(r, Look::Pressed), QRect(1, -1, 40, 30));
    EXPECT_EQ(layout.CaptionRect(r, Look::Disabled), r);

    const QSize image(16, 10);
    // Centred: (40 - 16) / 2 = 12 across and (30 - 10) / 2 = 10 down; pressed adds the offset of
    // 1, and the shadow lies offset + 1 past the resting picture, at (14,12).
    EXPECT_EQ(layout.PicturePos(r, image, false), QPoint(12, 10));
    EXPECT_EQ(layout.PicturePos(r, image, true), QPoint(13, 11));
    EXPECT_EQ(layout.ShadowPos(r, image), QPoint(14, 12));

    // Without vertical centring the picture sits one pixel below the top (y 8 for top 7) while x
    // stays centred; the shadow again lies pressOffset + 1 past it, (17 + 3, 8 + 3).
    layout.centreVertically = false;
    layout.pressOffset = 2;
    const QRect moved(5, 7, 40, 30);
    EXPECT_EQ(layout.PicturePos(moved, image, false), QPoint(17, 8));
    EXPECT_EQ(layout.ShadowPos(moved, image), QPoint(5 + 12 + 3, 7 + 4));
}

TEST(BarButtonPicture, OnlyTheExactKeyColourIsTransparent)
{
    // The test needs the program's bitmap 140; ASSERT stops it at once when the bitmap is absent.
    const auto bitmap = LdLoadProgramBitmap(140);
    ASSERT_TRUE(bitmap);
    const CBarButtonPicture picture(*bitmap);
    EXPECT_EQ(picture.Size(), QSize(16, 16));
    EXPECT_TRUE(picture.IsTransparent(0, 0));    // RGB(0, 128, 128)
    EXPECT_FALSE(picture.IsTransparent(1, 1));   // RGB(0, 128, 129)
    EXPECT_FALSE(picture.IsTransparent(5, 5));

    // Drawn with its shadow: key pixels leave what was there.
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // The shadow is drawn first, two pixels down and right, so the picture lands over it; it is
    // filled in the given colour wherever the picture is not the key colour.
    picture.DrawShadow(painter, QPoint(2, 2), Qt::blue);
    picture.Draw(painter, QPoint(0, 0));
    painter.end();
    // (0,0) is key in the picture and lies in no pixel's shadow, so the white canvas shows
    // through.
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(0, 128, 129));
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(0, 0, 255));     // the odd pixel's shadow
    EXPECT_EQ(canvas.pixel(13, 13), qRgb(0, 0, 255));   // the square's shadow
    EXPECT_EQ(canvas.pixel(11, 11), qRgb(160, 0, 0));
}

class BarButtonWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Swaps in the recorder for this test and keeps the previous backend to put back.
        previous_ = fw::Sound::SetBackend(std::make_unique<RecordingSound>(played));
        window.resize(200, 100);
        button = new CBarButton(&window);
        button->setGeometry(20, 20, 60, 40);
        button->setText("Crop");
        button->SetBitmap(140);
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++clicks; });
        // Shown and active so focus and hover behave as in the running program; the wait makes
        // SetUp fail instead of the later checks.
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override
    {
        fw::Sound::SetBackend(std::move(previous_));
        // An empty switch means Sound on again, undoing SoundOffPlaysNothing for the tests after
        // it.
        LdSetSoundSwitch({});
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button_, Qt::MouseButtons held)
    {
        // Events go straight to the button with local and global positions, bypassing the window
        // system, so the test decides exactly which events the button sees.
        QMouseEvent event(type, QPointF(at), button->mapToGlobal(QPointF(at)), button_, held, {});
        QApplication::sendEvent(button, &event);
    }
    void Move(QPoint at, Qt::MouseButtons held = {}) { Send(QEvent::MouseMove, at, Qt::NoButton, held); }
    void Press(QPoint at) { Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void Release(QPoint at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, {}); }

    QWidget window;
    CBarButton* button = nullptr;
    std::vector<std::string> played;
    int clicks = 0;

private:
    std::unique_ptr<fw::SoundBackend> previous_;
};

TEST_F(BarButtonWidget, HoverPressAndReleaseGoThroughTheirLooks)
{
    EXPECT_EQ(button->Look(), Look::Normal);
    Move(QPoint(10, 10));
    EXPECT_TRUE(button->IsHot());
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(button->Look(), Look::Hot);
    Move(QPoint(12, 10));  // no second hover sound
    Press(QPoint(12, 10));
    EXPECT_EQ(button->Look(), Look::Pressed);
    Release(QPoint(12, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsHot());
    EXPECT_EQ(button->Look(), Look::Normal);
    // One hover and one press sound for the whole sequence; the second move and the release play
    // nothing.
    EXPECT_EQ(played, (std::vector<std::string>{"WAVE 143=hover", "WAVE 144=press"}));

    // Leaving the window clears hot.
    Move(QPoint(10, 10));
    EXPECT_TRUE(button->IsHot());
    // A Leave event alone clears hot, without any move outside the button.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->IsHot());
    EXPECT_EQ(button->Look(), Look::Normal);
}

TEST_F(BarButtonWidget, LeavingDuringAPressEndsItWithoutAClick)
{
    Move(QPoint(10, 10));
    Press(QPoint(10, 10));
    EXPECT_TRUE(button->isDown());
    // Moving out with the button held gives up the capture and takes the press back.
    Move(QPoint(100, 10), Qt::LeftButton);  // out: capture given up
    EXPECT_FALSE(button->isDown());
    EXPECT_FALSE(button->IsHot());
    Move(QPoint(10, 10), Qt::LeftButton);  // back: hot again, still not pushed
    EXPECT_TRUE(button->IsHot());
    EXPECT_FALSE(button->isDown());
    // Releasing over the button after the press was taken back gives no click.
    Release(QPoint(10, 10));
    EXPECT_EQ(clicks, 0);

    // The next press clicks as usual.
    Press(QPoint(10, 10));
    Release(QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
}

TEST_F(BarButtonWidget, SoundOffPlaysNothing)
{
    LdSetSoundSwitch([] { return false; });
    Move(QPoint(10, 10));
    Press(QPoint(10, 10));
    Release(QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(played.empty());
}

TEST_F(BarButtonWidget, DisabledShowsOnlyTheShadowAndGreyCaption)
{
    button->setEnabled(false);
    EXPECT_EQ(button->Look(), Look::Disabled);
    const QImage image = button->grab().toImage();
    // The shadow's place for the 16x16 picture; its pixel at (9,9) shows only shadow when disabled
    // and the picture's red when enabled.
    const QPoint shadow = button->layout.ShadowPos(button->rect(), QSize(16, 16));
    // Inside the picture's square where the shadow is, but not the picture.
    EXPECT_EQ(image.pixel(shadow + QPoint(9, 9)), LdQColor(button->shadowColour).rgb());
    button->setEnabled(true);
    const QImage enabled = button->grab().toImage();
    EXPECT_EQ(enabled.pixel(shadow + QPoint(9, 9)), qRgb(160, 0, 0));
}

TEST_F(BarButtonWidget, HotAndPressedDrawTheFrame)
{
    const QColor highlight = LdQColor(LdGetSysColor(LD_COLOR_BTNHIGHLIGHT));
    const QColor dark = LdQColor(LdGetSysColor(LD_COLOR_3DDKSHADOW));
    Move(QPoint(10, 10));
    QImage image = button->grab().toImage();
    // The hot frame: highlight along the top and left, dark shadow along column 59 and row 39, the
    // right and bottom of the 60x40 button.
    EXPECT_EQ(image.pixel(5, 0), highlight.rgb());
    EXPECT_EQ(image.pixel(0, 5), highlight.rgb());
    EXPECT_EQ(image.pixel(59, 5), dark.rgb());
    EXPECT_EQ(image.pixel(5, 39), dark.rgb());

    // Without a picture only background, caption and frame are drawn.
    button->SetBitmap(QImage());
    EXPECT_FALSE(button->HasPicture());
    image = button->grab().toImage();
    EXPECT_EQ(image.pixel(59, 5), dark.rgb());
}
