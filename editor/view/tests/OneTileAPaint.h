// For the while it lives, the views paint one tile a paint, as they paint
// an update whose tiles are dear; the tile order is what the tests see.
#pragma once

#include "editor/view/Lodo40View.h"

#include <cstdint>

struct OneTileAPaint {
    OneTileAPaint() : slice(CLodo40View::SetPaintSliceNs(0)) {}
    ~OneTileAPaint() { CLodo40View::SetPaintSliceNs(slice); }
    OneTileAPaint(const OneTileAPaint&) = delete;
    OneTileAPaint& operator=(const OneTileAPaint&) = delete;

    const int64_t slice;
};
