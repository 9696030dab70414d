// For the while it lives, the views paint one tile a paint, as they paint
// an update whose tiles are dear; the tile order is what the tests see.
#pragma once

#include "editor/view/Lodo40View.h"

struct OneTileAPaint {
    OneTileAPaint() { CLodo40View::SetPaintSliceNs(0); }
    ~OneTileAPaint() { CLodo40View::SetPaintSliceNs(2'000'000); }
    OneTileAPaint(const OneTileAPaint&) = delete;
    OneTileAPaint& operator=(const OneTileAPaint&) = delete;
};
