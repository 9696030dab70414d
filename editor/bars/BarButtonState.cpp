/*
 * Decides from mouse moves and left-button presses whether a bar button is hot and holding the
 * mouse. It returns reactions instead of acting, so all side effects happen in the widget.
 * capture_ means the button is tracking the mouse. hot_ means the hover look is on, so the hover
 * sound plays once per entry. The layout positions for caption, picture and shadow are also here.
 */
#include "editor/bars/BarButtonState.h"

CBarButtonLook LdChooseBarLook(bool enabled, bool pushed, bool focused, bool hot)
{
    // The order sets priority: disabled beats pressed, and pressed beats hot.
    if (!enabled)
        return CBarButtonLook::Disabled;
    if (pushed)
        return CBarButtonLook::Pressed;
    if (focused && hot)
        return CBarButtonLook::Hot;
    return CBarButtonLook::Normal;
}

CBarButtonReaction CBarButtonState::MouseMove(bool inside)
{
    CBarButtonReaction reaction;
    // While tracking, leaving clears both flags and asks the widget to drop any press. Staying
    // inside passes the move to the base class.
    if (capture_) {
        if (inside) {
            reaction.defaultHandling = true;
        } else {
            reaction.releaseCapture = true;
            reaction.repaint = true;
            capture_ = false;
            hot_ = false;
        }
        return reaction;
    }
    if (!inside)
        return reaction;  // not ours: without the capture only moves over us come here
    // The first move inside without capture takes both capture and focus.
    reaction.takeCapture = true;
    reaction.takeFocus = true;
    capture_ = true;
    // The hover sound plays only on the move that makes the button hot.
    if (!hot_) {
        hot_ = true;
        reaction.repaint = true;
        reaction.wave = LD_WAVE_HOVER;
    }
    return reaction;
}

CBarButtonReaction CBarButtonState::LeftButtonDown()
{
    CBarButtonReaction reaction;
    reaction.wave = LD_WAVE_PRESS;
    reaction.repaint = true;
    reaction.defaultHandling = true;
    capture_ = true;
    return reaction;
}

CBarButtonReaction CBarButtonState::LeftButtonUp()
{
    CBarButtonReaction reaction;
    reaction.repaint = true;
    reaction.defaultHandling = true;
    // Clearing hot means the next move inside plays the hover sound again.
    hot_ = false;
    capture_ = false;
    return reaction;
}

QRect CBarButtonLayout::CaptionRect(const QRect& r, CBarButtonLook look) const
{
    switch (look) {
    case CBarButtonLook::Pressed:
        // With pressOffset 1, the normal caption is shifted by (-1, -3) and the pressed one by (1,
        // -1). Pressing therefore moves the caption 2 pixels each way.
        return r.translated(pressOffset, pressOffset - 2);
    case CBarButtonLook::Disabled:
        return r;
    default:
        return r.translated(-pressOffset, -pressOffset - 2);
    }
}

QPoint CBarButtonLayout::PicturePos(const QRect& r, const QSize& image, bool pressed) const
{
    // Rectangles here are the system's: right and bottom exclusive.
    const int32_t right = r.left() + r.width();
    const int32_t bottom = r.top() + r.height();
    // For r = (0, 0, 40 x 30) and a 16 x 16 image, the centred position is (12, 7). A side that is
    // not centred sits 1 pixel in.
    int32_t x = r.left() + (centreHorizontally ? (right - image.width() - r.left()) / 2 : 1);
    int32_t y = r.top() + (centreVertically ? (bottom - r.top() - image.height()) / 2 : 1);
    if (pressed) {
        x += pressOffset;
        y += pressOffset;
    }
    return QPoint(x, y);
}

QPoint CBarButtonLayout::ShadowPos(const QRect& r, const QSize& image) const
{
    const int32_t right = r.left() + r.width();
    const int32_t bottom = r.top() + r.height();
    // Both branches put the shadow pressOffset + 1 right and down of the unpressed picture. In the
    // non-centred case that is 1 + pressOffset + 1.
    const int32_t x = r.left() + (centreHorizontally ? (right - image.width() - r.left()) / 2 + pressOffset + 1
                                                     : pressOffset + 2);
    const int32_t y = r.top() + (centreVertically ? (bottom - r.top() - image.height()) / 2 + pressOffset + 1
                                                  : pressOffset + 2);
    return QPoint(x, y);
}
