// Records that ask the painter for far more than a shape's target shows:
// wide dashed pens under a shearing transform, shapes thousands of times
// larger than the target, dashes finer than a pixel by the million. Each
// plays at once and draws over the target what the painter itself would.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>

#include <QPainterPath>
#include <QPainterPathStroker>

#include "tasks/sketch/CVFiller_Meta.h"
#include "tasks/sketch/MetaDrawBounds.h"
#include "tasks/sketch/tests/MetafileImages.h"
#include "tasks/sketch/tests/MetafileWriters.h"

namespace {

using namespace sketchtest;

// Unbounded, the wide arcs below took over a minute and the far shapes a
// quarter of one; bounded, they take a fraction of a second. The limit
// only tells a freeze from a play, on any machine and build.
constexpr double kGenerousSeconds = 10;

constexpr uint32_t kGeometric = 0x10000, kDash = 1, kEndSquare = 0x100, kCapFlat = 0x200, kJoinBevel = 0x1000,
                   kJoinMiter = 0x2000;

// An extended pen (object 1) of the style and width given, selected.
EmfWriter& SelectPen(EmfWriter& w, uint32_t style, uint32_t width)
{
    return w.rec(95, EmfParams().u(1).u(0).u(0).u(0).u(0).u(style).u(width).u(0).u(kRed).u(0).u(0).bytes)
        .rec(37, EmfParams().u(1).bytes);
}

EmfWriter& WorldTransform(EmfWriter& w, const QTransform& t)
{
    return w.rec(35, EmfParams().f32(float(t.m11())).f32(float(t.m12())).f32(float(t.m21())).f32(float(t.m22()))
                         .f32(float(t.dx())).f32(float(t.dy())).bytes);
}

// The seconds a metafile takes to play into the 64-pixel picture, and what
// it draws.
std::pair<double, QImage> Timed(const Bytes& metafile)
{
    CVFiller_Meta filler;
    EXPECT_TRUE(filler.SetEnhanced(metafile));
    const auto start = std::chrono::steady_clock::now();
    QImage image = Played(filler);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), std::move(image)};
}

TEST(MetafileBounds, WideDashedArcsUnderAShearPlayAtOnce)
{
    // 64 arcs in under 3 KB, drawn with a dashed pen 1 795 units wide under
    // a transform that shears and stretches them: the pen covers the whole
    // picture, as the painter draws it.
    EmfWriter w;
    SelectPen(w, kGeometric | kDash | kEndSquare | kJoinBevel, 1795);
    WorldTransform(w, QTransform(-3.6, 0.127, 0, 15.8, 32, 32));
    for (int i = 0; i < 64; ++i)
        w.rec(45, EmfParams().rect(-102, -102, 102, 102).point(102, 0).point(0, 102 - i).bytes);
    const Bytes bytes = w.bytes();
    ASSERT_LT(bytes.size(), 3000u);
    const auto [seconds, image] = Timed(bytes);
    EXPECT_LT(seconds, kGenerousSeconds);
    int red = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            red += image.pixel(x, y) == 0xFFFF0000u;
    EXPECT_EQ(red, kSize * kSize);
}

// A transform that shears and stretches, and the shapes a record draws in
// a box of side 2r around the origin under it.
const QTransform kShear(1, 0.5, -0.3, 1, 32, 32);

struct FarCase {
    const char* name;
    std::function<void(EmfWriter&, int32_t r)> records;
    std::function<void(QPainter&, double r)> reference;
};

// 300 points zigzagging across the box, as the records list them.
QPolygonF Zigzag(double r)
{
    QPolygonF points;
    for (int k = 0; k < 300; ++k)
        points << QPointF(k % 2 ? r : -r, -r + 2 * r * k / 300);
    return points;
}

Bytes ZigzagRecord(int32_t r)
{
    EmfParams p;
    p.rect(0, 0, 0, 0).u(300);
    for (const QPointF& q : Zigzag(r))
        p.point(int32_t(q.x()), int32_t(q.y()));
    return p.bytes;
}

std::vector<FarCase> FarCases()
{
    const auto noPen = [](EmfWriter& w) { w.rec(37, EmfParams().u(0x80000008).bytes); };
    const auto hatch = [](EmfWriter& w, uint32_t style) {
        w.rec(39, EmfParams().u(2).u(2).u(kBlue).u(style).bytes).rec(37, EmfParams().u(2).bytes);
    };
    return {
        {"zigzag polygon, hatched",
         [=](EmfWriter& w, int32_t r) { noPen(w), hatch(w, 5), w.rec(3, ZigzagRecord(r)); },
         [](QPainter& p, double r) {
             p.setPen(Qt::NoPen);
             p.setBrush(QBrush(C(kBlue), Qt::DiagCrossPattern));
             p.drawPolygon(Zigzag(r));
         }},
        {"zigzag polyline, wide pen",
         [](EmfWriter& w, int32_t r) { SelectPen(w, kGeometric, uint32_t(r / 40)), w.rec(4, ZigzagRecord(r)); },
         [](QPainter& p, double r) {
             p.setPen(Pen(kRed, double(int32_t(r) / 40)));
             p.drawPolyline(Zigzag(r));
         }},
        {"ellipse through the middle, dotted pen of no width",
         [](EmfWriter& w, int32_t r) {
             SelectPen(w, 2, 0), w.rec(37, EmfParams().u(0x80000005).bytes);  // the hollow brush
             w.rec(42, EmfParams().rect(-2 * r, -r / 3, 0, r / 3).bytes);
         },
         [](QPainter& p, double r) {
             QPen pen = Pen(kRed, 0);
             pen.setStyle(Qt::DotLine);
             p.setPen(pen);
             p.drawEllipse(QRectF(QPointF(-2 * r, -int32_t(r) / 3), QPointF(0, int32_t(r) / 3)));
         }},
        {"ellipse, dashed and filled",
         [=](EmfWriter& w, int32_t r) {
             SelectPen(w, kGeometric | kDash, uint32_t(r / 30)), hatch(w, 1);
             w.rec(42, EmfParams().rect(-r, -r / 3, r, r / 3).bytes);
         },
         [](QPainter& p, double r) {
             QPen pen = Pen(kRed, double(int32_t(r) / 30));
             pen.setStyle(Qt::DashLine);
             p.setPen(pen);
             p.setBrush(QBrush(C(kBlue), Qt::VerPattern));
             p.drawEllipse(QRectF(QPointF(-r, -int32_t(r) / 3), QPointF(r, int32_t(r) / 3)));
         }},
    };
}

TEST(MetafileBounds, ShapesFarLargerThanThePictureDrawWhatThePainterDrawsAtOnce)
{
    for (const FarCase& c : FarCases()) {
        SCOPED_TRACE(c.name);
        // A thousand times the picture's size, forty records of it.
        EmfWriter huge;
        WorldTransform(huge, kShear);
        for (int i = 0; i < 40; ++i)
            c.records(huge, 30000 + i);
        EXPECT_LT(Timed(huge.bytes()).first, kGenerousSeconds);
        // A few times the picture's size: the painter draws it quickly too.
        EmfWriter some;
        WorldTransform(some, kShear);
        c.records(some, 300);
        const QImage reference = Drawn([&](QPainter& p) {
            p.setTransform(kShear);
            c.reference(p, 300);
        });
        // Antialiased edges may round apart on a pixel in a hundred, or in
        // eight of a thin line's.
        const int drawn = NotWhite(reference);
        ASSERT_GT(drawn, 20);
        const QImage played = Timed(some.bytes()).second;
        EXPECT_LE(Differing(played, reference), std::min(kSize * kSize / 100, drawn / 8));
    }
}

// The same shapes reaching millions of pixels past the picture (as a
// metafile's large shapes do in a view zoomed far in): what of them lies
// over the picture is drawn, at once; a filled rectangle around it all
// covers every pixel.
TEST(MetafileBounds, ShapesReachingMillionsOfPixelsOutDrawWhatLiesOverThePicture)
{
    constexpr int32_t kFar = 2'000'000;
    for (const FarCase& c : FarCases()) {
        SCOPED_TRACE(c.name);
        EmfWriter w;
        WorldTransform(w, kShear);
        c.records(w, kFar);
        const auto [seconds, played] = Timed(w.bytes());
        EXPECT_LT(seconds, kGenerousSeconds);
        EXPECT_GT(NotWhite(played), 0);
    }
    EmfWriter w;
    WorldTransform(w, kShear);
    w.rec(37, EmfParams().u(0x80000008).bytes);  // no pen
    w.rec(39, EmfParams().u(2).u(0).u(kBlue).u(0).bytes).rec(37, EmfParams().u(2).bytes);
    w.rec(43, EmfParams().rect(-kFar, -kFar, kFar, kFar).bytes);
    const QImage played = Timed(w.bytes()).second;
    QImage blue = Blank();
    blue.fill(C(kBlue));
    EXPECT_EQ(Differing(played, blue), 0);
}

TEST(MetafileBounds, DashesFinerThanAPixelDrawALine)
{
    // A dashed pen two units wide under a transform that makes a unit across
    // a ten-thousandth of a pixel and one down a pixel: the dashes of the
    // polyline's near level lines are far finer than a pixel, and hundreds
    // of thousands of them would lie over the picture alone.
    const auto played = [](uint32_t style) {
        EmfWriter w;
        SelectPen(w, kGeometric | style, 2);
        WorldTransform(w, QTransform(1e-4, 0, 0, 1, 32, 32));
        EmfParams p;
        p.rect(0, 0, 0, 0).u(300);
        for (int k = 0; k < 300; ++k)
            p.point(k % 2 ? 2'000'000 : -2'000'000, -32 + 64 * k / 300);
        w.rec(4, p.bytes);
        return Timed(w.bytes());
    };
    const auto [seconds, dashed] = played(kDash);
    EXPECT_LT(seconds, kGenerousSeconds);
    const QImage line = played(0).second;
    ASSERT_GT(NotWhite(line), kSize * kSize / 2);
    EXPECT_EQ(Differing(dashed, line), 0);
}

using Cubic = std::array<QPointF, 4>;

// The part t0..t1 of a curve, split off it.
Cubic Part(const Cubic& c, double t0, double t1)
{
    const auto split = [](const Cubic& b, double t) {
        const auto at = [t](QPointF p, QPointF q) { return p + t * (q - p); };
        const QPointF ab = at(b[0], b[1]), bc = at(b[1], b[2]), cd = at(b[2], b[3]);
        const QPointF abc = at(ab, bc), bcd = at(bc, cd), m = at(abc, bcd);
        return std::pair{Cubic{b[0], ab, abc, m}, Cubic{m, bcd, cd, b[3]}};
    };
    const Cubic to1 = split(c, t0).second;
    return split(to1, (t1 - t0) / (1 - t0)).first;
}

// A curve in whole units that follows a quarter of a circle of radius r,
// where it passes through at kThrough of its way (no point the painter or a
// halving splits it at); and the circle's centre.
constexpr double kThrough = 0.3;

QPointF At(const Cubic& c, double t)
{
    const double u = 1 - t;
    return u * u * u * c[0] + 3 * u * u * t * c[1] + 3 * u * t * t * c[2] + t * t * t * c[3];
}

std::pair<Cubic, QPointF> QuarterThrough(double r, QPointF through)
{
    const double k = 4.0 / 3 * std::tan(M_PI / 8);
    const auto on = [&](double a) { return r * QPointF(std::cos(a), std::sin(a)); };
    const auto along = [&](double a) { return r * k * QPointF(-std::sin(a), std::cos(a)); };
    const double a0 = 0.2, a1 = a0 + M_PI / 2;
    const Cubic around = {on(a0), on(a0) + along(a0), on(a1) - along(a1), on(a1)};
    const QPointF shift = through - At(around, kThrough);
    const auto whole = [&](QPointF p) { return QPointF(std::round(p.x() + shift.x()), std::round(p.y() + shift.y())); };
    return {{whole(around[0]), whole(around[1]), whole(around[2]), whole(around[3])}, whole(QPointF())};
}

EmfParams& Points(EmfParams& p, std::initializer_list<QPointF> points)
{
    p.rect(0, 0, 0, 0).u(uint32_t(points.size()));
    for (const QPointF& q : points)
        p.point(int32_t(q.x()), int32_t(q.y()));
    return p;
}

// A curve of a circle far larger than the picture that passes over it
// is drawn where the painter draws the same curve, however large: the
// outline of a pen 8 wide, and the filling of the slice it closes through
// the centre. (Split off the curve, the part over the picture is one the
// painter draws right; the whole curve it flattens in a few hundred chords,
// pixels off it over the picture from a radius of a million.)
TEST(MetafileBounds, CurvesOfHugeRadiusDrawWhereThePainterDrawsThem)
{
    for (const QTransform& world : {QTransform(), kShear})
        for (const double r : {1e5, 1e6, 3e6, 1e7, 1e8})
            for (const bool fill : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "radius " << r << (fill ? ", filled" : ", outlined")
                                                  << (world.isIdentity() ? "" : ", sheared"));
                const auto [c, centre] = QuarterThrough(r, world.inverted().map(QPointF(32, 32)));
                EmfWriter w;
                WorldTransform(w, world);
                EmfParams points;
                if (fill) {
                    w.rec(37, EmfParams().u(0x80000008).bytes);  // no pen
                    w.rec(39, EmfParams().u(2).u(0).u(kBlue).u(0).bytes).rec(37, EmfParams().u(2).bytes);
                    w.rec(59).rec(27, EmfParams().point(int32_t(c[0].x()), int32_t(c[0].y())).bytes);
                    w.rec(5, Points(points, {c[1], c[2], c[3], centre}).bytes).rec(61).rec(60).rec(62);
                } else {
                    SelectPen(w, kGeometric, 8).rec(37, EmfParams().u(0x80000005).bytes);  // hollow brush
                    w.rec(2, Points(points, {c[0], c[1], c[2], c[3]}).bytes);
                }
                const QImage played = Timed(w.bytes()).second;
                // The part of the curve within a few hundred pixels of the
                // picture, and for the filling a band inside it.
                const double t = 300 / (r * M_PI / 2);
                const Cubic near = Part(c, kThrough - t, kThrough + t);
                const QImage reference = Drawn([&](QPainter& p) {
                    p.setTransform(world);
                    QPainterPath path(near[0]);
                    path.cubicTo(near[1], near[2], near[3]);
                    if (fill) {
                        const auto inward = [&](QPointF q) { return q + 600 * (centre - q) / QLineF(q, centre).length(); };
                        path.lineTo(inward(near[3]));
                        path.lineTo(inward(near[0]));
                        p.fillPath(path, C(kBlue));
                    } else {
                        p.strokePath(path, Pen(kRed, 8));
                    }
                });
                ASSERT_GT(NotWhite(reference), 200);
                EXPECT_LE(Differing(played, reference), 2);
            }
}

// A solid pen far wider than the picture along a thousand curves that pass
// it (a few kilobytes a fuzzer found holding a repaint for seconds):
// the picture is covered, and so is the box around it the outline is made
// for, by one band of the pen along one piece of a curve; the rest of the
// path, however long, adds nothing to that outline.
TEST(MetafileBounds, APenWiderThanThePictureCoversItFromOnePieceOfItsPath)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int32_t> spread(-100000, 100000);
    std::vector<QPointF> points;
    for (int i = 0; i < 1 + 3 * 1000; ++i)
        points.emplace_back(32 + spread(random), 32 + spread(random));
    EmfParams curves;
    curves.rect(0, 0, 0, 0).u(uint32_t(points.size()));
    QPainterPath path(points[0]);
    for (size_t i = 0; i < points.size(); ++i) {
        curves.point(int32_t(points[i].x()), int32_t(points[i].y()));
        if (i % 3 == 1)
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
    for (const uint32_t style : {0u, kEndSquare | kJoinBevel, kCapFlat | kJoinMiter}) {
        SCOPED_TRACE(style);
        EmfWriter w;
        SelectPen(w, kGeometric | style, 100000).rec(2, curves.bytes);
        QImage red = Blank();
        red.fill(C(kRed));
        EXPECT_EQ(Differing(Timed(w.bytes()).second, red), 0);
    }
    const QRectF box(-2, -2, 68, 68);
    const QPainterPath outline =
        StrokeOverBox(path, QPen(Qt::red, 100000, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin), QTransform(), box);
    EXPECT_EQ(outline.boundingRect(), box);
    EXPECT_LE(outline.elementCount(), 5);
}

// A closed outline far larger than the picture, whose first point lies in
// it: the corner where the outline starts and ends is joined as the pen
// joins every other corner, as the painter draws it, for each join, cap and
// shape that closes its outline (the record's shape, then its path drawn
// straight by the painter).
TEST(MetafileBounds, FarClosedShapesJoinWhereTheirOutlineStarts)
{
    constexpr int32_t kFar = 6000;
    const struct {
        const char* name;
        uint32_t type;
        Bytes params;
        QPainterPath path;
        QTransform world = {};
    } shapes[] = {
        // The outline starts at the top left corner.
        {"rectangle", 43, EmfParams().rect(16, 20, kFar, kFar).bytes, [] {
             QPainterPath p;
             p.addRect(QRectF(QPointF(16, 20), QPointF(kFar, kFar)));
             return p;
         }()},
        {"rectangle, sheared", 43, EmfParams().rect(0, 0, kFar, kFar).bytes, [] {
             QPainterPath p;
             p.addRect(QRectF(0, 0, kFar, kFar));
             return p;
         }(), QTransform(1, 0.2, -0.3, 0.9, 16.5, 18.25)},
        // A sharp corner (45 degrees) at the first point.
        {"polygon", 3, EmfParams().rect(0, 0, 0, 0).u(3).point(20, 24).point(kFar, 24).point(kFar, kFar).bytes, [] {
             QPainterPath p;
             p.addPolygon(QPolygonF{QPointF(20, 24), QPointF(kFar, 24), QPointF(kFar, kFar)});
             p.closeSubpath();
             return p;
         }()},
        // A polyline that ends where it begins is closed as the painter sees it.
        {"polyline back to its start", 4,
         EmfParams().rect(0, 0, 0, 0).u(4).point(24, 16).point(24, kFar).point(-kFar, 40).point(24, 16).bytes, [] {
             QPainterPath p;
             p.addPolygon(QPolygonF{QPointF(24, 16), QPointF(24, kFar), QPointF(-kFar, 40), QPointF(24, 16)});
             return p;
         }()},
        // Curves start where a straight side meets a corner's arc, or on the
        // rightmost point (arcs wide enough to be flattened alike).
        {"rounded rectangle", 44, EmfParams().rect(-kFar, 42 - 2000, 44, kFar).i(4000).i(4000).bytes, [] {
             QPainterPath p;
             p.addRoundedRect(QRectF(QPointF(-kFar, 42 - 2000), QPointF(44, kFar)), 2000, 2000);
             return p;
         }()},
        {"ellipse", 42, EmfParams().rect(48 - 2 * kFar, 32 - kFar, 48, 32 + kFar).bytes, [] {
             QPainterPath p;
             p.addEllipse(QRectF(QPointF(48 - 2 * kFar, 32 - kFar), QPointF(48, 32 + kFar)));
             return p;
         }()},
    };
    const struct {
        const char* name;
        uint32_t style;
        Qt::PenCapStyle cap;
        Qt::PenJoinStyle join;
        Qt::PenStyle dashes = Qt::SolidLine;
    } pens[] = {
        {"mitred, flat", kCapFlat | kJoinMiter, Qt::FlatCap, Qt::MiterJoin},
        {"bevelled, square", kEndSquare | kJoinBevel, Qt::SquareCap, Qt::BevelJoin},
        {"round", 0, Qt::RoundCap, Qt::RoundJoin},
        {"mitred, flat, dashed", kCapFlat | kJoinMiter | kDash, Qt::FlatCap, Qt::MiterJoin, Qt::DashLine},
    };
    for (const auto& shape : shapes)
        for (const auto& pen : pens) {
            SCOPED_TRACE(std::string(shape.name) + ", " + pen.name);
            EmfWriter w;
            WorldTransform(w, shape.world);
            SelectPen(w, kGeometric | pen.style, 8).rec(37, EmfParams().u(0x80000005).bytes);  // hollow brush
            w.rec(shape.type, shape.params);
            const QImage far = Timed(w.bytes()).second;
            // Outlined whole: the painter's own dashing of a path this long
            // drifts from where its dashes lie.
            const QImage near = Drawn([&](QPainter& p) {
                p.setTransform(shape.world);
                const QPainterPathStroker stroker(QPen(C(kRed), 8, pen.dashes, pen.cap, pen.join));
                p.fillPath(stroker.createStroke(shape.path), C(kRed));
            });
            ASSERT_GT(NotWhite(near), 100);
            EXPECT_LE(Differing(far, near), 2);
        }
}

// The outline pen draws along path, its dashes where they lie along the
// curves themselves: the painter's dasher walks a curve along chords a
// fraction of a unit from it, and falls behind by a pixel over a curve
// thousands of pixels long, but not when the path is made ten times larger
// first (a hundred times draws every case below the same).
QPainterPath ExactStroke(const QPainterPath& path, QPen pen)
{
    const QTransform larger = QTransform::fromScale(10, 10);
    pen.setWidthF(pen.widthF() * 10);
    return larger.inverted().map(QPainterPathStroker(pen).createStroke(larger.map(path)));
}

// Far shapes drawn with dashed pens lay their dashes, and join and end
// them, where the painter lays them along the whole outline: the dashes
// of each stretch over the picture go on in step from the outline's start,
// along straight sides and curves alike, joined at corners inside a dash.
// Each shape has a corner or its start on the picture and reaches hundreds
// of times past it, under a frame of one unit a pixel, one of ten units,
// and a shear. (One test a frame and shape: the painter's dashes along the
// whole outline, for every pen, take seconds under the sanitizers.)
constexpr double kFarDashed = 9000;  // pixels

const struct DashedFrame {
    const char* name;
    int32_t unitsAPixel;
    QTransform world;
} kDashedFrames[] = {
    {"AUnitAPixel", 1, {}},
    {"TenUnitsAPixel", 10, {}},
    {"Sheared", 1, QTransform(1, 0.2, -0.3, 0.9, 8, 4)},
};

// Shapes in pixels, at the picture's corner; the records list them in the
// frame's units.
const struct DashedShape {
    const char* name;
    uint32_t type;
    QPolygonF points;  // the polygon's, or the rectangle's corners
} kDashedShapes[] = {
    {"RectangleFromItsCorner", 43, {QPointF(16, 20), QPointF(kFarDashed, kFarDashed)}},
    {"RectangleALaterCorner", 43, {QPointF(-kFarDashed, -kFarDashed), QPointF(40, 44)}},
    {"PolygonAnAcuteFirstCorner", 3,
     {QPointF(20, 30), QPointF(kFarDashed, 30 + kFarDashed / 6), QPointF(kFarDashed, 30 + kFarDashed / 2)}},
    {"PolygonAnAcuteLaterCorner", 3,
     {QPointF(-kFarDashed, 30), QPointF(40, 30), QPointF(-kFarDashed, 30 + kFarDashed / 3)}},
    {"EllipseFromItsStart", 42, {QPointF(48 - 2 * kFarDashed, 32 - kFarDashed), QPointF(48, 32 + kFarDashed)}},
    {"EllipseItsTop", 42, {QPointF(32 - kFarDashed, 20), QPointF(32 + kFarDashed, 20 + 2 * kFarDashed)}},
};

class FarDashedShapes : public ::testing::TestWithParam<std::tuple<DashedFrame, DashedShape>> {};

TEST_P(FarDashedShapes, LayTheirDashesAsThePainter)
{
    const auto& [frame, shape] = GetParam();
    const QPolygonF units = QTransform::fromScale(frame.unitsAPixel, frame.unitsAPixel).map(shape.points);
    EmfParams params;
    if (shape.type == 3) {
        params.rect(0, 0, 0, 0).u(uint32_t(units.size()));
        for (const QPointF& p : units)
            params.point(int32_t(p.x()), int32_t(p.y()));
    } else {
        params.rect(int32_t(units[0].x()), int32_t(units[0].y()), int32_t(units[1].x()), int32_t(units[1].y()));
    }
    QPainterPath path;
    if (shape.type == 3)
        path.addPolygon(units), path.closeSubpath();
    else if (shape.type == 43)
        path.addRect(QRectF(units[0], units[1]));
    else
        path.addEllipse(QRectF(units[0], units[1]));
    const QTransform toPicture = frame.world * QTransform::fromScale(1.0 / frame.unitsAPixel, 1.0 / frame.unitsAPixel);
    const struct {
        uint32_t style;
        Qt::PenStyle dashes;
    } styles[] = {{1, Qt::DashLine}, {2, Qt::DotLine}, {3, Qt::DashDotLine}};
    const struct {
        uint32_t style;
        Qt::PenCapStyle cap;
    } caps[] = {{kCapFlat, Qt::FlatCap}, {kEndSquare, Qt::SquareCap}, {0, Qt::RoundCap}};
    const struct {
        uint32_t style;
        Qt::PenJoinStyle join;
    } joins[] = {{kJoinMiter, Qt::MiterJoin}, {kJoinBevel, Qt::BevelJoin}, {0, Qt::RoundJoin}};
    for (const auto& style : styles)
        for (const int width : {1, 4, 8})
            for (const auto& cap : caps)
                for (const auto& join : joins) {
                    SCOPED_TRACE(::testing::Message() << "style " << style.style << ", width " << width << ", cap "
                                                      << cap.cap << ", join " << join.join);
                    const int32_t penWidth = width * frame.unitsAPixel;
                    EmfWriter w(0, 0, 64 * frame.unitsAPixel, 64 * frame.unitsAPixel);
                    WorldTransform(w, frame.world);
                    SelectPen(w, kGeometric | style.style | cap.style | join.style, uint32_t(penWidth))
                        .rec(37, EmfParams().u(0x80000005).bytes);  // hollow brush
                    w.rec(shape.type, params.bytes);
                    const QImage far = Timed(w.bytes()).second;
                    const QImage near = Drawn([&](QPainter& p) {
                        p.setTransform(toPicture);
                        p.fillPath(ExactStroke(path, QPen(C(kRed), penWidth, style.dashes, cap.cap, join.join)), C(kRed));
                    });
                    ASSERT_GT(NotWhite(near), 20);
                    EXPECT_LE(Differing(far, near), 2);
                }
}

INSTANTIATE_TEST_SUITE_P(MetafileBounds, FarDashedShapes,
                         ::testing::Combine(::testing::ValuesIn(kDashedFrames), ::testing::ValuesIn(kDashedShapes)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).name) + std::get<0>(info.param).name;
                         });

}  // namespace
