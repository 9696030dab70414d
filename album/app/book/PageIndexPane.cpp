/*
 * Draws a scrollable column of page numbers. Layout fits as many rows as the height allows.
 * ShowPage moves first_ so the current page stays among the rows shown, and Scroll moves that
 * window. PageAt maps a point to a page for clicks, hover and drops; a drop moves the dragged
 * record through the document, then turns there.
 */
#include "album/app/book/PageIndexPane.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "album/app/book/AlbumBookStyle.h"
#include "album/app/book/BookHost.h"
#include "album/doc/OvalbumDoc.h"

using namespace albumbook;

void CPageIndexPane::Layout(const QRect& page)
{
    const QFontMetrics metrics(TimesFont(kPageFontSize));
    const int w = metrics.horizontalAdvance("888") * 3 / 2;
    // Starts below the knob's box, which is also one and a half knob heights tall.
    const int top = page.top() + KnobBitmap().height() * 3 / 2;
    // Leaves one text line free at the bottom of the page.
    const int bottom = page.bottom() + 1 - metrics.height();
    rect_ = QRect(page.right() + 1 - w, top, w, std::max(1, bottom - top));
    // Each row takes one and a half text lines; for example, 300 pixels at 20-pixel text gives
    // 300*2/60 = 10 rows of 30.
    rows_ = std::max(1, rect_.height() * 2 / (3 * metrics.height()));
    rowHeight_ = std::max(1, rect_.height() / rows_);
    // Run again so that first_ still fits the new number of rows.
    ShowPage(current_, count_, perPage_);
}

void CPageIndexPane::ShowPage(int current, int count, int perPage)
{
    current_ = current;
    count_ = count;
    perPage_ = perPage;
    // For example, with 10 rows and first_ 0, page 12 gives first_ 3, putting page 12 on the last
    // row.
    if (current_ < first_)
        first_ = current_;
    else if (current_ > first_ + rows_ - 1)
        first_ = current_ - rows_ + 1;
}

void CPageIndexPane::Scroll(int delta)
{
    // first_ can reach the last page, leaving the rows below it without numbers.
    first_ = std::max(0, std::min(count_ - 1, first_ + delta));
}

int CPageIndexPane::PageAt(QPoint at) const
{
    if (!rect_.contains(at))
        return -1;
    // A point in the leftover strip under the last whole row gives row equal to rows_, so -1.
    const int row = (at.y() - rect_.top()) / rowHeight_;
    return row < rows_ ? first_ + row : -1;
}

void CPageIndexPane::Paint(QPainter& painter, const QRect&)
{
    painter.setFont(TimesFont(kPageFontSize));
    for (int row = 0; row < rows_; ++row) {
        const int page = first_ + row;
        const QRect box(rect_.left(), rect_.top() + row * rowHeight_, rect_.width(), rowHeight_);
        if (page != current_)
            DrawSunkenEdge(painter, box.adjusted(0, 0, -1, -1));
        if (page < count_)
            DrawShadowTextIn(painter, box, QString::number(page + 1),
                             page == current_ ? kSelectedTextColour : kTextColour);
    }
}

QRect CPageIndexPane::OwnClick(QPoint at)
{
    const int page = PageAt(at);
    // A click outside the rows or on the current page does nothing.
    if (page < 0 || page == current_)
        return {};
    return turnTo_(page);
}

QRect CPageIndexPane::OwnHover(QPoint at)
{
    const int page = PageAt(at);
    if (page < 0 || page == current_)
        return {};
    const int row = page - first_;
    return QRect(rect_.left(), rect_.top() + row * rowHeight_, rect_.width(), rowHeight_);
}

void CPageIndexPane::ButtonUp(QPoint at)
{
    COvalbumDoc* doc = Host().GetDocument();
    const COvalbumRec* dragged = Host().DraggedRecord();
    const int page = PageAt(at);
    // Nothing happens unless a record is being dragged and it is dropped on another page's row.
    if (!doc || !dragged || page < 0 || page == current_)
        return;
    // For example, with 12 per page, a drop from page 0 on page 2 gives index 25, and from page 3
    // gives 24. An index past the end passes null.
    const size_t index = size_t(page) * size_t(perPage_) + (current_ < page ? 1 : 0);
    const auto& records = doc->GetRecords();
    doc->MoveRecord(dragged, index < records.size() ? records[index].get() : nullptr);
    turnTo_(page);
}
