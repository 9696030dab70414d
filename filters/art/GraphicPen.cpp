// Graphic pen: strokes of noise along the angle of Param1 (0..180). The
// ring holds noise rows, not image rows; each sample of the image is
// compared with the mean of sixteen noise bytes along the stroke through
// it: white where the image is brighter, black elsewhere. A run's first row,
// in a preview as on the host, fills every ring row with noise.
#include "filters/art/ArtFilters.h"
#include "filters/art/HeldRingEngine.h"
#include "filters/art/SliderFilter.h"
#include "filters/art/frame/ArtModuleState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

constexpr ArtSlider kSliders[] = {{1, "&Angle (0...180):", 0, 180, 18, 45}};
constexpr int32_t kSteps = 16;

class GraphicPenEngine : public HeldRingEngine {
public:
    GraphicPenEngine(FilterRecord* record, ArtParams* params) : HeldRingEngine(record, params, kSliders, 12, 12) {}

protected:
    void SizeRing() override
    {
        const double a = p_.Param(1) * 0.017444444444444446;
        c_ = int32_t(std::cos(a) * 4096);
        s_ = int32_t(std::sin(a) * 4096);
        margin_ = std::abs(c_ * kSteps / 4096) + 1;
        ringSize_ = std::abs(s_ * kSteps / 4096) + 1;
    }
    // The ring holds noise; the picture is read in place, so a preview
    // reads its crop alone.
    PreviewReach Reach(const Rect&, bool) const override { return {}; }

    // The run draws a block of noise a ring row, the area's first row
    // filling the ring and drawing its last row again: ring row k holds
    // block k + y at area row y, or k + y + 1 once the row drawn again is
    // in it. A preview draws the blocks of the rows it reads, from their
    // place.
    void FeedRow(const uint8_t* in) override
    {
        if (firstBand_)
            fed_ = 0;
        const int64_t y = int64_t(FirstRow()) + fed_++ - record_->filterRect.top;
        if (firstBand_) {
            for (int32_t k = 0; k + 1 < ringSize_; ++k)
                Noise(k, k + y <= ringSize_ - 2 ? k + y : k + y + 1);
            firstBand_ = false;
        } else {
            RotateRing();
        }
        Noise(ringSize_ - 1, ringSize_ + y);
        image_ = in;
    }

    void ProcessRow(uint8_t* out, int32_t) override
    {
        const int32_t n = planes_;
        const int32_t shift = c_ < 0 ? margin_ : 0;
        for (int32_t x = 0; x < workWidth_; ++x)
            for (int32_t k = 0; k < n; ++k) {
                int32_t acc = 0;
                for (int32_t t = 0; t < kSteps; ++t)
                    acc += RingPixel(t * s_ / 4096, x + t * c_ / 4096 + shift)[k];
                out[x * n + k] = acc / kSteps < image_[x * n + k] ? 255 : 0;
            }
    }

private:
    // Fills ring row k with noise block `block` of the run, from the
    // columns of the row at hand.
    void Noise(int32_t k, int64_t block)
    {
        const Rect& f = record_->filterRect;
        const uint64_t blockBytes = uint64_t(f.right - f.left + 2 * margin_) * uint64_t(planes_);
        ArtRandAfter(uint64_t(block) * blockBytes + uint64_t(std::max(0, PictureLeft() - f.left)) * uint64_t(planes_));
        uint8_t* row = RingRow(k);
        const int32_t bytes = (workWidth_ + 2 * margin_) * planes_;
        for (int32_t i = 0; i < bytes; ++i)
            row[i] = uint8_t(ArtRand() % 256);
    }

    int32_t c_ = 0;
    int32_t s_ = 0;
    int32_t fed_ = 0;  // rows fed since the run's first
    const uint8_t* image_ = nullptr;
};

} // namespace

std::unique_ptr<ArtFilter> MakeGraphicPenFilter()
{
    return std::make_unique<SliderFilter>(SliderFilterLayout{
        {"GrPen", 149, 4},
        {"Graphic pen parameters", kSliders, ArtAngleShown::Strokes},
        12,
        12,
        [](FilterRecord* r, ArtParams* p) {
            return std::unique_ptr<FilterEngine>(new (std::nothrow) GraphicPenEngine(r, p));
        }});
}
