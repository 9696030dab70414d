// Metafiles played into small images and pictures drawn straight with a
// painter, for the playback tests to compare.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>

#include <QImage>
#include <QPainter>

#include "tasks/sketch/CVFiller_Meta.h"
#include "tasks/sketch/CVScale.h"
#include "tasks/sketch/CVSketchDC.h"

namespace sketchtest {

constexpr int kSize = 64;
// Colours are packed as C unpacks them, with red in the low byte and blue in the third, so kBlue
// 0xFF0000 becomes QColor(0, 0, 255).
constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00A000;

using Reference = std::function<void(QPainter&)>;

inline QImage Blank(int w = kSize, int h = kSize)
{
    QImage image(w, h, QImage::Format_RGB32);
    // The white background is what NotWhite measures against, so any pixel a test counts was
    // painted.
    image.fill(Qt::white);
    return image;
}

inline QImage Played(const CVFiller_Meta& filler, const QnRect& r = {0, 0, kSize, kSize}, int w = kSize, int h = kSize)
{
    QImage image = Blank(w, h);
    QPainter painter(&image);
    CVScale scale;
    scale.Init(100);
    CVSketchDC dc(painter, scale, false);
    // The const_cast is needed because the helper takes the filler by const reference but Fill is
    // called on a mutable one; the third argument is null.
    const_cast<CVFiller_Meta&>(filler).Fill(&dc, r, nullptr);
    return image;
}

inline QImage Drawn(const Reference& draw)
{
    QImage image = Blank();
    QPainter painter(&image);
    // The reference is antialiased, and Differing's tolerance absorbs the small edge differences
    // from playback.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(painter);
    return image;
}

// Pixels whose colour differs in some channel by more than a quarter.
inline int Differing(const QImage& a, const QImage& b)
{
    // Only a's size is walked, so b must be at least as wide and as tall as a.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // 64 out of 255 is the quarter-channel tolerance named above.
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
                std::abs(qBlue(p) - qBlue(q)) > 64)
                ++n;
        }
    return n;
}

inline int NotWhite(const QImage& image) { return Differing(image, Blank(image.width(), image.height())); }

// Example: 0x00A000 gives red 0, green 0xA0, blue 0, which is kGreen.
inline QColor C(uint32_t colorref) { return QColor(colorref & 0xFF, (colorref >> 8) & 0xFF, colorref >> 16); }

// GDI pens end and join round.
inline QPen Pen(uint32_t colorref, double width)
{
    QPen pen(C(colorref), width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

}  // namespace sketchtest
