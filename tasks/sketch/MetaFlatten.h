// A metafile shape's path flattened on the device for the part of it that
// shows: its curves follow the painter's within a tenth of a pixel where
// they come near the target, and stretches of them far from it are chords,
// however far or large the shape.
#pragma once

#include <vector>

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

// A subpath on the device and, when measured, how far along it (logical
// units, as its pen is dashed) each point lies: along the curves
// themselves, for chords fall short of a curve.
struct DeviceSubpath {
    QPolygonF points;
    std::vector<double> along;
};

// An outline to be drawn along a flattened path: how far (device pixels)
// its sides lie from the path at least and at most, how far the corners
// of its joins and ends reach (none when round), and the box it shows
// over.
struct OutlineOffset {
    double least = 0, most = 0, corner = 0;
    QRectF over;
};

// The subpaths of path (logical units) under toDevice (affine), each curve
// made chords: within near (device pixels) chords lie within a tenth of a
// pixel of the curve, and where outline shows, its sides and corners
// along the chords within about that of those along the curve; a
// stretch of a curve whose control points all lie beside near is one
// chord, which keeps every point of near on the same side of it and
// outside every stroke of it narrower than the margin near leaves. A curve
// makes no more than a few hundred chords.
std::vector<DeviceSubpath> FlattenNear(const QPainterPath& path, const QTransform& toDevice, const QRectF& near,
                                       bool measured, const OutlineOffset& outline = {});
