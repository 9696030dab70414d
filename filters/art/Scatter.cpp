// Scatter: each pixel taken from a random place of the Param1 x Param1
// square centred on it (ring size and margin are Param1); beyond the
// picture's edges the square sees its edge rows and columns repeated, so
// that no edge is lost and the picture stays in place.
#include "filters/art/ArtFilters.h"
#include "filters/art/HeldRingEngine.h"
#include "filters/art/SliderFilter.h"
#include "filters/art/frame/ArtModuleState.h"

#include <cstring>
#include <new>

namespace {

constexpr ArtSlider kSliders[] = {{1, "&Strength (1...100):", 1, 100, 10, 10}};
constexpr int32_t kMost = kSliders[0].max;

class ScatterEngine : public HeldRingEngine {
public:
    ScatterEngine(FilterRecord* record, ArtParams* params) : HeldRingEngine(record, params, kSliders, 10, 10) {}

protected:
    void SizeRing() override
    {
        margin_ = ringSize_ = p_.Param(1);
        StoreRing();
    }

    // The row written trails the row read by the rows below the square's
    // centre.
    int32_t RowLag() const override { return ringSize_ - 1 - ringSize_ / 2; }
    RingShape LargestRing() const override { return {kMost, kMost, kMost - 1 - kMost / 2}; }

    void ProcessRow(uint8_t* out, int32_t row) override
    {
        const int32_t s = p_.Param(1);
        const size_t n = size_t(planes_);
        // Two numbers a pixel, row by row from the area's first: a preview
        // crop takes those its pixels get in the result.
        const Rect& f = record_->filterRect;
        const int64_t at = int64_t(PictureRow(row) - f.top) * (f.right - f.left) + (PictureLeft() - f.left);
        ArtRandAfter(uint64_t(2 * at));
        // Ring column x + margin is the pixel's own; the square reaches s / 2
        // columns left of it and s - 1 - s / 2 right, inside the margins.
        const int32_t first = margin_ - s / 2;
        for (int32_t x = 0; x < workWidth_; ++x) {
            const int32_t j = x + first + ArtRand() % s;
            const int32_t r = ArtRand() % s;
            std::memcpy(out + size_t(x) * n, RingPixel(r, j), n);
        }
    }
};

} // namespace

std::unique_ptr<ArtFilter> MakeScatterFilter()
{
    return std::make_unique<SliderFilter>(SliderFilterLayout{
        {"Scat", 153, 8},
        {"Scatter parameters", kSliders},
        10,
        10,
        [](FilterRecord* r, ArtParams* p) {
            return std::unique_ptr<FilterEngine>(new (std::nothrow) ScatterEngine(r, p));
        }});
}
