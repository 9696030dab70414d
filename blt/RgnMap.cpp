#include "blt/RgnMap.h"

#include <vector>

QnRgn QnOffsetRgn(const QnRgn& rgn, int32_t dx, int32_t dy)
{
    return rgn.Offset(dx, dy);
}

// The map keeps the order of coordinates on each axis (or reverses it), so
// two rectangles that one ends before the other begins on some axis still do
// after the map: a region's rectangles, mapped, are disjoint as they are.
QnRgn QnLPtoDPRgn(const DcMapping& mapping, const QnRgn& logical)
{
    if (mapping == DcMapping())
        return logical;
    std::vector<QnRect> device;
    device.reserve(logical.count());
    for (const QnRect& r : logical.rects())
        device.push_back(mapping.LPtoDP(r));
    return QnRgn::FromDisjointRects(std::move(device));
}
