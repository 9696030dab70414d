#include "blt/BltPaint.h"

#include "blt/RgnMap.h"
#include "gc/QnGc.h"

#include <vector>

namespace {

// Restores the context however the paint ends.
class SavedDC {
public:
    explicit SavedDC(DeviceContext& dc) : dc_(dc) { dc_.SaveDC(); }
    ~SavedDC() { dc_.RestoreDC(-1); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    DeviceContext& dc_;
};

} // namespace

// The DIB of a tile of one visible rectangle is copied over it. Any other
// is copied over the bounding box of its visible part, with a clip that
// keeps the copy to the visible part itself, within whatever clip the
// caller had set, so a clip of many pieces is never painted across.
void QnBltPaintTiles(DeviceContext& dc, std::span<const QnBltShownTile> tiles, int32_t dx, int32_t dy)
{
    // zoomed: a box on the zoomed plane, to be copied to its logical place.
    const auto block = [&](const QnBltShownTile& t, const QnRect& zoomed) {
        const QnRect box = QnOffsetRect(zoomed, -dx, -dy);
        const int64_t srcX = int64_t(box.left) + dx - t.tile.left;
        const int64_t srcY = int64_t(t.dib->Height()) + t.tile.top - box.bottom - dy;
        return DeviceContext::DibBlock{box, int32_t(srcX), int32_t(srcY), t.dib->Bits()};
    };
    std::vector<DeviceContext::DibBlock> blocks, clipped;
    blocks.reserve(tiles.size());
    {
        // Each use of a tile marks it as recently used, under the
        // collector's section: entered once for all.
        QnLockGc gc;
        for (const QnBltShownTile& t : tiles) {
            if (t.visible.count() == 1)
                blocks.push_back(block(t, t.visible.first()));
            else if (t.visible)
                clipped.push_back(block(t, t.visible.box()));
        }
    }
    dc.StretchDIBitsBlocks(blocks);
    for (size_t i = 0, k = 0; i < tiles.size(); ++i) {
        const QnRgn& visible = tiles[i].visible;
        if (visible.count() < 2)
            continue;
        const SavedDC saved(dc);
        QnRgn area = QnLPtoDPRgn(dc.Mapping(), QnOffsetRgn(visible, -dx, -dy));
        if (const auto& clip = dc.GetClipRgn())
            area *= *clip;
        dc.SelectClipRgn(&area);
        dc.StretchDIBitsBlocks({&clipped[k++], 1});
    }
}
