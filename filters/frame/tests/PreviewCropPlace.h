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

// Where the hand takes the centred crop: nowhere, to each corner and to
// the middle of each edge of the picture.
struct CropMove {
    const char* name;
    int dx, dy;
};
inline constexpr CropMove kCropMoves[] = {
    {"centre", 0, 0},          {"top left", 4000, 4000},   {"top right", -4000, 4000},
    {"bottom left", 4000, -4000}, {"bottom right", -4000, -4000}, {"top", 0, 4000},
    {"bottom", 0, -4000},      {"left", 4000, 0},          {"right", -4000, 0},
};

// What a run showed of the moved crop, where the crop was, and the result
// over the whole picture.
struct CropPreviewAndResult {
    std::vector<uint8_t> preview, result;
    Rect crop{};
};

// Runs the host, whose dialog hook moves the crop by the hand first and
// shows its preview, and keeps both with the crop's place.
template <typename Dialog>
CropPreviewAndResult RunWithCropMovedBy(ScriptedHost& host, std::function<void(Dialog&)>& dialogHook,
                                        const CropMove& move)
{
    CropPreviewAndResult out;
    dialogHook = [&](Dialog& d) {
        QWidget* preview = d.GetDlgItem(10006);
        DragPreviewBy(preview, move.dx, move.dy);
        preview->grab();
        out.crop = host.record.outRect;
    };
    const PreviewAndResult shown = RunShowingPreview(host);
    out.preview = shown.preview;
    out.result = shown.result;
    return out;
}

// Compares the preview of crop (rows of its own width) with the result of
// the w x h picture at the crop's place. Along a side of the crop that lies
// inside the picture, border pixels are left out: there the preview sees the
// crop's edge repeated where the result sees the picture's next pixels.
inline PixelMismatch CropMismatch(const CropPreviewAndResult& out, int32_t w, int32_t h, int32_t planes,
                                  int32_t border)
{
    const Rect& c = out.crop;
    const int32_t cw = c.right - c.left, ch = c.bottom - c.top;
    const int32_t x0 = c.left > 0 ? border : 0, x1 = c.right < w ? cw - border : cw;
    const int32_t y0 = c.top > 0 ? border : 0, y1 = c.bottom < h ? ch - border : ch;
    PixelMismatch m;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            for (int32_t k = 0; k < planes; ++k)
                if (out.preview[size_t((y * cw + x) * planes + k)] !=
                    out.result[size_t(((c.top + y) * w + c.left + x) * planes + k)]) {
                    if (m.count++ == 0)
                        m.firstX = c.left + x, m.firstY = c.top + y;
                    break;
                }
    return m;
}
