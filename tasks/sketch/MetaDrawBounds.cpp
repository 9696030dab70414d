#include "tasks/sketch/MetaDrawBounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <utility>

#include <QPainterPathStroker>
#include <QPolygonF>

#include "tasks/sketch/MetaFlatten.h"

namespace {

// Dashes one stroke may lay: over its target when it is outlined here,
// along its path when the painter strokes it (far faster a dash).
constexpr double kMaxDashesOverTarget = 10000;
constexpr double kMaxDashesAlongPath = 20000;

bool Dashed(const QPen& pen) { return pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen; }

// True when pen (one with a width) would lay more than most dashes along
// a stretch length long (logical units).
bool TooManyDashes(const QPen& pen, double length, double most)
{
    if (!Dashed(pen))
        return false;
    const QList<qreal> pattern = pen.dashPattern();
    const double period = std::accumulate(pattern.begin(), pattern.end(), 0.0) * pen.widthF();
    return !(length <= most * period);
}

// The polygon cut to the side of one line of the box where inside(p)
// holds; at(a, b) is where the edge from a to b crosses the line.
QPolygonF CutAlong(const QPolygonF& in, const std::function<bool(QPointF)>& inside,
                   const std::function<QPointF(QPointF, QPointF)>& at)
{
    QPolygonF out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QPointF a = in[i], b = in[(i + 1) % in.size()];
        const bool aIn = inside(a), bIn = inside(b);
        if (aIn)
            out << a;
        if (aIn != bIn)
            out << at(a, b);
    }
    return out;
}

QPointF AtX(QPointF a, QPointF b, double x) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); }

QPointF AtY(QPointF a, QPointF b, double y) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); }

// The part t0..t1 (0 <= t0 <= t1 <= 1) of the segment from a to b inside
// box; false when none is.
bool SegmentInBox(QPointF a, QPointF b, const QRectF& box, double& t0, double& t1)
{
    t0 = 0, t1 = 1;
    const double d[2] = {b.x() - a.x(), b.y() - a.y()};
    const double from[2] = {a.x(), a.y()};
    const double low[2] = {box.left(), box.top()}, high[2] = {box.right(), box.bottom()};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (from[axis] < low[axis] || from[axis] > high[axis])
                return false;
            continue;
        }
        double enter = (low[axis] - from[axis]) / d[axis], leave = (high[axis] - from[axis]) / d[axis];
        if (enter > leave)
            std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1)
            return false;
    }
    return true;
}

// What the polygons (device pixels, each closed) fill by rule, cut to box:
// each is cut edge by edge along the box's sides, which keeps how often it
// winds around every point inside the box.
QPainterPath CutToBox(const QList<QPolygonF>& device, const QRectF& box, Qt::FillRule rule)
{
    const double left = box.left(), right = box.right(), top = box.top(), bottom = box.bottom();
    QPainterPath out;
    out.setFillRule(rule);
    for (QPolygonF polygon : device) {
        polygon = CutAlong(polygon, [&](QPointF p) { return p.x() >= left; }, [&](QPointF a, QPointF b) { return AtX(a, b, left); });
        polygon = CutAlong(polygon, [&](QPointF p) { return p.x() <= right; }, [&](QPointF a, QPointF b) { return AtX(a, b, right); });
        polygon = CutAlong(polygon, [&](QPointF p) { return p.y() >= top; }, [&](QPointF a, QPointF b) { return AtY(a, b, top); });
        polygon = CutAlong(polygon, [&](QPointF p) { return p.y() <= bottom; }, [&](QPointF a, QPointF b) { return AtY(a, b, bottom); });
        if (polygon.size() >= 3) {
            out.addPolygon(polygon);
            out.closeSubpath();
        }
    }
    return out;
}

// A stretch of a path and how far along its subpath (in the units its
// pen is dashed in) it begins; whether it begins where a closed subpath
// does, or ends where one does (as the painter takes it: one that ends
// where it starts), or is one whole.
struct Stretch {
    QPolygonF points;
    double start;
    int subpath;
    bool fromStart = false;
    bool toEnd = false;
    bool closed = false;
};

// The stretches of the flattened path inside box (device pixels), and
// their length in logical units (none where the path is not measured).
std::vector<Stretch> StretchesInBox(const std::vector<DeviceSubpath>& device, const QRectF& box, double& length)
{
    std::vector<Stretch> out;
    int subpath = 0;
    length = 0;
    for (const DeviceSubpath& flat : device) {
        const QPolygonF& polygon = flat.points;
        ++subpath;
        const bool closed = polygon.size() > 2 && polygon.first() == polygon.last();
        bool open = false;  // the last stretch goes on from the segment before
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
            const QPointF a = polygon[i], b = polygon[i + 1];
            const bool measured = !flat.along.empty();
            const double along = measured ? flat.along[size_t(i)] : 0;
            const double segment = measured ? flat.along[size_t(i) + 1] - along : 0;
            double t0, t1;
            if (SegmentInBox(a, b, box, t0, t1)) {
                // The ends themselves where they are inside, so that a
                // subpath that ends where it starts still does.
                const QPointF p0 = t0 > 0 ? a + t0 * (b - a) : a, p1 = t1 < 1 ? a + t1 * (b - a) : b;
                if (!open || t0 > 0)
                    out.push_back({QPolygonF{p0}, along + t0 * segment, subpath, closed && i == 0 && t0 <= 0});
                out.back().points << p1;
                length += (t1 - t0) * segment;
                open = t1 >= 1;
            } else {
                open = false;
            }
        }
        if (closed && open)
            out.back().toEnd = true;
    }
    return out;
}

// The painter joins a closed subpath where it starts as at any other
// corner: the stretch that ends there goes on into the one that begins
// there, or, where they are one, is closed. (Its dashes it does not join:
// they start afresh there.)
void JoinWhereClosed(std::vector<Stretch>& stretches)
{
    std::vector<Stretch> out;
    std::optional<size_t> first;  // in out, the stretch that begins this subpath
    for (Stretch& s : stretches) {
        if (s.fromStart) {
            first = out.size();
        } else if (first && out[*first].subpath != s.subpath) {
            first.reset();
        }
        if (s.toEnd && s.fromStart) {
            s.closed = true;
        } else if (s.toEnd && first) {
            QPolygonF through = std::move(s.points);
            through += out[*first].points.mid(1);
            out[*first] = {std::move(through), s.start, s.subpath};
            continue;
        }
        out.push_back(std::move(s));
    }
    stretches = std::move(out);
}

// The least and the most the transform stretches a length.
std::pair<double, double> LeastAndMostStretch(const QTransform& t)
{
    const double sum = t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22();
    const double det = t.m11() * t.m22() - t.m12() * t.m21();
    const double root = std::sqrt(std::max(sum * sum - 4 * det * det, 0.0));
    return {std::sqrt(std::max(sum - root, 0.0) / 2), std::sqrt((sum + root) / 2)};
}

// True when one straight piece of the stretches (device pixels) holds all
// of box within the band a solid pen half wide (logical units) strokes
// along it: however the pen ends and joins, its outline covers the box.
bool OneBandCovers(const std::vector<Stretch>& stretches, const QTransform& back, double half, const QRectF& box)
{
    const QPointF corners[] = {back.map(box.topLeft()), back.map(box.topRight()), back.map(box.bottomLeft()),
                               back.map(box.bottomRight())};
    for (const Stretch& s : stretches)
        for (qsizetype i = 0; i + 1 < s.points.size(); ++i) {
            const QPointF a = back.map(s.points[i]), d = back.map(s.points[i + 1]) - a;
            const double length = std::hypot(d.x(), d.y());
            if (!(length > 0))
                continue;
            const QPointF u = d / length;
            const bool covers = std::all_of(std::begin(corners), std::end(corners), [&](QPointF corner) {
                const QPointF x = corner - a;
                const double along = QPointF::dotProduct(x, u), across = std::abs(x.x() * u.y() - x.y() * u.x());
                return along >= 0 && along <= length && across <= half;
            });
            if (covers)
                return true;
        }
    return false;
}

}  // namespace

double MaxScale(const QTransform& t) { return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())); }

double DeviceReach(const QPen& pen, const QTransform& toDevice)
{
    if (pen.style() == Qt::NoPen)
        return 0;
    if (pen.isCosmetic() || pen.widthF() == 0)
        return std::max(pen.widthF(), 1.0);
    // The outline lies within half the width of the path but for a square
    // cap's corner, half the width times the root of two from it, and a
    // miter's point, at most the miter limit times the width; the longest a
    // transform makes a length is at most the root of two times the most it
    // stretches an axis.
    const bool miter = pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin;
    const double cap = pen.capStyle() == Qt::SquareCap ? std::sqrt(0.5) : 0.5;
    const double logical = pen.widthF() * std::max(miter ? pen.miterLimit() : 0.5, cap);
    return logical * std::sqrt(2.0) * MaxScale(toDevice);
}

QPen PenNearTarget(const QPen& pen, const QPainterPath& path)
{
    // Measuring the path walks all of it: only dashes of a pen with a
    // width are worth counting.
    if (!Dashed(pen) || pen.isCosmetic() || pen.widthF() <= 0)
        return pen;
    QPen bounded = pen;
    if (TooManyDashes(pen, path.length(), kMaxDashesAlongPath))
        bounded.setStyle(Qt::SolidLine);
    return bounded;
}

QPainterPath FillOverBox(const QPainterPath& path, const QTransform& toDevice, const QRectF& box, Qt::FillRule rule)
{
    QList<QPolygonF> polygons;
    for (DeviceSubpath& subpath : FlattenNear(path, toDevice, box, false))
        polygons.push_back(std::move(subpath.points));
    return CutToBox(polygons, box, rule);
}

QPainterPath StrokeOverBox(const QPainterPath& path, const QPen& pen, const QTransform& toDevice, const QRectF& box)
{
    // Only the stretches of the path within the pen's reach of the box
    // draw on it; each is outlined on its own, its dashes as they lie along
    // the whole path (the pen is dashed in its own width along the logical
    // path).
    const QTransform back = toDevice.inverted();
    const double reach = DeviceReach(pen, toDevice) + 2;
    const QRectF reached = box.adjusted(-reach, -reach, reach, reach);
    const auto [least, most] = LeastAndMostStretch(toDevice);
    const bool round = pen.joinStyle() == Qt::RoundJoin && pen.capStyle() == Qt::RoundCap;
    const OutlineOffset sides = {pen.widthF() / 2 * least, pen.widthF() / 2 * most, round ? 0 : reach, box};
    double length = 0;
    std::vector<Stretch> stretches =
        StretchesInBox(FlattenNear(path, toDevice, reached, Dashed(pen), sides), reached, length);
    QPainterPathStroker stroker(pen);
    if (TooManyDashes(pen, length, kMaxDashesOverTarget))
        stroker.setDashPattern(Qt::SolidLine);
    if (stroker.dashPattern().isEmpty()) {
        // A pen wider than the target may cover it from one piece of its
        // path: the rest, however long, adds nothing.
        if (OneBandCovers(stretches, back, pen.widthF() / 2, box)) {
            QPainterPath whole;
            whole.addRect(box);
            return whole;
        }
        JoinWhereClosed(stretches);
    }
    QPainterPath outline;
    for (const Stretch& s : stretches) {
        stroker.setDashOffset(pen.dashOffset() + s.start / pen.widthF());
        QPainterPath piece;
        piece.addPolygon(back.map(s.points));
        if (s.closed)
            piece.closeSubpath();
        outline.addPath(toDevice.map(stroker.createStroke(piece)));
    }
    return CutToBox(outline.toSubpathPolygons(), box, Qt::WindingFill);
}
