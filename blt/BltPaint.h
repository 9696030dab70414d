// The paint step of the blitter: each tile's DIB shown over the visible part
// of the tile, and nowhere else.
#pragma once

#include "blt/DeviceContext.h"
#include "blt/Dib.h"
#include "render/Rgn.h"

#include <cstdint>
#include <span>

// A tile to show: the part of it that is visible and its rectangle, both on
// the zoomed plane, and its DIB, held until it is shown.
struct QnBltShownTile {
    QnRgn visible;
    QnRect tile;
    PpQnDib dib;
};

// zoomed = logical + (dx, dy). The context's mapping and clip are as they
// were afterwards.
void QnBltPaintTiles(DeviceContext& dc, std::span<const QnBltShownTile> tiles, int32_t dx, int32_t dy);
