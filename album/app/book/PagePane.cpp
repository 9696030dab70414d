/*
 * Lays out and draws the album page. The constructor adds the rings, arrows, index and knob as
 * children and wires the arrows and index to GoToPage. Layout sets margins from the ring bitmap
 * and the font, works out how many cells fit, counts the records shown to get the page count, and
 * clamps the current page. ForEachCell walks the current page's grid and pairs each cell with a
 * found record or null; painting, RecordAt and CellOf all go through it. A selected name too wide
 * for its cell scrolls, and TickMarquee advances it.
 */
#include "album/app/book/PagePane.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "album/app/book/AlbumBookStyle.h"
#include "album/app/book/BookHost.h"
#include "album/app/book/PageArrowsPane.h"
#include "album/app/book/PageIndexPane.h"
#include "album/app/book/PageKnobPane.h"
#include "album/app/book/RingsPane.h"
#include "album/app/book/SpinePane.h"
#include "album/app/book/ThumbnailImage.h"
#include "album/doc/OvalbumDoc.h"

using namespace albumbook;

CPagePane::CPagePane(BookHost& host, QSize cell, const CSpinePane& spine)
    : CAlbumPane(host), spine_(spine), cell_(cell), thumbnail_(cell.width() * 4 / 5, cell.height() * 4 / 5)
{
    // Children paint in this order. The knob takes the index by reference, so the index must be
    // added first.
    AddChild<CRingsPane>();
    // Both callbacks answer the whole page, since a turn changes every cell.
    arrows_ = AddChild<CPageArrowsPane>([this](int step) {
        GoToPage(currentPage_ + step);
        return rect_;
    });
    index_ = AddChild<CPageIndexPane>([this](int page) {
        GoToPage(page);
        return rect_;
    });
    AddChild<CPageKnobPane>(*index_);
}

void CPagePane::Layout(const QRect& root)
{
    const int ring = RingBitmap().height();
    rect_ = root;
    // For example, with the spine's right edge at 99 and a ring bitmap 60 wide and 10 high, the
    // left edge is 100 + 60 - 30 = 130.
    rect_.setLeft(spine_.Rect().right() + 1 + RingBitmap().width() - 3 * ring);
    const QFontMetrics metrics(TimesFont(kPageFontSize));
    topMargin_ = metrics.height();
    rightMargin_ = metrics.horizontalAdvance("888") * 3 / 2;
    leftMargin_ = 2 * ring;
    const int usableWidth = rect_.width() - leftMargin_ - rightMargin_;
    const int usableHeight = rect_.height() - 2 * topMargin_;
    // At least one item per page even when no cell fits, so the divisions by itemsPerPage_ never
    // divide by zero.
    itemsPerPage_ = std::max(1, std::max(0, usableWidth / cell_.width()) * std::max(0, usableHeight / cell_.height()));

    int shown = 0;
    if (const COvalbumDoc* doc = Host().GetDocument()) {
        const auto& records = doc->GetRecords();
        for (size_t i = 0; i < records.size(); ++i)
            shown += records[i]->hasThumbnail && doc->Passes(*records[i], int32_t(i)) ? 1 : 0;
    }
    // For example, 24 shown at 12 per page gives 3 pages, and no records still gives one page.
    pageCount_ = shown / itemsPerPage_ + 1;
    // Keeps the current page valid after a resize or a change of filter.
    currentPage_ = std::clamp(currentPage_, 0, pageCount_ - 1);
    AfterTurn();
}

CPagePane::Grid CPagePane::GetGrid() const
{
    Grid grid;
    const int usableWidth = rect_.width() - leftMargin_ - rightMargin_;
    const int usableHeight = rect_.height() - 2 * topMargin_;
    grid.columns = std::max(1, usableWidth / cell_.width());
    grid.rows = std::max(1, usableHeight / cell_.height());
    // A page too small for one cell still gives its one cell a cell's size.
    grid.columnStep = std::max(cell_.width(), usableWidth / grid.columns);
    grid.rowStep = std::max(cell_.height(), usableHeight / grid.rows);
    grid.origin = QPoint(rect_.left() + leftMargin_, rect_.top() + topMargin_);
    return grid;
}

template <class Visit>
void CPagePane::ForEachCell(Visit visit) const
{
    const COvalbumDoc* doc = Host().GetDocument();
    std::vector<COvalbumRec*> page;
    if (doc) {
        // The page's records are the found records, itemsPerPage_ to a page, in the order the
        // document gives them.
        const auto found = doc->GetFoundRecords();
        const size_t first = size_t(currentPage_) * size_t(itemsPerPage_);
        for (size_t i = first; i < found.size() && i < first + size_t(itemsPerPage_); ++i)
            page.push_back(found[i]);
    }
    const Grid grid = GetGrid();
    size_t next = 0;
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            const QRect cell(grid.origin.x() + column * grid.columnStep, grid.origin.y() + row * grid.rowStep,
                             grid.columnStep, grid.rowStep);
            // Cells run while a whole one fits; the first is always there.
            if ((row || column) && (cell.right() > rect_.right() || cell.bottom() > rect_.bottom()))
                return;
            // Cells past the last record get null, so empty slots are still visited and painted.
            visit(next < page.size() ? page[next] : nullptr, cell);
            ++next;
        }
}

COvalbumRec* CPagePane::RecordAt(QPoint at) const
{
    COvalbumRec* hit = nullptr;
    ForEachCell([&](COvalbumRec* record, const QRect& cell) {
        // The !hit test keeps the first cell that matches.
        if (record && !hit && cell.contains(at))
            hit = record;
    });
    return hit;
}

QRect CPagePane::CellOf(const COvalbumRec* record) const
{
    QRect found;
    ForEachCell([&](const COvalbumRec* r, const QRect& cell) {
        // Checking r first stops a null record from matching every empty cell.
        if (r && r == record)
            found = cell;
    });
    return found;
}

void CPagePane::GoToPage(int page)
{
    // Steps past either end stay on the first or last page. The marquee is cleared because its
    // line belonged to the old page.
    currentPage_ = std::clamp(page, 0, pageCount_ - 1);
    marqueeRect_ = {};
    AfterTurn();
}

void CPagePane::AfterTurn()
{
    arrows_->SetFlags(currentPage_ > 0, currentPage_ < pageCount_ - 1);
    index_->ShowPage(currentPage_, pageCount_, itemsPerPage_);
}

void CPagePane::BringIntoSight(const COvalbumRec* record)
{
    const COvalbumDoc* doc = Host().GetDocument();
    if (!doc || !record)
        return;
    const auto found = doc->GetFoundRecords();
    // The record's position among the found records gives its page; for example, position 25 at 12
    // per page is page 2. A record that was not found leaves the page as it is.
    const auto it = std::find(found.begin(), found.end(), record);
    if (it != found.end())
        GoToPage(int((it - found.begin()) / itemsPerPage_));
}

void CPagePane::Paint(QPainter& painter, const QRect& clip)
{
    const int ring = RingBitmap().height();
    // Set again below while the selected name still needs to scroll.
    if (clip.contains(marqueeRect_))
        marqueeRect_ = {};
    // The holes run half a ring height in from the page's left edge.
    DrawPaperWithHoles(painter, rect_, rect_.left() + ring / 2);
    painter.setFont(TimesFont(kPageFontSize));
    const int line = painter.fontMetrics().height();
    // The page number is centred on the bottom line; for example, index 2 shows as "- 3 -".
    DrawShadowTextIn(painter, QRect(rect_.left(), rect_.bottom() - line, rect_.width(), line),
                     QString("- %1 -").arg(currentPage_ + 1), kTextColour);
    // Names use a font two thirds the size of the page font.
    painter.setFont(TimesFont(kPageFontSize * 2 / 3));
    ForEachCell([&](const COvalbumRec* record, const QRect& cell) {
        // Only cells that touch the clip are painted.
        if (cell.intersects(clip))
            PaintCell(painter, record, cell);
    });
}

void CPagePane::PaintCell(QPainter& painter, const COvalbumRec* record, const QRect& cell)
{
    // The white slot is the thumbnail size, four fifths of the cell, centred across the cell and
    // set at its top, with the name's line under it.
    const QRect slot(cell.left() + (cell.width() - thumbnail_.width()) / 2, cell.top(), thumbnail_.width(),
                     thumbnail_.height());
    painter.fillRect(slot, Qt::white);
    const bool selected = record && record->selected;
    const QColor colour = selected ? kSelectedTextColour : kTextColour;
    if (record) {
        if (const AlbumThumbnailBlock* thumbnail = record->Thumbnail()) {
            const QImage image = ThumbnailImage(*thumbnail);
            painter.drawImage(slot.left() + (slot.width() - image.width()) / 2,
                              slot.top() + (slot.height() - image.height()) / 2, image);
        }
        const std::string& path = record->path;
        // With no slash or backslash, npos plus 1 is 0, so the whole path is used.
        const QString name = QString::fromStdString(path.substr(path.find_last_of("/\\") + 1));
        const QFontMetrics metrics(painter.font());
        const int width = metrics.horizontalAdvance(name);
        const QRect line(slot.left(), slot.bottom() + 1, slot.width(), metrics.height());
        // A name that fits is centred. One that does not starts at the left edge and, when
        // selected, is shifted by the marquee offset.
        int x = width <= line.width() ? line.left() + (line.width() - width) / 2 : line.left();
        if (selected && width > line.width()) {
            // The page remembers where the scrolling name is.
            if (marqueeRect_ != line) {
                // A different line restarts the scroll at offset 0.
                marqueeRect_ = line;
                marqueeOffset_ = 0;
            }
            marqueeTextWidth_ = width;
            x += marqueeOffset_;
        }
        // The clip keeps a long or scrolled name inside its line, and save and restore undo that
        // clip.
        painter.save();
        painter.setClipRect(line);
        DrawShadowText(painter, QPoint(x, line.top()), name, colour);
        painter.restore();
    }
    // Photo corners at the slot's four corners.
    const int e = cell_.height() / 24;
    const int f = cell_.height() / 6 - e;
    painter.setPen(Qt::NoPen);
    // Empty cells and unselected records take the plain text colour.
    painter.setBrush(colour);
    const int l = slot.left(), t = slot.top(), r = slot.right() + 1, b = slot.bottom() + 1;
    painter.drawPolygon(QPolygon({QPoint(l - e, t + f), QPoint(l - e, t - e), QPoint(l + f, t - e)}));
    painter.drawPolygon(QPolygon({QPoint(r + e, t + f), QPoint(r + e, t - e), QPoint(r - f, t - e)}));
    painter.drawPolygon(QPolygon({QPoint(l - e, b - f), QPoint(l - e, b + e), QPoint(l + f, b + e)}));
    painter.drawPolygon(QPolygon({QPoint(r + e, b - f), QPoint(r + e, b + e), QPoint(r - f, b + e)}));
    painter.setBrush(Qt::NoBrush);
}

QRect CPagePane::TickMarquee()
{
    if (marqueeRect_.isEmpty())
        return {};
    // The name moves left by kMarqueeStep. Once it has passed fully off the left, it restarts at
    // the line's right edge; for example, with a 200-wide name on a 90-wide line, the offset drops
    // below -200 and jumps to 90.
    marqueeOffset_ -= kMarqueeStep;
    if (marqueeOffset_ < -marqueeTextWidth_)
        marqueeOffset_ = marqueeRect_.width();
    // Answers the name's line as the rectangle to repaint.
    return marqueeRect_;
}
