/*
 * Checks two region operations against a rectangle-by-rectangle reference. QnLPtoDPRgn maps a
 * region through a DcMapping, and QnOffsetRgn moves it. Each result must equal the union of its
 * rectangles transformed one at a time. It must also keep its rectangles sorted and pairwise
 * non-meeting. The input is a fixed many-banded region from SpeckledRegion, and UnionOfMapped and
 * ExpectDisjointAndSorted supply the two checks for every case.
 */
#include "blt/RgnMap.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

// Used to push mapped or moved coordinates up to the top of the 32-bit range.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Runs of scattered lengths on neighbouring rows, a ring and a block that
// touch others: a selection's many bands, whose rectangles share edges
// with those of the bands above and below.
QnRgn SpeckledRegion()
{
    // A fixed seed keeps the region, and so every expectation, the same on each run.
    std::mt19937 random(7);
    std::vector<QnRect> rects;
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 90;) {
            // Each run is 1 to 5 wide, and a coin toss decides whether it is kept. x advances
            // either way, so kept runs on a row never overlap, which is what FromDisjointRects
            // requires.
            const int32_t run = 1 + int32_t(random() % 5);
            if (random() % 2)
                rects.push_back(QnRect{x, y, x + run, y + 1});
            x += run;
        }
    }
    QnRgn r = QnRgn::FromDisjointRects(std::move(rects));
    // A 50 by 30 block with a 20 by 10 hole cut out of its middle gives a ring.
    r += QnRgn(QnRect{10, 40, 60, 70}) - QnRgn(QnRect{20, 50, 40, 60});
    // This block starts at x 60, where the ring ends, so the two share an edge.
    r += QnRgn(QnRect{60, 35, 75, 80});
    return r;
}

// The union of the mapped rectangles, one at a time.
template <typename Map>
QnRgn UnionOfMapped(const QnRgn& rgn, Map map)
{
    // The reference result: empty mapped rectangles are skipped, and += merges whatever the
    // separate mappings make overlap.
    QnRgn out;
    for (const QnRect& r : rgn.rects()) {
        const QnRect m = map(r);
        if (!m.IsEmpty())
            out += QnRgn(m);
    }
    return out;
}

void ExpectDisjointAndSorted(const QnRgn& rgn)
{
    const auto rects = rgn.rects();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (i > 0) {
            // Each rectangle must come after its predecessor in QnRectBefore order, and no pair
            // may meet; every pair is checked.
            EXPECT_TRUE(QnRectBefore(rects[i - 1], rects[i])) << i;
        }
        for (size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(QnRectsMeet(rects[i], rects[j])) << i << " " << j;
        }
    }
}

struct MappingCase {
    const char* what;
    QnPoint windowOrg, windowExt, viewportOrg, viewportExt;
};

// With a window extent of 3 and a viewport extent of 1, one-wide runs land on the same device
// pixel. The negative extents reverse the band order. In the last case, x up to 90 times 10 added
// to kMax - 500 passes the 32-bit end.
const MappingCase kMappings[] = {
    {"identity", {0, 0}, {1, 1}, {0, 0}, {1, 1}},
    {"shrunk to a third, neighbours rounded together", {0, 0}, {3, 3}, {5, 5}, {1, 1}},
    {"enlarged", {-4, 6}, {2, 3}, {100, 200}, {7, 10}},
    {"y reversed", {0, 0}, {1, 1}, {0, 300}, {2, -2}},
    {"x reversed", {0, 0}, {-2, 1}, {0, 0}, {3, 1}},
    {"past the 32-bit end", {0, 0}, {1, 1}, {kMax - 500, 0}, {10, 1}},
};

TEST(RgnMap, MappedRegionHoldsTheMappedRectanglesDisjoint)
{
    const QnRgn region = SpeckledRegion();
    // More than 200 rectangles ensures the region has many bands to rebuild.
    ASSERT_GT(region.count(), 200u);
    for (const MappingCase& c : kMappings) {
        SCOPED_TRACE(c.what);
        DcMapping m;
        m.SetMapMode(QN_MM_ANISOTROPIC);
        m.SetWindowOrg(c.windowOrg);
        m.SetWindowExt(c.windowExt);
        m.SetViewportOrg(c.viewportOrg);
        m.SetViewportExt(c.viewportExt);
        const QnRgn mapped = QnLPtoDPRgn(m, region);
        EXPECT_TRUE(mapped == UnionOfMapped(region, [&](const QnRect& r) { return m.LPtoDP(r); }));
        ExpectDisjointAndSorted(mapped);
    }
}

TEST(RgnMap, MovedRegionStopsAtThe32BitEnds)
{
    const QnRgn region = SpeckledRegion();
    // An offset of kMax - 40 pushes the region's right edge, at up to x 90, past the 32-bit end,
    // and -kMax moves every row down near the lowest value.
    for (const QnPoint d : {QnPoint{7, -3}, QnPoint{kMax - 40, 0}, QnPoint{0, -kMax}}) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y);
        const QnRgn moved = QnOffsetRgn(region, d.x, d.y);
        EXPECT_TRUE(moved == UnionOfMapped(region, [&](const QnRect& r) { return QnOffsetRect(r, d.x, d.y); }));
        ExpectDisjointAndSorted(moved);
    }
}

}  // namespace
