#include "render/Rgn.h"

#include "render/RectSort.h"
#include "render/RgnBandWriter.h"
#include "render/RgnCombine.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Every pixel of inner lies in outer.
bool Covers(const QnRect& outer, const QnRect& inner)
{
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

bool IsRect(const QnRgn& rgn) { return rgn.count() == 1; }

// The rectangles of a list in the region form whose bands cross the rows
// top .. bottom: bottoms rise along the list as tops do.
std::span<const QnRect> BandsAcross(std::span<const QnRect> list, int32_t top, int32_t bottom)
{
    const auto first = std::upper_bound(list.begin(), list.end(), top,
                                        [](int32_t y, const QnRect& s) { return y < s.bottom; });
    const auto last = std::lower_bound(first, list.end(), bottom, [](const QnRect& s, int32_t y) { return s.top < y; });
    return {first, last};
}

QnRgn Combine(const QnRgn& a, const QnRgn& b, QnRgnOp op, size_t expected)
{
    QnBandWriter out(expected);
    QnCombineBands(a.rects(), b.rects(), op, out);
    // A union or exclusive or keeps the box of both operands' boxes.
    if (op == QnRgnOp::Union || op == QnRgnOp::Xor)
        return out.Finish(QnExtendBox(a.box(), b.box()));
    return out.Finish();
}

// Rectangles sorted by top, then left, into bands: between two rows where a
// rectangle starts or ends, the rectangles crossing the rows, kept in order
// of left, are one band's spans (overlapping ones joined).
QnRgn Band(const std::vector<QnRect>& rects)
{
    QnBandWriter out(rects.size());
    std::vector<QnRect> crossing, starting, merged;
    size_t next = 0;
    while (next < rects.size() || !crossing.empty()) {
        const int32_t y = crossing.empty() ? rects[next].top : crossing.front().top;
        starting.clear();
        for (; next < rects.size() && rects[next].top == y; ++next)
            starting.push_back(rects[next]);
        if (!starting.empty()) {
            merged.clear();
            std::merge(crossing.begin(), crossing.end(), starting.begin(), starting.end(), std::back_inserter(merged),
                       [](const QnRect& a, const QnRect& b) { return a.left < b.left; });
            crossing.swap(merged);
        }
        int32_t bottom = next < rects.size() ? rects[next].top : crossing.front().bottom;
        for (const QnRect& r : crossing)
            bottom = std::min(bottom, r.bottom);
        out.BeginBand(y, bottom);
        for (const QnRect& r : crossing)
            out.AddSpan(r.left, r.right);
        out.EndBand();
        // The rectangles go on below the band, or end with it.
        size_t kept = 0;
        for (QnRect& r : crossing)
            if (r.bottom > bottom)
                crossing[kept++] = QnRect{r.left, bottom, r.right, r.bottom};
        crossing.resize(kept);
    }
    return out.Finish();
}

} // namespace

QnRgn QnRgn::FromDisjointRects(std::vector<QnRect> rects)
{
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const QnRect& r) { return r.IsEmpty(); }),
                rects.end());
    if (!std::is_sorted(rects.begin(), rects.end(), QnRectBefore))
        QnSortRects(rects);
    return Band(rects);
}

QnRect QnRgn::first() const
{
    return list_.empty() ? QnRect{} : list_.front();
}

QnRect QnRgn::from_point(const QnPoint& p) const
{
    // The band that holds row p.y is the last one starting at or above it.
    const auto end = std::upper_bound(list_.begin(), list_.end(), p.y,
                                      [](int32_t y, const QnRect& r) { return y < r.top; });
    if (end == list_.begin() || end[-1].bottom <= p.y)
        return QnRect{};
    const auto band = std::lower_bound(list_.begin(), end, end[-1].top,
                                       [](const QnRect& r, int32_t top) { return r.top < top; });
    const auto hit = std::upper_bound(band, end, p.x, [](int32_t x, const QnRect& r) { return x < r.right; });
    return hit != end && hit->left <= p.x ? *hit : QnRect{};
}

QnRgn QnRgn::operator-(const QnRgn& other) const
{
    if (list_.empty() || other.list_.empty())
        return *this;
    // A rectangle over all of this region leaves nothing, whatever the
    // number of rectangles (a window's update area less its picture).
    if (IsRect(other) && Covers(other.list_.front(), box_))
        return QnRgn();
    if (!QnRectsMeet(box_, other.box_)) {
        QnRgn result = *this;
        result.RecomputeBox();
        return result;
    }
    return Combine(*this, other, QnRgnOp::Subtract, count() + other.count());
}

QnRgn QnRgn::operator+(const QnRgn& other) const
{
    if (list_.empty())
        return other;
    if (other.list_.empty())
        return *this;
    return Combine(*this, other, QnRgnOp::Union, count() + other.count());
}

QnRgn QnRgn::operator^(const QnRgn& other) const
{
    if (list_.empty())
        return other;
    if (other.list_.empty())
        return *this;
    return Combine(*this, other, QnRgnOp::Xor, count() + other.count());
}

QnRgn QnRgn::Intersect(const QnRgn& other) const
{
    if (!QnRectsMeet(box_, other.box_) || list_.empty() || other.list_.empty())
        return QnRgn();
    // A rectangle over all of the other region keeps that region as it is.
    const auto within = [](const QnRgn& inner, const QnRgn& outer) {
        return IsRect(outer) && Covers(outer.list_.front(), inner.box_);
    };
    if (within(*this, other) || within(other, *this)) {
        QnRgn result = within(*this, other) ? *this : other;
        result.RecomputeBox();
        return result;
    }
    QnBandWriter out;
    if (IsRect(*this) || IsRect(other)) {
        // A rectangle meets only the bands across its rows (a tile against
        // what is out of date of a whole picture).
        const QnRect& r = IsRect(*this) ? list_.front() : other.list_.front();
        const QnRect rect[] = {r};
        QnCombineBands(rect, BandsAcross(IsRect(*this) ? other.rects() : rects(), r.top, r.bottom),
                       QnRgnOp::Intersect, out);
    } else {
        QnCombineBands(list_, other.list_, QnRgnOp::Intersect, out);
    }
    return out.Finish();
}

QnRgn& QnRgn::operator-=(const QnRect& r)
{
    if (list_.empty() || r.IsEmpty())
        return *this;
    // Only the bands that cross r's rows change; with the band on either
    // side of them they are redone, so that a band r leaves alike to its
    // neighbour is joined to it, and the rest is copied as it is.
    const std::span<const QnRect> across = BandsAcross(list_, r.top, r.bottom);
    if (!across.empty() && QnRectsMeet(box_, r)) {
        const QnRect* from = across.data();
        if (from != list_.begin()) {
            const int32_t above = from[-1].top;
            while (from != list_.begin() && from[-1].top == above)
                --from;
        }
        const QnRect* to = across.data() + across.size();
        if (to != list_.end()) {
            const int32_t below = to->top;
            while (to != list_.end() && to->top == below)
                ++to;
        }
        QnBandWriter out(list_.size() + 2);
        out.CopyBands({list_.begin(), from});
        const QnRect cut[] = {r};
        QnCombineBands({from, to}, cut, QnRgnOp::Subtract, out);
        out.CopyBands({to, list_.end()});
        *this = out.Finish();
        return *this;
    }
    RecomputeBox();
    return *this;
}

bool QnRgn::operator==(const QnRgn& other) const
{
    // One set of pixels has one list.
    return this == &other
        || (list_.size() == other.list_.size() && std::equal(list_.begin(), list_.end(), other.list_.begin()));
}

QnRgn QnRgn::Offset(int32_t dx, int32_t dy) const
{
    if (dx == 0 && dy == 0)
        return *this;
    const auto move = [&](const QnRect& r) { return QnOffsetRect(r, dx, dy); };
    const QnRect box = move(box_);
    // Moved whole, the list keeps its form; pressed against an end of the
    // range, rectangles may shrink or vanish and are banded again.
    if (box.Width() == box_.Width() && box.Height() == box_.Height()) {
        QnRgn moved = *this;
        for (QnRect& r : moved.list_)
            r = move(r);
        moved.RecomputeBox();
        return moved;
    }
    std::vector<QnRect> rects;
    rects.reserve(count());
    for (const QnRect& r : list_)
        rects.push_back(move(r));
    return FromDisjointRects(std::move(rects));
}

void QnRgn::RecomputeBox()
{
    if (list_.empty()) {
        box_ = QnRect{};
        return;
    }
    // Bands run top to bottom: the first holds the top, the last the bottom.
    box_ = QnRect{list_.front().left, list_.front().top, list_.front().right, list_.back().bottom};
    for (const QnRect& r : list_) {
        box_.left = std::min(box_.left, r.left);
        box_.right = std::max(box_.right, r.right);
    }
}
