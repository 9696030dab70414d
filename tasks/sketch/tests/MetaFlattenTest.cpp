// A far shape's path flattened for the part of it that shows: the work
// grows with what comes near the target, not with how far or large the
// shape is, and lengths along it stay those of its curves.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <QPainterPath>

#include "tasks/sketch/MetaFlatten.h"

namespace {

const QRectF kTarget(0, 0, 64, 64);

// count curves with control points at random within size of centre.
QPainterPath RandomCurves(int count, QPointF centre, double size)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-size, size);
    const auto point = [&] { return centre + QPointF(spread(random), spread(random)); };
    QPainterPath path(point());
    for (int i = 0; i < count; ++i)
        path.cubicTo(point(), point(), point());
    return path;
}

// A circle of radius r in four curves, the first of them through the
// middle of the target.
QPainterPath CircleThroughTarget(double r)
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), r, r);
    const QPointF c[4] = {path.elementAt(0), path.elementAt(1), path.elementAt(2), path.elementAt(3)};
    const double t = 0.37, u = 1 - t;
    const QPointF at = u * u * u * c[0] + 3 * u * u * t * c[1] + 3 * u * t * t * c[2] + t * t * t * c[3];
    return QTransform::fromTranslate(32 - at.x(), 32 - at.y()).map(path);
}

// The length of the curves of path, each measured along a thousand chords.
double ChordLength(const QPainterPath& path)
{
    double length = 0;
    for (int i = 1; i + 2 < path.elementCount(); i += 3) {
        const QPointF c[4] = {path.elementAt(i - 1), path.elementAt(i), path.elementAt(i + 1), path.elementAt(i + 2)};
        QPointF from = c[0];
        for (int k = 1; k <= 1000; ++k) {
            const double t = k / 1000.0, u = 1 - t;
            const QPointF to = u * u * u * c[0] + 3 * u * u * t * c[1] + 3 * u * t * t * c[2] + t * t * t * c[3];
            length += QLineF(from, to).length();
            from = to;
        }
    }
    return length;
}

size_t Points(const std::vector<DeviceSubpath>& subpaths)
{
    size_t n = 0;
    for (const DeviceSubpath& s : subpaths)
        n += size_t(s.points.size());
    return n;
}

TEST(MetafileFlatten, CurvesBesideTheTargetAreAChordEach)
{
    // Curves hundreds of thousands of pixels long, all of them off the
    // target, under a shear and as they are.
    const QPainterPath far = RandomCurves(3000, QPointF(3e5, 3e5), 1e5);
    for (const QTransform& toDevice : {QTransform(), QTransform(1, 0.5, -0.3, 1, 32, 32)}) {
        const std::vector<DeviceSubpath> flat = FlattenNear(far, toDevice, kTarget, true);
        ASSERT_EQ(flat.size(), 1u);
        EXPECT_EQ(flat[0].points.size(), 3001);
        // Measured along the curves all the same: no shorter than a thousand
        // chords of each, nor longer by more than the millionth those fall
        // short by.
        const double chords = ChordLength(far);
        EXPECT_GE(flat[0].along.back(), chords);
        EXPECT_LE(flat[0].along.back(), chords * (1 + 1e-6));
    }
}

TEST(MetafileFlatten, ACurvePassingTheTargetIsCutFinelyOnlyWhereItPasses)
{
    // The same circle near the target and through it at radii up to a
    // hundred million pixels: the far one takes no more chords than the
    // near one.
    const size_t nearby = Points(FlattenNear(CircleThroughTarget(30), QTransform(), kTarget, true));
    for (const double r : {1e4, 1e6, 1e8}) {
        SCOPED_TRACE(r);
        const std::vector<DeviceSubpath> flat = FlattenNear(CircleThroughTarget(r), QTransform(), kTarget, true);
        ASSERT_EQ(flat.size(), 1u);
        EXPECT_LE(Points(flat), nearby);
        // Over the target the chords lie within a tenth of a pixel of the
        // circle (for a chord of a circle, its length squared over eight
        // times the radius), which the four curves follow within a few
        // ten-thousandths of the radius, exactly at their ends.
        const QPolygonF& points = flat[0].points;
        int over = 0;
        for (qsizetype i = 0; i + 1 < points.size(); ++i) {
            const QLineF chord(points[i], points[i + 1]);
            if (!kTarget.intersects(QRectF(points[i], points[i + 1]).normalized()))
                continue;
            ++over;
            EXPECT_LE(chord.length() * chord.length() / (8 * r), 0.1);
        }
        EXPECT_GE(over, 1);
    }
}

}  // namespace
