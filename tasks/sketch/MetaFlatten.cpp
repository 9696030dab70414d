#include "tasks/sketch/MetaFlatten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "tasks/sketch/MetaDrawBounds.h"

namespace {

using Cubic = std::array<QPointF, 4>;

// Chords lie this close to a curve near the target (device pixels).
constexpr double kChordDistance = 0.1;
// A curve is cut into no more pieces than the painter's own flattening
// makes of one; where a piece lies along it is counted in 2^-60 of it
// (pieces of a curve a billion billion pixels long then under a pixel).
constexpr size_t kMostPieces = 256;
constexpr uint64_t kWhole = uint64_t(1) << 60;
// A curve is measured within this much of a pixel, or of its length times
// this fraction (beyond what a number's rounding leaves), halved no more
// often than this.
constexpr double kLengthTolerance = 1e-3;
constexpr double kLengthFraction = 1e-12;
constexpr int kDeepestMeasure = 24;

// The curve cut in two at t, by de Casteljau.
std::pair<Cubic, Cubic> Split(const Cubic& c, double t)
{
    const auto at = [t](QPointF a, QPointF b) { return a + t * (b - a); };
    const QPointF ab = at(c[0], c[1]), bc = at(c[1], c[2]), cd = at(c[2], c[3]);
    const QPointF abc = at(ab, bc), bcd = at(bc, cd), middle = at(abc, bcd);
    return {Cubic{c[0], ab, abc, middle}, Cubic{middle, bcd, cd, c[3]}};
}

// The box around the control points, within which the curve and its chord
// lie.
QRectF Hull(const Cubic& c)
{
    double left = c[0].x(), right = left, top = c[0].y(), bottom = top;
    for (const QPointF& p : c) {
        left = std::min(left, p.x()), right = std::max(right, p.x());
        top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

bool Beside(const Cubic& c, const QRectF& box)
{
    const QRectF hull = Hull(c);
    return hull.right() < box.left() || hull.left() > box.right() || hull.bottom() < box.top() ||
           hull.top() > box.bottom();
}

// True when some point of the curve's hull lies between least and most
// from some point of box: an outline offset that far from the curve may
// pass over the box.
bool OffsetMayShow(const Cubic& c, double least, double most, const QRectF& box)
{
    const QRectF hull = Hull(c);
    const double gapX = std::max({box.left() - hull.right(), hull.left() - box.right(), 0.0});
    const double gapY = std::max({box.top() - hull.bottom(), hull.top() - box.bottom(), 0.0});
    const double spanX = std::max(hull.right() - box.left(), box.right() - hull.left());
    const double spanY = std::max(hull.bottom() - box.top(), box.bottom() - hull.top());
    return std::hypot(gapX, gapY) <= most && std::hypot(spanX, spanY) >= least;
}

// The most the curve turns by (radians): its directions lie among those of
// its control polygon's sides.
double Turn(const Cubic& c)
{
    const QPointF sides[3] = {c[1] - c[0], c[2] - c[1], c[3] - c[2]};
    double most = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (!sides[i].isNull() && !sides[j].isNull()) {
                const double cross = sides[i].x() * sides[j].y() - sides[i].y() * sides[j].x();
                most = std::max(most, std::atan2(std::abs(cross), QPointF::dotProduct(sides[i], sides[j])));
            }
    return most;
}

// How flat a piece near the target is to be: within kChordDistance of its
// chord; where the sides of the outline offset from it may show, turned by
// no more than sides (radians); and where its curve has a corner of the
// outline and that may show, by no more than corners there.
struct Flatness {
    OutlineOffset outline;
    double sides, corners;
};

// True when the piece lies close enough to its chord. The curve lies off
// the point as far along its chord by 3t(1 - t) times a mean of how far
// its inner control points lie off the chord's thirds, at most three
// quarters of the farther.
bool Flat(const Cubic& c, const Flatness& flatness)
{
    const QPointF off1 = c[1] - (2 * c[0] + c[3]) / 3, off2 = c[2] - (c[0] + 2 * c[3]) / 3;
    const double farther = std::max(QPointF::dotProduct(off1, off1), QPointF::dotProduct(off2, off2));
    if (!(9 * farther <= 16 * kChordDistance * kChordDistance))
        return false;
    const OutlineOffset& outline = flatness.outline;
    return !(Turn(c) > flatness.sides && OffsetMayShow(c, outline.least, outline.most, outline.over));
}

// True when a corner of the outline where the piece starts or ends may
// show and lies off where it lies along the curve.
bool CornerOff(const Cubic& c, const Flatness& flatness)
{
    return Turn(c) > flatness.corners && OffsetMayShow(c, 0, flatness.outline.corner, flatness.outline.over);
}

// The curve's length by five-point Gauss over its speed.
double GaussLength(const Cubic& c)
{
    static constexpr double kNode[] = {0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640,
                                       -0.9061798459386640};
    static constexpr double kWeight[] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                         0.2369268850561891, 0.2369268850561891};
    double length = 0;
    for (int g = 0; g < 5; ++g) {
        const double t = (1 + kNode[g]) / 2, u = 1 - t;
        const QPointF d = 3 * (u * u * (c[1] - c[0]) + 2 * u * t * (c[2] - c[1]) + t * t * (c[3] - c[2]));
        length += kWeight[g] * std::hypot(d.x(), d.y());
    }
    return length / 2;
}

// The length of c, whole its length by Gauss: halves are measured until
// they add up to their whole within tolerance.
double Length(const Cubic& c, double whole, double tolerance, int depth)
{
    const auto [left, right] = Split(c, 0.5);
    const double a = GaussLength(left), b = GaussLength(right);
    if (depth == 0 || !std::isfinite(a + b) || std::abs(a + b - whole) <= std::max(tolerance, kLengthFraction * whole))
        return a + b;
    return Length(left, a, tolerance / 2, depth - 1) + Length(right, b, tolerance / 2, depth - 1);
}

// The directions a curve leaves its start in and comes to its end in
// (none for a point).
QPointF StartDirection(const Cubic& c)
{
    for (size_t k = 1; k < 4; ++k)
        if (c[k] != c[0])
            return c[k] - c[0];
    return {};
}

QPointF EndDirection(const Cubic& c)
{
    for (size_t k = 3; k-- > 0;)
        if (c[k] != c[3])
            return c[3] - c[k];
    return {};
}

// The curve (logical, device its control points on the device) added to
// out in chords, each ending where a piece of it does. Pieces near and not
// yet flat are halved, all of them a round, while their number allows; a
// piece where the outline has a corner (as corners say of the curve's
// start and end) has a piece cut off there that turns little enough, for
// the corner's edges lie along the chord's direction.
void AddCurve(DeviceSubpath& out, const Cubic& logical, const Cubic& device, const QRectF& near,
              const Flatness& flatness, const bool (&corners)[2], double tolerance, bool measured)
{
    struct Piece {
        Cubic logical, device;
        uint64_t at, span;  // where along the curve, in 1/kWhole of it
        bool flat = false;  // short and smooth: measured at once
    };
    struct Cut {
        Piece piece;
        double t;             // where it is cut (0 for none)
        uint64_t firstSpan;  // of the first of its two pieces
    };
    std::vector<Piece> open{{logical, device, 0, kWhole}}, done;
    std::vector<Cut> cuts;
    while (!open.empty()) {
        cuts.clear();
        for (const Piece& p : open) {
            if (p.span < 2 || Beside(p.device, near)) {
                done.push_back(p);
            } else if (!Flat(p.device, flatness)) {
                cuts.push_back({p, 0.5, p.span / 2});
            } else if (const bool first = p.at == 0 && corners[0], last = p.at + p.span == kWhole && corners[1];
                       (first || last) && CornerOff(p.device, flatness)) {
                // Turning about evenly, the piece turns by little enough
                // over this part of it.
                const double part = std::max(flatness.corners / Turn(p.device) / 2, 1.0 / double(p.span));
                const uint64_t span = std::max(uint64_t(double(p.span) * part), uint64_t(1));
                const double t = double(span) / double(p.span);
                cuts.push_back(first ? Cut{p, t, span} : Cut{p, 1 - t, p.span - span});
            } else {
                done.push_back(p);
                done.back().flat = true;
            }
        }
        open.clear();
        if (done.size() + 2 * cuts.size() > kMostPieces) {
            for (const Cut& cut : cuts)
                done.push_back(cut.piece);
            break;
        }
        for (const Cut& cut : cuts) {
            const Piece& p = cut.piece;
            const auto [logical0, logical1] = Split(p.logical, cut.t);
            const auto [device0, device1] = Split(p.device, cut.t);
            open.push_back({logical0, device0, p.at, cut.firstSpan});
            open.push_back({logical1, device1, p.at + cut.firstSpan, p.span - cut.firstSpan});
        }
    }
    std::sort(done.begin(), done.end(), [](const Piece& a, const Piece& b) { return a.at < b.at; });
    for (const Piece& p : done) {
        out.points << p.device[3];
        if (measured) {
            const double gauss = GaussLength(p.logical);
            out.along.push_back(out.along.back() + (p.flat ? gauss : Length(p.logical, gauss, tolerance, kDeepestMeasure)));
        }
    }
}

}  // namespace

std::vector<DeviceSubpath> FlattenNear(const QPainterPath& path, const QTransform& toDevice, const QRectF& near,
                                       bool measured, const OutlineOffset& outline)
{
    // The side of an outline offset from a chord lies off the one offset
    // from its curve by about the offset times the square of the angle the
    // curve turns by over the chord, over eight; a corner where the chord
    // ends (a mitre's point, a square end) by about how far it reaches times
    // half that angle.
    constexpr double kAny = std::numeric_limits<double>::infinity();
    const Flatness flatness = {outline, outline.most > 0 ? std::sqrt(8 * kChordDistance / outline.most) : kAny,
                               outline.corner > 0 ? 2 * kChordDistance / outline.corner : kAny};
    // A logical length stretches on the device by at most the root of two
    // times the most the transform stretches an axis.
    const double tolerance = kLengthTolerance / (std::sqrt(2.0) * MaxScale(toDevice));
    // Where one piece of the path meets the next at an angle, or ends, the
    // outline has a corner (a mitre, a bevel, an end).
    const auto corner = [&](QPointF in, QPointF out) {
        if (in.isNull() || out.isNull())
            return true;
        const double cross = in.x() * out.y() - in.y() * out.x();
        return std::atan2(std::abs(cross), QPointF::dotProduct(in, out)) > flatness.corners;
    };
    // The direction (device) the element at i leaves from in.
    const auto leaving = [&](int i, QPointF from) -> QPointF {
        if (i >= path.elementCount())
            return {};
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isLineTo())
            return toDevice.map(QPointF(e)) - from;
        if (e.isCurveTo() && i + 2 < path.elementCount())
            return StartDirection({from, toDevice.map(QPointF(e)), toDevice.map(QPointF(path.elementAt(i + 1))),
                                   toDevice.map(QPointF(path.elementAt(i + 2)))});
        return {};
    };
    std::vector<DeviceSubpath> out;
    QPointF at;        // logical
    QPointF arriving;  // the direction (device) the path comes to at in, none where a subpath starts
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            at = e, arriving = {};
        if (e.isMoveTo() || out.empty()) {
            out.push_back({QPolygonF{toDevice.map(at)}, {}});
            if (measured)
                out.back().along.push_back(0);
        }
        if (e.isLineTo()) {
            out.back().points << toDevice.map(QPointF(e));
            if (measured)
                out.back().along.push_back(out.back().along.back() + QLineF(at, e).length());
            arriving = toDevice.map(QPointF(e)) - toDevice.map(at);
            at = e;
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const Cubic logical = {at, e, path.elementAt(i + 1), path.elementAt(i + 2)};
            Cubic device;
            for (size_t k = 0; k < 4; ++k)
                device[k] = toDevice.map(logical[k]);
            const bool corners[2] = {corner(arriving, StartDirection(device)),
                                     corner(EndDirection(device), leaving(i + 3, device[3]))};
            AddCurve(out.back(), logical, device, near, flatness, corners, tolerance, measured);
            arriving = EndDirection(device);
            at = logical[3];
            i += 2;
        }
    }
    return out;
}
