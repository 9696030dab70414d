// 3D Mosaic: the filter area cut into tiles of Param1 x Param2 pixels, each
// filled with its average colour inside a bevel of Param3 pixels whose four
// sides are shaded by the relief (Param4); the defect (Param5) shifts the
// bevel's inner rectangle at random. The work goes band by band: one host
// request per band of tile rows. A preview reads the whole tiles its crop
// cuts, so that each shows the colour and bevel it has in the result.
#include "filters/art/ArtFilters.h"
#include "filters/art/HeldRingEngine.h"
#include "filters/art/SliderFilter.h"
#include "filters/art/frame/ArtModuleState.h"
#include "filters/frame/FilterModuleState.h"
#include "filters/frame/PreviewTile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr ArtSlider kSliders[] = {{1, "&Horizontal size (2...32):", 2, 32, 1, 16},
                                  {2, "&Vertical size (2...32):", 2, 32, 1, 16},
                                  {3, "&Border (0...8):", 0, 8, 1, 4},
                                  {4, "&Relief (1...100):", 1, 100, 10, 50},
                                  {5, "&Defect (0...100):", 0, 100, 10, 0}};
// The largest tile.
constexpr int32_t kMostWidth = kSliders[0].max, kMostHeight = kSliders[1].max;

class Mosaic3DEngine : public HeldRingEngine {
public:
    Mosaic3DEngine(FilterRecord* record, ArtParams* params) : HeldRingEngine(record, params, kSliders, 0, 1) {}

    // No ring: each band is read whole.
    bool Begin() override
    {
        HoldParams();
        planes_ = record_->planes;
        ChoosePreviewRegion();
        const Rect& f = record_->filterRect;
        workWidth_ = preview_ && tile_ ? region_.right - region_.left : f.right - f.left;
        try {
            band_.assign(preview_ ? size_t(workWidth_) * size_t(planes_) * size_t(p_.Param(2)) : 0, 0);
        } catch (const std::bad_alloc&) {
            FrameState().result = memFullErr;
            return false;
        }
        ready_ = true;
        FrameState().result = 0;
        return true;
    }

    void End() override
    {
        band_.clear();
        band_.shrink_to_fit();
        ready_ = false;
        fetchPending_ = true;
    }

    // A tile the crop cuts reaches a tile less a pixel beyond it.
    PreviewReach Reach(const Rect&, bool largest) const override
    {
        const int32_t w = (largest ? kMostWidth : p_.Param(1)) - 1, h = (largest ? kMostHeight : p_.Param(2)) - 1;
        return {w, w, h, h};
    }

    int32_t HostRow(int32_t row) override
    {
        FilterRecord& r = *record_;
        const Rect& f = r.filterRect;
        if ((row - f.top) % p_.Param(2) == 0) {
            const int32_t rows = std::min<int32_t>(p_.Param(2), f.bottom - row);
            const Rect band{int16_t(row), f.left, int16_t(row + rows), f.right};
            if (FetchHostRect(band, band) != 0)
                return 1;
            Band(static_cast<const uint8_t*>(r.inData), r.inRowBytes, static_cast<uint8_t*>(r.outData),
                 r.outRowBytes, BandPlace{rows, 0, rows, 0});
            fetchPending_ = true;
        }
        currentRow_ = row + 1;
        return 0;
    }

    // The preview's tiles lie where the result's do: the bands of the
    // region read, the first one from where the region cuts it (a tile the
    // region cuts lies outside the crop, unless the crop itself is all the
    // preview has), each into the band's rows, of which the crop's part is
    // shown.
    void PreviewRow(int32_t row) override
    {
        const Rect& f = record_->filterRect;
        const int32_t h = p_.Param(2);
        const int32_t areaRow = row - f.top;
        const int32_t rowInTile = areaRow % h;
        if (row != region_.top && rowInTile != 0)
            return;
        const int32_t tileRows = std::min(h, f.bottom - f.top - (areaRow - rowInTile));
        const int32_t rows = std::min(tileRows - rowInTile, region_.bottom - row);
        // The defect's numbers of a tile are the ones the result draws for
        // it: two a tile, band by band, from the area's first tile.
        const int32_t w = p_.Param(1);
        const int64_t tilesPerBand = (int64_t(f.right) - f.left + w - 1) / w;
        const int64_t firstTile = int64_t(areaRow / h) * tilesPerBand + (PictureLeft() - f.left) / w;
        ArtRandAfter(uint64_t(2 * firstTile));
        const int32_t rowBytes = workWidth_ * planes_;
        Band(RegionRow(row), RegionRowBytes(), band_.data(), rowBytes,
             BandPlace{rows, rowInTile, tileRows, PictureLeft() - f.left});
        const Rect crop = Crop();
        const size_t skip = size_t(crop.left - region_.left) * size_t(planes_);
        for (int32_t y = std::max<int32_t>(row, crop.top); y < std::min<int32_t>(row + rows, crop.bottom); ++y)
            std::memcpy(tile_->WorkingAt(0, y - crop.top), band_.data() + size_t(y - row) * size_t(rowBytes) + skip,
                        size_t(tile_->width) * size_t(planes_));
    }

private:
    // The rows of a band at hand: how many, the tile row the first of them
    // is, the tiles' height, and the filter area's column of pixel 0.
    struct BandPlace {
        int32_t rows;
        int32_t rowInTile;
        int32_t tileRows;
        int32_t firstColumn;
    };

    void Band(const uint8_t* in, int32_t inRowBytes, uint8_t* out, int32_t outRowBytes, const BandPlace& at)
    {
        const int32_t w = p_.Param(1), b = p_.Param(3), n = planes_;
        const int32_t areaWidth = record_->filterRect.right - record_->filterRect.left;
        const int32_t defect = b * p_.Param(5) / 100;
        std::vector<int32_t> avg(static_cast<size_t>(n));
        for (int32_t tileLeft = at.firstColumn - at.firstColumn % w; tileLeft < at.firstColumn + workWidth_;
             tileLeft += w) {
            const int32_t tw = std::min(w, areaWidth - tileLeft);
            // The tile's columns at hand, and where they are in the rows.
            const int32_t c0 = std::max(0, at.firstColumn - tileLeft);
            const int32_t c1 = std::min(tw, at.firstColumn + workWidth_ - tileLeft);
            const int32_t x0 = tileLeft - at.firstColumn;
            const int32_t count = (c1 - c0) * at.rows;
            int32_t mean = 0;
            for (int32_t k = 0; k < n; ++k) {
                int32_t sum = 0;
                for (int32_t r = 0; r < at.rows; ++r)
                    for (int32_t c = c0; c < c1; ++c)
                        sum += in[r * inRowBytes + (x0 + c) * n + k];
                avg[size_t(k)] = (sum + count / 2) / count;
                mean += avg[size_t(k)];
            }
            mean /= n;
            const int32_t u = (ArtRand() % (defect + 1)) * 2 - defect;
            const int32_t v = (ArtRand() % (defect + 1)) * 2 - defect;
            const int32_t left = b + u, right = b - u, top = b + v, bottom = b - v;
            const int32_t e = (mean - 64) * p_.Param(4) / 16;
            const int32_t f = e / 5;
            for (int32_t r = 0; r < at.rows; ++r)
                for (int32_t c = c0; c < c1; ++c) {
                    const int32_t shift =
                        Shade(c, r + at.rowInTile, tw, at.tileRows, left, right, top, bottom, e, f);
                    for (int32_t k = 0; k < n; ++k)
                        out[r * outRowBytes + (x0 + c) * n + k] = Clamp255(avg[size_t(k)] + shift);
                }
        }
    }

    // The band a preview filters, of which it shows the crop's part.
    std::vector<uint8_t> band_;

    // What the bevel adds at tile column c, row r of a tw x h tile.
    static int32_t Shade(int32_t c, int32_t r, int32_t tw, int32_t h, int32_t left, int32_t right, int32_t top,
                         int32_t bottom, int32_t e, int32_t f)
    {
        if (c >= left && c <= tw - right && r >= top && r <= h - bottom)
            return 0;
        const bool belowTopLeft = c * top <= r * left;
        const bool aboveBottomLeft = (h - r) * left > bottom * c;
        const bool aboveTopRight = r * right < (tw - c) * top;
        const bool belowBottomRight = (h - r) * right <= (tw - c) * bottom;
        if (c < left && belowTopLeft && aboveBottomLeft)
            return -e;
        if (r < top && !belowTopLeft && aboveTopRight)
            return -e + f;
        if (r > h - bottom && !aboveBottomLeft && belowBottomRight)
            return e;
        return e + f;
    }
};

} // namespace

std::unique_ptr<ArtFilter> MakeMosaic3DFilter()
{
    return std::make_unique<SliderFilter>(SliderFilterLayout{
        {"3DMosaic", 144, 5},
        {"3D Mosaic parameters", kSliders},
        0,
        1,
        [](FilterRecord* r, ArtParams* p) {
            return std::unique_ptr<FilterEngine>(new (std::nothrow) Mosaic3DEngine(r, p));
        }});
}
