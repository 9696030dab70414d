// Pictures a test paints into the scripted host, and the comparisons the
// filter modules' tests make of what a run gives back: a picture against
// another, or against the mirror image of another.
#pragma once

#include "filters/frame/tests/PhotoPicture.h"
#include "filters/frame/tests/ScriptedHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

// Sample k of pixel x, y of the picture a test hands the host.
using Painting = std::function<uint8_t(int32_t x, int32_t y, int32_t k)>;

// The host's options for a picture of width x height, planes a pixel.
inline ScriptedHost::Options PictureOf(int32_t width, int32_t height, int16_t planes)
{
    ScriptedHost::Options options;
    options.width = width;
    options.height = height;
    options.planes = planes;
    return options;
}

// The host's input (and its output, as a host starts it) painted whole.
inline void Paint(ScriptedHost& host, const Painting& paint)
{
    for (int32_t y = 0; y < host.Height(); ++y)
        for (int32_t x = 0; x < host.Width(); ++x)
            for (int32_t k = 0; k < host.Planes(); ++k)
                host.input[size_t((y * host.Width() + x) * host.Planes() + k)] = paint(x, y, k);
    host.output = host.input;
}

// What a run with the filter's dialog shown gives: the last preview the
// dialog showed (the whole area 1:1 where it fits one crop) and the result.
struct PreviewAndResult {
    std::vector<uint8_t> preview, result;
};

// Runs the host, whose dialog hook shows the preview, and keeps both.
inline PreviewAndResult RunShowingPreview(ScriptedHost& host)
{
    PreviewAndResult out;
    EXPECT_EQ(host.Run(false), 0);
    if (!host.shown.empty())
        out.preview = host.shown.back().pixels;
    out.result = host.output;
    return out;
}

// How many pixels of w x h of one picture differ from those of another,
// and the first of them.
struct PixelMismatch {
    int32_t count = 0, firstX = -1, firstY = -1;
};

inline std::ostream& operator<<(std::ostream& out, const PixelMismatch& m)
{
    return out << m.count << " pixels differ, the first at " << m.firstX << "," << m.firstY;
}

// Compares b with a, pixel x, y of b with pixel at(x, y) of a.
template <typename Place>
PixelMismatch Mismatch(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int32_t w, int32_t h,
                       int32_t planes, Place at)
{
    PixelMismatch m;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const auto [ax, ay] = at(x, y);
            for (int32_t k = 0; k < planes; ++k)
                if (b[size_t((y * w + x) * planes + k)] != a[size_t((ay * w + ax) * planes + k)]) {
                    if (m.count++ == 0)
                        m.firstX = x, m.firstY = y;
                    break;
                }
        }
    return m;
}

// Expects the preview of a w x h picture that one crop holds to be, pixel
// for pixel, the result.
inline void ExpectPreviewIsResult(const PreviewAndResult& out, int32_t w, int32_t h, int32_t planes)
{
    ASSERT_EQ(out.preview.size(), out.result.size());
    const PixelMismatch m =
        Mismatch(out.result, out.preview, w, h, planes, [](int32_t x, int32_t y) { return std::pair{x, y}; });
    EXPECT_EQ(m.count, 0) << m;
}

// Where pixel x, y of a w x h picture lies in its mirror image: left to
// right when across, top to bottom otherwise.
struct Mirrored {
    int32_t w, h;
    bool across;
    std::pair<int32_t, int32_t> operator()(int32_t x, int32_t y) const
    {
        return across ? std::pair{w - 1 - x, y} : std::pair{x, h - 1 - y};
    }
};

// Runs picture (w x h, planes a pixel) and its mirror images, left to right
// and top to bottom, and expects the preview and the result of each mirror
// image to be those of the picture mirrored.
inline void ExpectMirrored(const std::function<PreviewAndResult(const Painting&)>& run, const Painting& picture,
                           int32_t w, int32_t h, int32_t planes)
{
    const PreviewAndResult upright = run(picture);
    ASSERT_EQ(upright.preview.size(), size_t(w * h * planes));
    for (const bool across : {true, false}) {
        SCOPED_TRACE(across ? "mirrored left to right" : "mirrored top to bottom");
        const Mirrored mirrored{w, h, across};
        const PreviewAndResult mirror = run([&](int32_t x, int32_t y, int32_t k) {
            const auto [mx, my] = mirrored(x, y);
            return picture(mx, my, k);
        });
        const PixelMismatch preview = Mismatch(upright.preview, mirror.preview, w, h, planes, mirrored);
        const PixelMismatch result = Mismatch(upright.result, mirror.result, w, h, planes, mirrored);
        EXPECT_EQ(preview.count, 0) << "preview: " << preview;
        EXPECT_EQ(result.count, 0) << "result: " << result;
    }
}
