// What one shape of a metafile may ask of the painter. A record names any
// shape, pen and transform, and the painter's work grows with what lies
// beside the target as much as with what shows on it: its antialiased fill
// walks every device row an outline's edge crosses, and it outlines every
// dash of a dashed pen along the whole path. A few records of a small file
// could so hold a repaint for minutes. A shape far larger than its target
// is therefore cut to the target before it is drawn, its outline made only
// along the parts of its path that reach the target (each dash where it
// lies along the whole path), so that what shows is the same.
#pragma once

#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>

// The most a transform stretches a length along either axis of its input.
double MaxScale(const QTransform& t);

// How far a stroke of pen reaches from its path on the device.
double DeviceReach(const QPen& pen, const QTransform& toDevice);

// The pen a shape near the target is stroked with by the painter: one with
// a width, dashed, whose dashes along path (logical units) would outnumber
// twenty thousand, most of them then a fraction of a pixel, draws a line.
QPen PenNearTarget(const QPen& pen, const QPainterPath& path);

// What path (logical units) fills by rule under toDevice, on the device
// cut to box: the same over the box, however far the path reaches.
QPainterPath FillOverBox(const QPainterPath& path, const QTransform& toDevice, const QRectF& box, Qt::FillRule rule);

// The outline (device pixels, filled winding) that pen, one with a width,
// draws along path (logical units) under toDevice over box, a closed
// subpath joined where it starts as the painter joins it. A dashed pen
// whose dashes there would outnumber ten thousand, each then a small
// fraction of a pixel, draws a line. (A pen of no width the painter lays
// pixel by pixel along the device path, as fast beside the target as
// over it.)
QPainterPath StrokeOverBox(const QPainterPath& path, const QPen& pen, const QTransform& toDevice, const QRectF& box);
