// Ellipse and polygon regions against a direct test of each pixel centre, and
// the properties any fair rasterisation keeps: symmetry, area close to the
// analytic one, containment, and regions whose rectangles are disjoint.
#include "render/RgnShapes.h"

#include "RgnReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Sums width times height over the rectangles. This equals the pixel count only when no two
// rectangles overlap, which is why tests compare it with CountPixels.
int64_t Area(const QnRgn& rgn)
{
    int64_t area = 0;
    for (const QnRect& r : rgn.rects())
        area += r.Width() * r.Height();
    return area;
}

// A pixel counts as held when from_point returns a non-empty rectangle; for a pixel outside the
// region it returns the empty QnRect.
bool Holds(const QnRgn& rgn, int32_t x, int32_t y)
{
    return !rgn.from_point(QnPoint{x, y}).IsEmpty();
}

// The region's rectangles must not overlap: the sum of their areas is the
// number of pixels they hold.
int64_t CountPixels(const QnRgn& rgn)
{
    // Visits each pixel of the bounding box once and counts it once, however many rectangles cover
    // it. Equality with Area therefore shows the rectangles are disjoint.
    int64_t n = 0;
    const QnRect b = rgn.box();
    for (int32_t y = b.top; y < b.bottom; ++y)
        for (int32_t x = b.left; x < b.right; ++x)
            n += Holds(rgn, x, y);
    return n;
}

// Works in doubled coordinates, so pixel x's centre is 2x+1 and the box centre is left+right, both
// integers. The test (X/a)^2 + (Y/b)^2 <= 1 is multiplied through by a²b², and the boundary counts
// as in. For box {0,0,4,2}, pixel (0,0) gives X=-3, Y=-1, and 9·4 + 1·16 = 52 <= 64, so it is in.
// int64 is needed because a²b² reaches 400^4.
bool InEllipse(const QnRect& box, int32_t x, int32_t y)
{
    const int64_t a = box.Width(), b = box.Height();
    const int64_t X = 2 * int64_t(x) + 1 - box.left - box.right;
    const int64_t Y = 2 * int64_t(y) + 1 - box.top - box.bottom;
    return X * X * b * b + Y * Y * a * a <= a * a * b * b;
}

// Winding number of the centre of pixel (x, y) by casting a ray to the left,
// in doubled coordinates where the centre and the vertices are integers: an
// edge counts when it crosses the centre's row at or left of the centre.
int WindingAt(const std::vector<QnPoint>& pts, int32_t x, int32_t y)
{
    // Centres are odd and vertices even in doubled coordinates, so no vertex ever lies on the
    // centre's row.
    const int64_t px = 2 * int64_t(x) + 1, py = 2 * int64_t(y) + 1;
    int winding = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const int64_t x0 = 2 * int64_t(pts[i].x), y0 = 2 * int64_t(pts[i].y);
        const int64_t x1 = 2 * int64_t(pts[(i + 1) % pts.size()].x), y1 = 2 * int64_t(pts[(i + 1) % pts.size()].y);
        // Only edges straddling the row count; horizontal edges never do.
        if ((y0 < py) == (y1 < py))
            continue;
        const int64_t dy = y1 - y0;
        // The crossing x is x0 + (py-y0)(x1-x0)/dy; comparing lhs with px·dy avoids the division.
        // Dividing by a negative dy flips the inequality, hence the two branches. For the doubled
        // edge (0,0)-(0,8) and pixel (0,1): lhs = 0 <= 1·8, so the edge adds +1.
        const int64_t lhs = x0 * dy + (py - y0) * (x1 - x0); // crossing x times dy
        const bool atOrLeft = dy > 0 ? lhs <= px * dy : lhs >= px * dy;
        if (atOrLeft)
            winding += dy > 0 ? 1 : -1;
    }
    return winding;
}

// Reflects x to sum - x, so the pixel columns [l, r) become [sum-r, sum-l). With sum = left+right
// the box maps onto itself, and the rectangles of each row come out in reverse order.
QnRgn MirrorX(const QnRgn& rgn, int32_t sum)
{
    std::vector<QnRect> rects;
    for (const QnRect& r : rgn.rects())
        rects.push_back(QnRect{sum - r.right, r.top, sum - r.left, r.bottom});
    return QnRgn::FromDisjointRects(rects);
}

// Same reflection on rows, so the bands come out in reverse order.
QnRgn MirrorY(const QnRgn& rgn, int32_t sum)
{
    std::vector<QnRect> rects;
    for (const QnRect& r : rgn.rects())
        rects.push_back(QnRect{r.left, sum - r.bottom, r.right, sum - r.top});
    return QnRgn::FromDisjointRects(rects);
}

// Sides are at least 1, so every box is non-empty.
QnRect RandomBox(std::mt19937& gen, int maxSide)
{
    std::uniform_int_distribution<int> pos(-50, 50), side(1, maxSide);
    const int l = pos(gen), t = pos(gen);
    return QnRect{l, t, l + side(gen), t + side(gen)};
}

TEST(RgnShapes, EllipseMatchesCentreTestAndIsSymmetric)
{
    std::mt19937 gen(17);
    for (int round = 0; round < 300; ++round) {
        const QnRect box = RandomBox(gen, 60);
        const QnRgn rgn = QnEllipseRgn(box);
        SCOPED_TRACE(testing::Message() << "box " << box.left << "," << box.top << "," << box.right << ","
                                        << box.bottom);
        // The scan reaches one pixel beyond each side of the box, so any pixel leaking outside is
        // caught too.
        for (int32_t y = box.top - 1; y <= box.bottom; ++y)
            for (int32_t x = box.left - 1; x <= box.right; ++x)
                ASSERT_EQ(Holds(rgn, x, y), InEllipse(box, x, y)) << x << "," << y;
        EXPECT_EQ(CountPixels(rgn), Area(rgn));
        EXPECT_TRUE(MirrorX(rgn, box.left + box.right) == rgn);
        EXPECT_TRUE(MirrorY(rgn, box.top + box.bottom) == rgn);
    }
}

TEST(RgnShapes, EllipseAreaWithinOneRowAndNested)
{
    std::mt19937 gen(5);
    for (int round = 0; round < 200; ++round) {
        const QnRect box = RandomBox(gen, 400);
        const QnRgn rgn = QnEllipseRgn(box);
        // The analytic area of an ellipse with axes w and h is π·w·h/4.
        const double analytic = std::numbers::pi * double(box.Width()) * double(box.Height()) / 4;
        EXPECT_LE(std::abs(double(Area(rgn)) - analytic), double(std::max(box.Width(), box.Height())));
        // An empty difference means the ellipse stays within its box.
        EXPECT_TRUE((rgn - QnRgn(box)).count() == 0);
        if (box.Width() > 2 && box.Height() > 2) {
            // Shrinking the box by a pixel on each side must give an ellipse inside the first.
            const QnRgn inner = QnEllipseRgn(QnRect{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1});
            EXPECT_EQ((inner - rgn).count(), 0u);
        }
    }
}

TEST(RgnShapes, DegenerateShapes)
{
    // A zero-width box yields no pixels.
    EXPECT_EQ(QnEllipseRgn(QnRect{5, 5, 5, 9}).count(), 0u);
    // The single pixel's centre is the ellipse centre (X = Y = 0), so it is held.
    EXPECT_TRUE(QnEllipseRgn(QnRect{3, 4, 4, 5}) == QnRgn(QnRect{3, 4, 4, 5}));
    const std::vector<QnPoint> two{{0, 0}, {10, 10}};
    // Two points enclose no area, nor do collinear points on one row.
    EXPECT_EQ(QnPolygonRgn(two, QnPolyFill::Winding).count(), 0u);
    const std::vector<QnPoint> flat{{0, 3}, {10, 3}, {20, 3}};
    EXPECT_EQ(QnPolygonRgn(flat, QnPolyFill::Alternate).count(), 0u);
    // A rectangle traced as a polygon is that rectangle, in one piece.
    const std::vector<QnPoint> rect{{2, 3}, {12, 3}, {12, 9}, {2, 9}};
    const QnRgn r = QnPolygonRgn(rect, QnPolyFill::Alternate);
    // Pixels [2,12) × [3,9) are filled. Column 12's centre, at 12.5, lies right of the edge, so
    // the edges at integer coordinates take no extra column or row.
    EXPECT_TRUE(r == QnRgn(QnRect{2, 3, 12, 9}));
    EXPECT_EQ(r.count(), 1u);
}

TEST(RgnShapes, PolygonMatchesCentreTestUnderBothRules)
{
    std::mt19937 gen(99);
    // Vertices lie in [-20, 40]; the checks below scan one pixel beyond on each side.
    std::uniform_int_distribution<int> coord(-20, 40), count(3, 9);
    for (int round = 0; round < 400; ++round) {
        std::vector<QnPoint> pts(size_t(count(gen)));
        for (QnPoint& p : pts)
            p = QnPoint{coord(gen), coord(gen)};
        const QnRgn alternate = QnPolygonRgn(pts, QnPolyFill::Alternate);
        const QnRgn winding = QnPolygonRgn(pts, QnPolyFill::Winding);
        for (int32_t y = -21; y <= 41; ++y) {
            for (int32_t x = -21; x <= 41; ++x) {
                const int w = WindingAt(pts, x, y);
                // Alternate holds odd winding numbers, Winding holds any non-zero one.
                ASSERT_EQ(Holds(alternate, x, y), (w & 1) != 0) << "round " << round << " at " << x << "," << y;
                ASSERT_EQ(Holds(winding, x, y), w != 0) << "round " << round << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(CountPixels(winding), Area(winding));
        // Every odd number is non-zero, so the alternate region lies within the winding one.
        EXPECT_EQ((alternate - winding).count(), 0u);

        // The same outline from another start or the other way round, and
        // moved, fills the same (moved) pixels.
        std::vector<QnPoint> turned(pts.rbegin(), pts.rend());
        // Reversing the outline negates each winding number, which the non-zero rule ignores. The
        // rotation also moves the starting vertex.
        std::rotate(turned.begin(), turned.begin() + 1, turned.end());
        EXPECT_TRUE(QnPolygonRgn(turned, QnPolyFill::Winding) == winding);
        std::vector<QnPoint> moved = pts;
        for (QnPoint& p : moved)
            p = QnPoint{p.x + 7, p.y - 3};
        std::vector<QnRect> shifted;
        for (const QnRect& r : alternate.rects())
            shifted.push_back(QnRect{r.left + 7, r.top - 3, r.right + 7, r.bottom - 3});
        // An integer shift keeps the parity of doubled coordinates, so the same pixels move by (7,
        // -3).
        EXPECT_TRUE(QnPolygonRgn(moved, QnPolyFill::Alternate) == QnRgn::FromDisjointRects(shifted));
    }
}

TEST(RgnShapes, StarFillsItsCentreOnlyByWinding)
{
    const std::vector<QnPoint> star{{50, 0}, {79, 90}, {2, 34}, {98, 34}, {21, 90}};
    // Together these require the centre's winding number to be even and non-zero.
    EXPECT_FALSE(Holds(QnPolygonRgn(star, QnPolyFill::Alternate), 50, 50));
    EXPECT_TRUE(Holds(QnPolygonRgn(star, QnPolyFill::Winding), 50, 50));
}

TEST(RgnShapes, ConvexPolygonAreaWithinOneRow)
{
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
    std::uniform_int_distribution<int> radius(5, 300);
    for (int round = 0; round < 100; ++round) {
        // Points taken in angle order around a circle outline a polygon whose edges do not cross.
        std::vector<double> angles(8);
        for (double& a : angles)
            a = angle(gen);
        std::sort(angles.begin(), angles.end());
        const int rad = radius(gen);
        std::vector<QnPoint> pts;
        for (double a : angles)
            pts.push_back(QnPoint{int32_t(std::lround(rad * std::cos(a))), int32_t(std::lround(rad * std::sin(a)))});
        // Shoelace formula: twice the signed area, whose sign depends on the direction of travel.
        double twice = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            const QnPoint& p = pts[i];
            const QnPoint& q = pts[(i + 1) % pts.size()];
            twice += double(p.x) * q.y - double(q.x) * p.y;
        }
        const QnRgn rgn = QnPolygonRgn(pts, QnPolyFill::Alternate);
        const QnRect box = rgn.box();
        // Allows about a pixel per row and column of the box.
        EXPECT_LE(std::abs(double(Area(rgn)) - std::abs(twice) / 2), double(box.Width() + box.Height()) + 1);
    }
}

// Selections as users make them, each checked against the centre test of
// its pixels, then every pair combined by all four operations.
TEST(RgnShapes, SelectionShapesCombineIntoTheListsOfTheirPixels)
{
    using namespace rgntest;
    // A region paired with the mask of pixels it must hold exactly.
    struct Shape {
        const char* name;
        QnRgn rgn;
        Mask pixels;
    };
    std::vector<Shape> shapes;
    // Sets each pixel of the test area [kMin, kMax) on both axes where the predicate holds.
    const auto maskWhere = [](auto&& inside) {
        Mask m;
        for (int y = kMin; y < kMax; ++y)
            for (int x = kMin; x < kMax; ++x)
                if (inside(x, y))
                    m.set(Bit(x, y));
        return m;
    };
    for (const QnRect box : {QnRect{0, 0, 30, 20}, QnRect{10, 5, 38, 39}}) {
        shapes.push_back({"ellipse", QnEllipseRgn(box), maskWhere([&](int x, int y) { return InEllipse(box, x, y); })});
    }
    // Vertices stay within [-6, 38], inside the test area.
    const std::vector<QnPoint> star{{16, -6}, {30, 36}, {-6, 8}, {38, 8}, {2, 36}};
    shapes.push_back({"star, winding", QnPolygonRgn(star, QnPolyFill::Winding),
                      maskWhere([&](int x, int y) { return WindingAt(star, x, y) != 0; })});
    shapes.push_back({"star, alternate", QnPolygonRgn(star, QnPolyFill::Alternate),
                      maskWhere([&](int x, int y) { return (WindingAt(star, x, y) & 1) != 0; })});
    // A freehand outline: a wandering line of many points, crossing itself.
    std::mt19937 gen(23);
    std::uniform_int_distribution<int> step(-5, 5);
    // Each step is clamped to [-6, 38], so the outline never leaves the mask's area.
    std::vector<QnPoint> freehand{{16, 16}};
    for (int i = 0; i < 80; ++i)
        freehand.push_back(QnPoint{std::clamp(freehand.back().x + step(gen), -6, 38),
                                   std::clamp(freehand.back().y + step(gen), -6, 38)});
    shapes.push_back({"freehand", QnPolygonRgn(freehand, QnPolyFill::Winding),
                      maskWhere([&](int x, int y) { return WindingAt(freehand, x, y) != 0; })});
    // A colour range: the runs of a ragged pattern, row by row, as the seed
    // fill hands them over.
    const auto ragged = [](int x, int y) { return (x * x + 3 * y + (x * y) % 5) % 7 < 4 && x + y < 50; };
    // Each pixel is its own 1×1 rectangle, so FromDisjointRects must join neighbours into runs and
    // alike rows into bands to match the canonical list.
    std::vector<QnRect> runs;
    for (int y = kMin; y < kMax; ++y)
        for (int x = kMin; x < kMax; ++x)
            if (ragged(x, y))
                runs.push_back(QnRect{x, y, x + 1, y + 1});
    shapes.push_back({"colour range", QnRgn::FromDisjointRects(runs), maskWhere(ragged)});
    // Twenty overlapping ellipses added one by one.
    std::uniform_int_distribution<int> corner(-8, 28), side(4, 20);
    QnRgn added;
    Mask addedPixels;
    for (int i = 0; i < 20; ++i) {
        const int l = corner(gen), t = corner(gen);
        // Corners up to 28 plus sides up to 20 can pass kMax, so the far edges are clipped to stay
        // within the mask.
        const QnRect box{l, t, std::min(kMax, l + side(gen)), std::min(kMax, t + side(gen))};
        added += QnEllipseRgn(box);
        addedPixels |= maskWhere([&](int x, int y) { return InEllipse(box, x, y); });
        // Checks the canonical list after every union, not just the last.
        ExpectRegionOf(added, addedPixels);
    }
    shapes.push_back({"twenty ellipses", added, addedPixels});

    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        ExpectRegionOf(shape.rgn, shape.pixels);
        for (const Shape& other : shapes) {
            SCOPED_TRACE(other.name);
            // Every ordered pair is combined, including each shape with itself.
            ExpectOperationsMatch(shape.rgn, other.rgn);
        }
    }
}

} // namespace
