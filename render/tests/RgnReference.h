// References for region tests: a pixel mask of a small area, and the one
// list of rectangles that a set of pixels has, built row by row from the
// mask, against which regions are compared whole.
#pragma once

#include "render/Rgn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <ostream>
#include <vector>

// Readable rectangles in failure messages.
inline void PrintTo(const QnRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace rgntest {

// Pixels of the area [kMin, kMax) on both axes; test rectangles stay inside.
constexpr int kMin = -8;
constexpr int kMax = 40;
constexpr int kSide = kMax - kMin;
using Mask = std::bitset<kSide * kSide>;

inline size_t Bit(int x, int y) { return size_t(y - kMin) * kSide + size_t(x - kMin); }

inline Mask MaskOf(const QnRect& r)
{
    Mask m;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            m.set(Bit(x, y));
    return m;
}

inline Mask MaskOf(const QnRgn& rgn)
{
    Mask m;
    for (const QnRect& r : rgn.rects())
        m |= MaskOf(r);
    return m;
}

inline QnRect BoundingBox(const std::vector<QnRect>& rects)
{
    QnRect box;
    for (const QnRect& r : rects)
        box = QnExtendBox(box, r);
    return box;
}

// The list a set of pixels must have: each row's runs of pixels, rows with
// the same runs one after the other joined into one band. The pixels are
// those of [left, right) x [top, bottom) for which on(x, y) holds.
template <class On>
std::vector<QnRect> CanonicalListOfPixels(int left, int top, int right, int bottom, const On& on)
{
    std::vector<QnRect> out, row;
    size_t lastBand = 0;
    bool haveBand = false;
    for (int y = top; y < bottom; ++y) {
        row.clear();
        for (int x = left; x < right;) {
            if (!on(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < right && on(x, y))
                ++x;
            row.push_back(QnRect{start, y, x, y + 1});
        }
        if (row.empty())
            continue;
        const bool alike = haveBand && out[lastBand].bottom == y && out.size() - lastBand == row.size()
            && std::equal(row.begin(), row.end(), out.begin() + ptrdiff_t(lastBand), [](const QnRect& a, const QnRect& b) {
                   return a.left == b.left && a.right == b.right;
               });
        if (alike) {
            for (size_t i = lastBand; i < out.size(); ++i)
                out[i].bottom = y + 1;
            continue;
        }
        lastBand = out.size();
        haveBand = true;
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

inline std::vector<QnRect> CanonicalListOf(const Mask& m)
{
    return CanonicalListOfPixels(kMin, kMin, kMax, kMax, [&](int x, int y) { return m.test(Bit(x, y)); });
}

inline QnRgn RgnOf(const std::vector<QnRect>& rects)
{
    QnRgn rgn;
    for (const QnRect& r : rects)
        rgn += QnRgn(r);
    return rgn;
}

inline std::vector<QnRect> ListOf(const QnRgn& rgn) { return {rgn.rects().begin(), rgn.rects().end()}; }

// The region holds exactly the pixels of m, in the one list those pixels
// have: banded, bands joined where alike, no empty or touching rectangles.
inline void ExpectRegionOf(const QnRgn& rgn, const Mask& m)
{
    for (const QnRect& r : rgn.rects())
        ASSERT_TRUE(r.left >= kMin && r.top >= kMin && r.right <= kMax && r.bottom <= kMax);
    EXPECT_EQ(ListOf(rgn), CanonicalListOf(m));
}

// All four operations of a and b against the pixel masks (lists and
// pixels), and the box rules.
inline void ExpectOperationsMatch(const QnRgn& a, const QnRgn& b)
{
    const Mask ma = MaskOf(a), mb = MaskOf(b);
    const bool bothNonEmpty = a && b;
    const QnRect unionBox = bothNonEmpty ? QnExtendBox(a.box(), b.box()) : (a ? a.box() : b.box());

    const QnRgn product = a * b, sum = a + b, difference = a - b, exclusive = a ^ b;

    ExpectRegionOf(product, ma & mb);
    EXPECT_EQ(product.box(), BoundingBox(ListOf(product)));

    ExpectRegionOf(sum, ma | mb);
    EXPECT_EQ(sum.box(), unionBox);

    ExpectRegionOf(difference, ma & ~mb);
    EXPECT_EQ(difference.box(), a && b ? BoundingBox(ListOf(difference)) : a.box());

    ExpectRegionOf(exclusive, ma ^ mb);
    EXPECT_EQ(exclusive.box(), unionBox);

    EXPECT_EQ(a == b, ma == mb);
    EXPECT_EQ(b == a, ma == mb);

    // The in-place forms give the same regions.
    QnRgn inPlace = a;
    inPlace *= b;
    EXPECT_EQ(ListOf(inPlace), ListOf(product));
    inPlace = a;
    inPlace += b;
    EXPECT_EQ(ListOf(inPlace), ListOf(sum));
    inPlace = a;
    inPlace -= b;
    EXPECT_EQ(ListOf(inPlace), ListOf(difference));
    inPlace = a;
    inPlace ^= b;
    EXPECT_EQ(ListOf(inPlace), ListOf(exclusive));
}

} // namespace rgntest
