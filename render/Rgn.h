// The integer region of the suite: a set of pixels held as a list of
// disjoint rectangles. Render workers track what is still missing of a
// request with it; the editor keeps selections and update areas in it.
//
// The list is always in one form, the same for every way of reaching a set
// of pixels: rectangles lie in bands, rows that share one top and one
// bottom; bands run top to bottom without overlapping, the rectangles of a
// band left to right without touching; and two bands that meet are never
// alike, because those are joined into one. No rectangle is empty. So a
// shape keeps only as many rectangles as its outline needs, and two regions
// hold the same pixels exactly when their lists are equal.
//
// The box is the bounding box of the rectangles (all zeros when empty),
// except that a union or exclusive or of two non-empty regions keeps the
// bounding box of the operands' boxes, which may be larger.
#pragma once

#include "render/Rect.h"
#include "render/RectList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class QnBandWriter;

class QnRgn {
public:
    QnRgn() = default;
    // The region of r; an empty r gives an empty region whose box is still r.
    QnRgn(const QnRect& r) : box_(r)
    {
        if (!r.IsEmpty())
            list_.push_back(r);
    }
    // The region of rectangles in any order, as the shape rasterisers and
    // the mask scanners make them: pairwise disjoint as a rule, though
    // overlaps are joined; empty ones are dropped.
    static QnRgn FromDisjointRects(std::vector<QnRect> rects);

    const QnRect& box() const { return box_; }
    // The first rectangle of the list (the top band's leftmost), or the
    // all-zero rectangle.
    QnRect first() const;
    operator int() const { return !list_.empty(); }
    bool operator!() const { return list_.empty(); }

    std::span<const QnRect> rects() const { return list_; }
    size_t count() const { return list_.size(); }

    // The rectangle that holds p, or the all-zero rectangle.
    QnRect from_point(const QnPoint& p) const;

    // Two rectangles meet in a rectangle: the common case of clipping,
    // done in place.
    QnRgn operator*(const QnRgn& other) const
    {
        if (list_.size() == 1 && other.list_.size() == 1)
            return QnRgn(QnIntersectRect(list_.front(), other.list_.front()));
        if (list_.empty() || other.list_.empty())
            return QnRgn();
        return Intersect(other);
    }
    QnRgn operator+(const QnRgn& other) const;
    QnRgn operator-(const QnRgn& other) const;
    QnRgn operator^(const QnRgn& other) const;
    QnRgn& operator*=(const QnRgn& other) { return *this = *this * other; }
    QnRgn& operator+=(const QnRgn& other) { return *this = *this + other; }
    QnRgn& operator-=(const QnRgn& other) { return *this = *this - other; }
    QnRgn& operator^=(const QnRgn& other) { return *this = *this ^ other; }
    // Removes one rectangle in place; only the bands it crosses are redone.
    QnRgn& operator-=(const QnRect& r);

    // Same set of pixels (the boxes are not compared).
    bool operator==(const QnRgn& other) const;

    // The region moved by (dx, dy); coordinates stop at the ends of the
    // 32-bit range.
    QnRgn Offset(int32_t dx, int32_t dy) const;

private:
    friend class QnBandWriter;

    QnRgn Intersect(const QnRgn& other) const;
    void RecomputeBox();

    QnRectList list_;
    QnRect box_;
};

// r moved by (dx, dy); coordinates stop at the ends of the 32-bit range.
inline QnRect QnOffsetRect(const QnRect& r, int32_t dx, int32_t dy)
{
    const auto move = [](int32_t v, int32_t d) {
        return int32_t(std::clamp<int64_t>(int64_t(v) + d, INT32_MIN, INT32_MAX));
    };
    return QnRect{move(r.left, dx), move(r.top, dy), move(r.right, dx), move(r.bottom, dy)};
}
