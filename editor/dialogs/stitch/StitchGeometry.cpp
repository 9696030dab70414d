/*
 * Stateless arithmetic shared by the Stitch dialog and its preview. The canvas puts the lower
 * picture at (upper width, upper height), and the upper picture's rectangle is that same origin
 * plus the shift, so a shift is the upper picture's top-left measured from the lower one's. Zoom
 * levels step between magnified and reduced views, skipping 0 and -1.
 */
#include "editor/dialogs/stitch/StitchGeometry.h"

#include <algorithm>

QnPoint ClampStitchShift(const QnPoint& shift, const StitchSizes& s)
{
    // Example: lower 200 wide, upper 50 wide keeps X in [-50, 200]. The max keeps the high bound
    // no lower than the low one, as std::clamp needs.
    return QnPoint{std::clamp(shift.x, -s.upperWidth, std::max(-s.upperWidth, s.lowerWidth)),
                   std::clamp(shift.y, -s.upperHeight, std::max(-s.upperHeight, s.lowerHeight))};
}

QnPoint StitchPlacement(int edges, const StitchSizes& s, const QnPoint& custom)
{
    switch (edges) {
    case kRightOfUpperLeftOfLower: return QnPoint{s.lowerWidth, 0};
    case kBottomOfUpperTopOfLower: return QnPoint{0, s.lowerHeight};
    case kLeftOfUpperRightOfLower: return QnPoint{-s.upperWidth, 0};
    case kTopOfUpperBottomOfLower: return QnPoint{0, -s.upperHeight};
    default: break;
    }
    return ClampStitchShift(custom, s);
}

QnRect StitchCanvas(const StitchSizes& s)
{
    // Example: lower 200 x 100, upper 50 x 80 gives a 300 x 260 canvas.
    return QnRect{0, 0, s.lowerWidth + 2 * s.upperWidth, s.lowerHeight + 2 * s.upperHeight};
}

QnRect StitchLowerRect(const StitchSizes& s)
{
    return QnRect{s.upperWidth, s.upperHeight, s.upperWidth + s.lowerWidth, s.upperHeight + s.lowerHeight};
}

QnRect StitchUpperRect(const StitchSizes& s, const QnPoint& shift)
{
    return QnRect{s.upperWidth + shift.x, s.upperHeight + shift.y, 2 * s.upperWidth + shift.x,
                  2 * s.upperHeight + shift.y};
}

QnPoint StitchAlignMarkers(const QnPoint& lower, const QnPoint& upper, const StitchSizes& sizes)
{
    return ClampStitchShift(QnPoint{lower.x - upper.x, lower.y - upper.y}, sizes);
}

int StitchZoomLevel(double ratio)
{
    if (ratio >= 1)
        return int(ratio + 0.5);
    // Truncates toward zero after adding -0.5: ratio 0.25 gives -4.5, so -4; ratio 0.3 gives about
    // -3.83, so -3.
    return int(-0.5 - 1 / ratio);
}

double StitchZoomRatio(int level)
{
    return level >= 1 ? double(level) : 1.0 / double(level <= -1 ? -level : 1);
}

// Steps by two: -6, -4, -2, then 1, 2, 4, 6 and so on, stopping at 32.
int StitchZoomIn(int level)
{
    if (level >= 32)
        return 0;
    if (level == -2)
        return 1;
    if (level >= -1 && level <= 1)
        return 2;
    return level + 2;
}

// Steps down as 4, 2, 1, -2, -4 and so on; a level of -1 to 1 goes to -2.
int StitchZoomOut(int level)
{
    if (level < -31)
        return 0;
    if (level >= -1 && level <= 1)
        return -2;
    if (level == 2)
        return 1;
    return level - 2;
}

// Each axis needs a ceiling division: frame 2100 x 900 on a 1024 x 768 screen needs 3 and 2, so 3.
// A screen axis of 0 or less counts as 1.
int32_t StitchReduction(const QnPoint& frame, const QnPoint& screen)
{
    if (frame.x <= screen.x && frame.y <= screen.y)
        return 1;
    auto ceilDiv = [](int32_t a, int32_t b) { return b > 0 ? (a + b - 1) / b : 1; };
    return std::max(ceilDiv(frame.x, screen.x), ceilDiv(frame.y, screen.y));
}
