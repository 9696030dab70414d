// Union and intersection of two regions, QnRgn against pixman's 32-bit
// regions of the same pixels, and how many rectangles each keeps for them.
//
// Selections as users make them, on a 2000 x 1500 picture (the goals):
// - "ellipses": twenty overlapping ellipses added one by one;
// - "polygons": six polygons of ten corners each, crossing themselves
//   (filled by winding), added one by one;
// - "freehand": one freehand outline of 3 000 points that wanders and
//   crosses itself, filled by winding;
// - "colour range": the pixels of a smooth random field whose value lies in
//   a range, given row by row as runs, as the colour-range seed fill hands
//   them over.
// The second operand is made the same way from other random numbers.
// pixman gets the rectangles of our shapes (pixman_region32_init_rects)
// and, for the shapes added one by one, adds them one by one too.
//
// Two layouts of 10 000 rectangles each, shown for comparison: "scattered"
// puts one rectangle of random size and place in every cell of a 100 x 100
// grid, so that hardly two share a top; "banded" gives every rectangle of a
// grid row the row's full height. The second region's grid is offset by half
// a cell, so that every rectangle meets several of the other region.
//
// And two of about a million rectangles an operand, where every list is
// megabytes (goals too): "scattered 10^6", the scattered layout on a
// 300 x 300 grid, which keeps that many, and "noisy colour range", two
// colour ranges of one 4000 x 3000 photograph whose every pixel carries
// noise, so that the ranges' edges fray into runs of a few pixels.
//
// Each operation is repeated into the same result variable on both sides:
// pixman's result keeps its rectangles' memory from one operation to the
// next, ours frees the last result's as the new one is stored. The four
// operations of a layout (ours and pixman's union and intersection) are
// timed in processor time, in turns, best of batches
// (BestInTurnsPerOperation), so that a change of the machine's load meets
// both sides alike.
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "render/Rgn.h"
#include "render/RgnShapes.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kGrid = 100, kLargeGrid = 300;
constexpr int kCell = 32;
constexpr int32_t kWidth = 2000, kHeight = 1500;
constexpr int32_t kPhotoWidth = 4000, kPhotoHeight = 3000;

enum class Layout { Scattered, Banded, Ellipses, Polygons, Freehand, ColourRange, LargeScattered, NoisyColourRange };
constexpr int kLayoutCount = 8;

struct PixmanRegion {
    explicit PixmanRegion(std::span<const QnRect> rects)
    {
        std::vector<pixman_box32_t> boxes;
        for (const QnRect& r : rects)
            boxes.push_back(pixman_box32_t{r.left, r.top, r.right, r.bottom});
        if (!pixman_region32_init_rects(&region, boxes.data(), int(boxes.size())))
            std::abort();
    }
    PixmanRegion() { pixman_region32_init(&region); }
    ~PixmanRegion() { pixman_region32_fini(&region); }
    PixmanRegion(const PixmanRegion&) = delete;
    PixmanRegion& operator=(const PixmanRegion&) = delete;

    void Add(std::span<const QnRect> rects)
    {
        const PixmanRegion shape(rects);
        pixman_region32_union(&region, &region, &shape.region);
    }
    size_t Count() const { return size_t(pixman_region32_n_rects(&region)); }

    pixman_region32_t region;
};

// A region built both ways: ours, and pixman's from the same rectangles in
// the same steps.
struct Operand {
    QnRgn rgn;
    PixmanRegion pix;

    void Add(const QnRgn& shape)
    {
        rgn += shape;
        pix.Add(shape.rects());
    }
    void Set(const QnRgn& shape)
    {
        rgn = shape;
        const PixmanRegion fresh(shape.rects());
        pixman_region32_copy(&pix.region, &fresh.region);
    }
};

std::vector<QnRect> GridRects(Layout layout, unsigned seed, int offset, int grid)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> pick(0, kCell - 1);
    std::vector<QnRect> rects;
    for (int row = 0; row < grid; ++row) {
        for (int col = 0; col < grid; ++col) {
            const int x0 = offset + col * kCell, y0 = offset + row * kCell;
            int l = pick(gen), r = pick(gen), t = pick(gen), b = pick(gen);
            if (l > r)
                std::swap(l, r);
            if (t > b)
                std::swap(t, b);
            if (layout == Layout::Banded) {
                t = 0;
                b = kCell - 1;
            }
            rects.push_back(QnRect{x0 + l, y0 + t, x0 + r + 1, y0 + b + 1});
        }
    }
    return rects;
}

void AddEllipses(Operand& out, std::mt19937& gen)
{
    std::uniform_int_distribution<int> x(0, kWidth - 200), y(0, kHeight - 200), side(200, 900);
    for (int i = 0; i < 20; ++i) {
        const int l = x(gen), t = y(gen);
        out.Add(QnEllipseRgn(QnRect{l, t, std::min(kWidth, l + side(gen)), std::min(kHeight, t + side(gen))}));
    }
}

void AddPolygons(Operand& out, std::mt19937& gen)
{
    std::uniform_int_distribution<int> cx(300, kWidth - 300), cy(300, kHeight - 300), spread(-300, 300);
    for (int i = 0; i < 6; ++i) {
        const int x = cx(gen), y = cy(gen);
        std::vector<QnPoint> corners;
        for (int k = 0; k < 10; ++k)
            corners.push_back(QnPoint{x + spread(gen), y + spread(gen)});
        out.Add(QnPolygonRgn(corners, QnPolyFill::Winding));
    }
}

// A hand's path: the heading turns a little at every point.
QnRgn Freehand(std::mt19937& gen)
{
    std::normal_distribution<double> turn(0, 0.25);
    double x = kWidth / 2.0, y = kHeight / 2.0, heading = 0;
    std::vector<QnPoint> points;
    for (int i = 0; i < 3000; ++i) {
        heading += turn(gen);
        // Away from the edges the hand turns back towards the middle.
        if (x < 100 || x > kWidth - 100 || y < 100 || y > kHeight - 100)
            heading = std::atan2(kHeight / 2.0 - y, kWidth / 2.0 - x);
        x += 6 * std::cos(heading);
        y += 6 * std::sin(heading);
        points.push_back(QnPoint{int32_t(std::lround(x)), int32_t(std::lround(y))});
    }
    return QnPolygonRgn(points, QnPolyFill::Winding);
}

// Row runs of the pixels of a width x height picture whose value of a
// smooth random field, plus uniform noise of the given amplitude, lies
// within [low, high].
QnRgn ColourRange(std::mt19937& gen, double low, double high, int32_t width = kWidth, int32_t height = kHeight,
                  double noise = 0)
{
    std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi), grain(-noise, noise);
    const double p[4] = {phase(gen), phase(gen), phase(gen), phase(gen)};
    std::vector<QnRect> runs;
    for (int32_t y = 0; y < height; ++y) {
        int32_t start = -1;
        for (int32_t x = 0; x <= width; ++x) {
            bool inside = false;
            if (x < width) {
                double v = std::sin(x / 97.0 + p[0]) + std::sin(y / 71.0 + p[1]) + std::sin((x + y) / 53.0 + p[2]) +
                           0.3 * std::sin(x / 7.3 + p[3]) * std::sin(y / 5.1);
                if (noise > 0)
                    v += grain(gen);
                inside = v >= low && v <= high;
            }
            if (inside && start < 0)
                start = x;
            if (!inside && start >= 0) {
                runs.push_back(QnRect{start, y, x, y + 1});
                start = -1;
            }
        }
    }
    return QnRgn::FromDisjointRects(std::move(runs));
}

void Build(Layout layout, unsigned seed, Operand& out)
{
    std::mt19937 gen(seed);
    switch (layout) {
    case Layout::Scattered:
    case Layout::Banded:
        out.Set(QnRgn::FromDisjointRects(GridRects(layout, seed, seed == 1 ? 0 : kCell / 2, kGrid)));
        return;
    case Layout::LargeScattered:
        out.Set(QnRgn::FromDisjointRects(GridRects(Layout::Scattered, seed, seed == 1 ? 0 : kCell / 2, kLargeGrid)));
        return;
    case Layout::NoisyColourRange: {
        // Two ranges of the same photograph.
        std::mt19937 photo(1);
        return out.Set(seed == 1 ? ColourRange(photo, 0.2, 0.9, kPhotoWidth, kPhotoHeight, 0.5)
                                 : ColourRange(photo, 0.3, 1.1, kPhotoWidth, kPhotoHeight, 0.5));
    }
    case Layout::Ellipses:
        return AddEllipses(out, gen);
    case Layout::Polygons:
        return AddPolygons(out, gen);
    case Layout::Freehand:
        return out.Set(Freehand(gen));
    case Layout::ColourRange:
        return out.Set(seed == 1 ? ColourRange(gen, 0.2, 0.9) : ColourRange(gen, 0.5, 1.3));
    }
}

uint64_t Area(std::span<const QnRect> rects)
{
    uint64_t area = 0;
    for (const QnRect& r : rects)
        area += uint64_t(r.Width()) * uint64_t(r.Height());
    return area;
}

uint64_t Area(const pixman_region32_t* region)
{
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(region), &n);
    uint64_t area = 0;
    for (int i = 0; i < n; ++i)
        area += uint64_t(boxes[i].x2 - boxes[i].x1) * uint64_t(boxes[i].y2 - boxes[i].y1);
    return area;
}

struct Operands {
    explicit Operands(Layout layout)
    {
        Build(layout, 1, a);
        Build(layout, 2, b);
        // Both libraries must see the same pixels.
        if (Area(a.rgn.rects()) != Area(&a.pix.region) || Area(b.rgn.rects()) != Area(&b.pix.region))
            std::abort();
    }

    Operand a, b;
};

Operands& OperandsOf(Layout layout)
{
    static Operands* made[kLayoutCount] = {};
    Operands*& o = made[int(layout)];
    if (!o)
        o = new Operands(layout);
    return *o;
}

using QnOp = QnRgn (*)(const QnRgn&, const QnRgn&);
using PixmanOp = pixman_bool_t (*)(pixman_region32_t*, const pixman_region32_t*, const pixman_region32_t*);

QnRgn Union(const QnRgn& a, const QnRgn& b) { return a + b; }
QnRgn Intersect(const QnRgn& a, const QnRgn& b) { return a * b; }

// Ours: the operation stored into the same result each time.
TimedWork QnRgnOperation(const Operands& o, QnOp op, std::shared_ptr<QnRgn> result)
{
    return {[&o, op, result] {
        *result = op(o.a.rgn, o.b.rgn);
        return true;
    }};
}

// pixman's, into the same result region each time.
TimedWork PixmanOperation(const Operands& o, PixmanOp op, std::shared_ptr<PixmanRegion> result)
{
    return {[&o, op, result] { return op(&result->region, &o.a.pix.region, &o.b.pix.region) != 0; }};
}

struct Named {
    Layout layout;
    const char* name;
    bool goal;
};

constexpr Named kLayouts[] = {
    {Layout::Ellipses, "ellipses", true},      {Layout::Polygons, "polygons", true},
    {Layout::Freehand, "freehand", true},      {Layout::ColourRange, "colour range", true},
    {Layout::Scattered, "scattered", false}, {Layout::Banded, "banded", false},
    {Layout::LargeScattered, "scattered 10^6", true}, {Layout::NoisyColourRange, "noisy colour range", true},
};

// Rectangles kept for the operands and the results, ours against pixman's.
void ReportCounts()
{
    std::printf("rectangles kept         operand a (ours / pixman)   union              intersection\n");
    for (const Named& n : kLayouts) {
        Operands& o = OperandsOf(n.layout);
        const QnRgn sum = o.a.rgn + o.b.rgn, product = o.a.rgn * o.b.rgn;
        PixmanRegion pixSum, pixProduct;
        pixman_region32_union(&pixSum.region, &o.a.pix.region, &o.b.pix.region);
        pixman_region32_intersect(&pixProduct.region, &o.a.pix.region, &o.b.pix.region);
        std::printf("%-14s %11zu / %-11zu %8zu / %-8zu %8zu / %-8zu\n", n.name, o.a.rgn.count(), o.a.pix.Count(),
                    sum.count(), pixSum.Count(), product.count(), pixProduct.Count());
        const double worst = std::max({double(o.a.rgn.count()) / double(std::max<size_t>(o.a.pix.Count(), 1)),
                                       double(sum.count()) / double(std::max<size_t>(pixSum.Count(), 1)),
                                       double(product.count()) / double(std::max<size_t>(pixProduct.Count(), 1))});
        const std::string what = std::string("rectangles, ") + n.name + " and their union and intersection / pixman";
        if (n.goal)
            ReportRatio("rgn", what, worst, 1.2);
        else
            ReportRatioOnly("rgn", what, worst);
    }
}

} // namespace

int main()
{
    ReportCounts();
    std::printf("\nprocessor time of an operation, best of batches in turns:\n");
    std::printf("%-20s %12s %12s %8s %12s %12s %8s\n", "layout", "union us", "pixman us", "ratio", "inter us",
                "pixman us", "ratio");
    int status = 0;
    for (const Named& n : kLayouts) {
        Operands& o = OperandsOf(n.layout);
        auto sum = std::make_shared<QnRgn>(), product = std::make_shared<QnRgn>();
        auto pixSum = std::make_shared<PixmanRegion>(), pixProduct = std::make_shared<PixmanRegion>();
        const std::vector<Timing> t =
            BestInTurnsPerOperation(kRuns, {QnRgnOperation(o, Union, sum), PixmanOperation(o, pixman_region32_union, pixSum),
                                            QnRgnOperation(o, Intersect, product),
                                            PixmanOperation(o, pixman_region32_intersect, pixProduct)});
        // Both libraries must have made the same pixels.
        const bool same = Area(sum->rects()) == Area(&pixSum->region) && Area(product->rects()) == Area(&pixProduct->region);
        if (!same || !t[0].ok() || !t[1].ok() || !t[2].ok() || !t[3].ok()) {
            std::printf("%-20s failed, or the results differ from pixman's\n", n.name);
            status = 1;
            continue;
        }
        std::printf("%-20s %12.1f %12.1f %7.2fx %12.1f %12.1f %7.2fx\n", n.name, t[0].cpuMs * 1e3, t[1].cpuMs * 1e3,
                    t[0].cpuMs / t[1].cpuMs, t[2].cpuMs * 1e3, t[3].cpuMs * 1e3, t[2].cpuMs / t[3].cpuMs);
        const std::string unionWhat = std::string("union / pixman, ") + n.name,
                          intersectionWhat = std::string("intersection / pixman, ") + n.name;
        if (n.goal) {
            ReportRatio("rgn", unionWhat, t[0].cpuMs / t[1].cpuMs, 1.5);
            ReportRatio("rgn", intersectionWhat, t[2].cpuMs / t[3].cpuMs, 1.5);
        } else {
            ReportRatioOnly("rgn", unionWhat, t[0].cpuMs / t[1].cpuMs);
            ReportRatioOnly("rgn", intersectionWhat, t[2].cpuMs / t[3].cpuMs);
        }
    }
    return status;
}
