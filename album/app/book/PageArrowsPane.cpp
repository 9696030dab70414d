/*
 * Places the page-turn arrows from the page font and turns a click into a step of plus or minus
 * one.
 */
#include "album/app/book/PageArrowsPane.h"

#include <QFontMetrics>
#include <QPainter>

#include "album/app/book/AlbumBookStyle.h"

using namespace albumbook;

void CPageArrowsPane::Layout(const QRect& page)
{
    const int w = QFontMetrics(TimesFont(kPageFontSize)).horizontalAdvance("888");
    // One and a half "888" widths wide and one width high, in the page's bottom-right corner; for
    // example, w 30 gives a 45 by 30 box.
    rect_ = QRect(page.right() + 1 - w * 3 / 2, page.bottom() + 1 - w, w * 3 / 2, w);
}

void CPageArrowsPane::Paint(QPainter& painter, const QRect&)
{
    painter.setFont(TimesFont(kPageFontSize));
    const QRect left(rect_.left(), rect_.top(), rect_.width() / 2, rect_.height());
    const QRect right(left.right() + 1, rect_.top(), rect_.width() - left.width(), rect_.height());
    // An arrow is drawn only where its flag allows a turn.
    if (previous_)
        DrawShadowTextIn(painter, left, "<", kTextColour);
    if (next_)
        DrawShadowTextIn(painter, right, ">", kTextColour);
}

QRect CPageArrowsPane::OwnClick(QPoint at)
{
    // For example, a box at x 100 that is 45 wide has its middle at 122, so x 122 or more steps
    // on.
    return turn_(at.x() >= rect_.left() + rect_.width() / 2 ? 1 : -1);
}
