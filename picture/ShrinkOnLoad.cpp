/*
 * A guard sets the file-scope area for its life and puts back the area it found, so guards nest.
 * ReductionFor turns a picture's size into a power-of-two reduction no larger than 8.
 */
#include "picture/ShrinkOnLoad.h"

#include <algorithm>

namespace {

// Loads run on the user-interface thread, as every picture's life does.
int32_t areaWidth = 0;
int32_t areaHeight = 0;

int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

} // namespace

QnShrinkOnLoad::QnShrinkOnLoad(int32_t width, int32_t height) : oldWidth_(areaWidth), oldHeight_(areaHeight)
{
    areaWidth = width;
    areaHeight = height;
}

QnShrinkOnLoad::~QnShrinkOnLoad()
{
    areaWidth = oldWidth_;
    areaHeight = oldHeight_;
}

bool QnShrinkOnLoad::Active() { return areaWidth > 0 && areaHeight > 0; }

int32_t QnShrinkOnLoad::ReductionFor(int32_t width, int32_t height)
{
    return Active() ? ReductionFor(width, height, areaWidth, areaHeight) : 1;
}

int32_t QnShrinkOnLoad::ReductionFor(int32_t width, int32_t height, int32_t roomWidth, int32_t roomHeight)
{
    if (roomWidth <= 0 || roomHeight <= 0 || width <= 0 || height <= 0)
        return 1;
    // The fit reduces by whole factors on each axis, and the larger need wins. For example,
    // 4000x3000 into 1000x800 gives max(4, 4) = 4, and the loop doubles by from 1 to 2 to 4, then
    // stops because 8 > 4.
    const int64_t fit = std::max(CeilDiv(width, roomWidth), CeilDiv(height, roomHeight));
    int32_t by = 1;
    while (by < 8 && 2 * by <= fit)
        by *= 2;
    return by;
}
