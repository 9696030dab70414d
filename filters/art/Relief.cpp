// Relief: each pixel shaded by the strength of the brightness gradient over
// a k x k window (k odd, from Param2), scaled by a brightness term
// (Param1): flat areas brighten most, steep ones least. The window is
// centred on the pixel it writes: each row is written half a window after
// it is read; across a row the window spans half a window either side of
// the pixel's own column. Beyond the area the window sees its edge rows and
// columns repeated, in the preview too, so that a picture and its mirror
// image come out mirrored.
#include "filters/art/ArtFilters.h"
#include "filters/art/HeldRingEngine.h"
#include "filters/art/SliderFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

constexpr ArtSlider kSliders[] = {{1, "&Brightness (1...100):", 1, 100, 10, 50},
                                  {2, "&Smoothness (1...100):", 1, 100, 10, 10}};

class ReliefEngine : public HeldRingEngine {
public:
    ReliefEngine(FilterRecord* record, ArtParams* params) : HeldRingEngine(record, params, kSliders, 11, 11) {}

    void ProcessRow(uint8_t* out, int32_t row) override
    {
        const int32_t k = ringSize_, half = k / 2;
        const int32_t b = (p_.Param(1) * 32 - 32) / 99;
        const int32_t n = planes_;
        int32_t s = 0;
        for (int32_t d = -half; d <= half; ++d)
            s += d * d;
        const Columns columns = NeededColumns(row);
        for (int32_t x = columns.from; x < columns.to; ++x) {
            // The margin is at least half a window, so the window stays
            // inside the ring row.
            const int32_t j = x + margin_;
            int64_t gxSum = 0, gySum = 0;
            for (int32_t d = -half; d <= half; ++d)
                gxSum += int64_t(d) * Sum(RingPixel(half, j + d));
            for (int32_t i = 0; i < k; ++i)
                gySum += int64_t(i - half) * Sum(RingPixel(i, j));
            const int64_t gx = gxSum * 16 / s, gy = gySum * 16 / s;
            const int64_t q = gx * gx + gy * gy + 256;
            const int32_t v = int32_t(128 * (std::log10(25600.0 / double(q) + 1) + (b - 4) / 16.0));
            const int32_t g = std::min(std::abs(v), 255);
            const uint8_t* centre = RingPixel(half, j);
            int32_t m = 0;
            for (int32_t c = 0; c < n; ++c)
                m = std::max<int32_t>(m, centre[c]);
            for (int32_t c = 0; c < n; ++c)
                out[x * n + c] = Clamp255((centre[c] * g + (m + 1) / 2 + g / 2) / (m + 1));
        }
    }

protected:
    void SizeRing() override { margin_ = ringSize_ = Window(p_.Param(2)); }
    int32_t RowLag() const override { return ringSize_ / 2; }
    RingShape LargestRing() const override
    {
        const int32_t k = Window(kSliders[1].max);
        return {k, k, k / 2};
    }

private:
    static int32_t Window(int32_t smoothness) { return 2 * ((smoothness + 1) / 2) + 1; }
    int32_t Sum(const uint8_t* p) const
    {
        int32_t sum = 0;
        for (int32_t c = 0; c < planes_; ++c)
            sum += p[c];
        return sum;
    }
};

} // namespace

std::unique_ptr<ArtFilter> MakeReliefFilter()
{
    return std::make_unique<SliderFilter>(SliderFilterLayout{
        {"Relief", 151, 7},
        {"Relief parameters", kSliders},
        11,
        11,
        [](FilterRecord* r, ArtParams* p) {
            return std::unique_ptr<FilterEngine>(new (std::nothrow) ReliefEngine(r, p));
        }});
}
