// The preview crop moved by the user's hand, and the comparison of what it
// shows with the result at the crop's place in the picture.
#pragma once

#include "filters/frame/tests/PaintedPictures.h"
#include "filters/sdk/PIFilter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Drags the preview control by (dx, dy) with the left button and lets go:
// the picture under the crop follows the hand, so the crop moves the other
// way, and is filtered again on release.
inline void DragPreviewBy(QWidget* preview, int dx, int dy)
{
    const auto send = [&](QEvent::Type type, int x, int y) {
        const QPointF p(x, y);
        QMouseEvent event(type, p, preview->mapToGlobal(p), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(preview, &event);
    };
    send(QEvent::MouseButtonPress, 50, 50);
    send(QEvent::MouseMove, 50 + dx, 50 + dy);
    send(QEvent::MouseButtonRelease, 50 + dx, 50 + dy);
}

// A place the hand takes the centred crop to: the hand's move from it.
struct CropMove {
    const char* name;
    int dx, dy;
};

// The tour the hand takes the crop on in one dialog: nowhere, a few pixels
// (where what was read for the centre holds what the crop reads), to each
// corner and to the middle of each edge of the picture in turn, and back to
// the centre.
inline constexpr CropMove kCropTour[] = {
    {"centre", 0, 0},           {"centre, a little up and left", 3, 2},
    {"top left", 4000, 4000},   {"top right", -4000, 4000},
    {"bottom left", 4000, -4000}, {"bottom right", -4000, -4000},
    {"top", 0, 4000},           {"bottom", 0, -4000},
    {"left", 4000, 0},          {"right", -4000, 0},
    {"centre again", 0, 0},
};

// What the previews of a tour showed, where the crop was at each place, and
// the result over the whole picture.
struct CropTour {
    std::vector<Rect> crops;
    std::vector<std::vector<uint8_t>> previews;
    std::vector<uint8_t> result;
};

// A dialog hook that takes the crop by the hand from the centre to each
// move's place (as if the centred crop were moved by it), shows its preview
// there, and keeps it and the crop's place in tour.
template <typename Dialog>
std::function<void(Dialog&)> CropTourHook(ScriptedHost& host, CropTour& tour,
                                          std::span<const CropMove> moves = kCropTour)
{
    return [&host, &tour, moves](Dialog& d) {
        QWidget* preview = d.GetDlgItem(10006);
        const Rect centre = host.record.outRect;
        const Rect& f = host.record.filterRect;
        const int32_t w = centre.right - centre.left, h = centre.bottom - centre.top;
        for (const CropMove& move : moves) {
            const int32_t left = std::clamp(centre.left - move.dx, int32_t{f.left}, f.right - w);
            const int32_t top = std::clamp(centre.top - move.dy, int32_t{f.top}, f.bottom - h);
            const Rect now = host.record.outRect;
            if (left != now.left || top != now.top)
                DragPreviewBy(preview, now.left - left, now.top - top);
            preview->grab();
            EXPECT_EQ(host.record.outRect.left, left) << move.name;
            EXPECT_EQ(host.record.outRect.top, top) << move.name;
            tour.crops.push_back(host.record.outRect);
            tour.previews.push_back(host.shown.empty() ? std::vector<uint8_t>{} : host.shown.back().pixels);
        }
    };
}

// Runs the host with the tour as its dialog hook, and keeps the result too.
template <typename Dialog>
CropTour RunWithCropTour(ScriptedHost& host, std::function<void(Dialog&)>& dialogHook,
                         std::span<const CropMove> moves = kCropTour)
{
    CropTour tour;
    dialogHook = CropTourHook<Dialog>(host, tour, moves);
    tour.result = RunShowingPreview(host).result;
    return tour;
}

// A preview of a crop (rows of its own width), the result over the whole
// picture, and where the crop was.
struct CropPreviewAndResult {
    std::vector<uint8_t> preview, result;
    Rect crop{};
};

// Compares the preview of crop (rows of its own width) with the result of
// the w x h picture at the crop's place, up to the crop's sides.
inline PixelMismatch CropMismatch(const CropPreviewAndResult& out, int32_t w, int32_t planes)
{
    const Rect& c = out.crop;
    const int32_t cw = c.right - c.left, ch = c.bottom - c.top;
    PixelMismatch m;
    for (int32_t y = 0; y < ch; ++y)
        for (int32_t x = 0; x < cw; ++x)
            for (int32_t k = 0; k < planes; ++k)
                if (out.preview[size_t((y * cw + x) * planes + k)] !=
                    out.result[size_t(((c.top + y) * w + c.left + x) * planes + k)]) {
                    if (m.count++ == 0)
                        m.firstX = c.left + x, m.firstY = c.top + y;
                    break;
                }
    return m;
}

// Expects every preview of a tour over a w x h picture to be the result at
// its crop's place.
inline void ExpectTourShowsTheResult(const CropTour& tour, std::span<const CropMove> moves, int32_t w, int32_t h,
                                     int32_t planes)
{
    ASSERT_EQ(tour.result.size(), size_t(w) * size_t(h) * size_t(planes));
    ASSERT_EQ(tour.crops.size(), moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        const Rect& c = tour.crops[i];
        ASSERT_EQ(tour.previews[i].size(), size_t((c.right - c.left) * (c.bottom - c.top) * planes)) << moves[i].name;
        const PixelMismatch m = CropMismatch({tour.previews[i], tour.result, c}, w, planes);
        EXPECT_EQ(m.count, 0) << "crop at the " << moves[i].name << " (" << c.left << "," << c.top << "): " << m
                              << " of " << (c.right - c.left) * (c.bottom - c.top);
    }
}
