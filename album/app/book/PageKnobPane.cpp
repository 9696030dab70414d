/*
 * Places the knob at the page's top right in a box one and a half times the knob image, and uses
 * it to drag the page index. A click makes it the host's capture pane and keeps the y. Each later
 * move of 3 or more pixels scrolls the index a row and resets that y. Button-up gives up capture
 * only if this pane still holds it.
 */
#include "album/app/book/PageKnobPane.h"

#include <QPainter>

#include "album/app/book/AlbumBookStyle.h"
#include "album/app/book/BookHost.h"
#include "album/app/book/PageIndexPane.h"

using namespace albumbook;

void CPageKnobPane::Layout(const QRect& page)
{
    const QImage& knob = KnobBitmap();
    const int w = knob.width() * 3 / 2;
    rect_ = QRect(page.right() + 1 - w, page.top(), w, knob.height() * 3 / 2);
}

void CPageKnobPane::Paint(QPainter& painter, const QRect&)
{
    const QImage& knob = KnobBitmap();
    painter.drawImage(rect_.left() + (rect_.width() - knob.width()) / 2,
                      rect_.top() + (rect_.height() - knob.height()) / 2, knob);
}

QRect CPageKnobPane::OwnClick(QPoint at)
{
    Host().SetCapturePane(this);
    lastY_ = at.y();
    return rect_;
}

QRect CPageKnobPane::MouseMove(QPoint at)
{
    const int moved = at.y() - lastY_;
    int scroll = 0;
    // Both ways need 3 pixels, since below -2 means -3 or less. Smaller moves keep the old y, so
    // slow drags add up.
    if (moved >= 3)
        scroll = 1;
    else if (moved < -2)
        scroll = -1;
    if (scroll == 0)
        return {};
    lastY_ = at.y();
    index_.Scroll(scroll);
    // Only the index changes, so its rectangle is what needs repainting.
    return index_.Rect();
}

void CPageKnobPane::ButtonUp(QPoint)
{
    // Capture is cleared only when this pane holds it, so another pane's capture is left alone.
    if (Host().CapturePane() == this)
        Host().SetCapturePane(nullptr);
}
