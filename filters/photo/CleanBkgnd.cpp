/*
 * Replaces each sample by the mean of the samples in a square window around it that lie strictly
 * within kThreshold of it, so small variations flatten while steps of kThreshold or more stay out
 * of the average. The engine takes the window's side from Param1, held to 1..30, as both the ring
 * size and the column margin. The dialog offers one slider over the same range.
 */
#include "filters/photo/CleanBkgnd.h"

#include "filters/photo/PhotoFilterDialog.h"
#include "filters/photo/WindowEngine.h"

#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <new>

namespace {

const ArtFilterInfo kInfo{"CleanBkgnd", 149, PhotoFilter::kDialogHelp};

// Samples this far from the centre or farther are taken for detail.
constexpr int32_t kThreshold = 40;

class CleanBkgndEngine : public WindowEngine {
public:
    using WindowEngine::WindowEngine;

protected:
    PhotoWindow Window(const ArtParams& params) const override
    {
        // The window is square, so its side is both the ring's margin and its row count.
        const int32_t b = CleanBkgndSize(params.Param(1));
        return {b, b};
    }
    PhotoWindow LargestWindow() const override
    {
        // Clamping the largest int gives 30, the biggest side any Param1 can ask.
        const int32_t b = CleanBkgndSize(std::numeric_limits<int32_t>::max());
        return {b, b};
    }

    void FilterRow(const uint8_t* const* rows, uint8_t* out, int32_t, Columns columns) const override
    {
        // The window's side is read back from the ring size Begin set, and the output row number
        // is not needed.
        CleanBkgndRow(rows, ringSize_, margin_, columns.to - columns.from, planes_, out);
    }
};

class CleanBkgndDialog : public PhotoFilterDialog {
public:
    CleanBkgndDialog(ArtParams& params, PreviewTile* tile, FilterEngine* engine)
        : PhotoFilterDialog(kInfo, "Cleaning background parameters", 108, {{1001, 109}}, params, tile, engine)
    {
    }

protected:
    void CreateFilterControls(QVBoxLayout* layout) override { AddSlider(layout, 0, "&Size (1...30):"); }

    bool OnInitDialog() override
    {
        PhotoFilterDialog::OnInitDialog();
        SetSlider(0, 1, 30, 3);
        UpdatePreview(false);
        return true;
    }
};

} // namespace

// Examples: 0 gives 1 and 45 gives 30.
int32_t CleanBkgndSize(int32_t p1) { return std::clamp(p1, 1, 30); }

void CleanBkgndRow(const uint8_t* const* rows, int32_t size, int32_t margin, int32_t width, int32_t planes,
                   uint8_t* out)
{
    const size_t p = size_t(planes);
    const uint8_t* centreRow = rows[size / 2];
    for (int32_t x = 0; x < width; ++x) {
        // The first column the window reads. With size 5 it spans x + margin - 2 to x + margin +
        // 2; with an even size such as 4 it spans 2 columns left and 1 right, so it is not
        // centred.
        const size_t first = size_t(x + margin - size / 2);
        for (size_t i = 0; i < p; ++i) {
            const int32_t centre = centreRow[size_t(x + margin) * p + i];
            int32_t sum = 0, count = 0;
            for (int32_t r = 0; r < size; ++r) {
                const uint8_t* s = rows[r] + first * p + i;
                for (int32_t c = 0; c < size; ++c, s += p)
                    if (*s > centre - kThreshold && *s < centre + kThreshold) {
                        sum += *s;
                        ++count;
                    }
            }
            // The centre sample is always in the window and passes its own test, so count is at
            // least 1. Example: centre 100 with neighbours 90, 130 and 150 averages 100, 90 and
            // 130 to 106, leaving out 150 because it is not below 140.
            out[size_t(x) * p + i] = uint8_t(count > 0 ? sum / count : centre);
        }
    }
}

CleanBkgndFilter::CleanBkgndFilter() : PhotoFilter(PhotoFilterInfo{kInfo, 5, 5}) {}

// The default of 5 gives a 5 x 5 window.
void CleanBkgndFilter::ParamDefaults(ArtParams& params) const { params.Param(1) = 5; }

std::unique_ptr<FilterEngine> CleanBkgndFilter::MakeEngine(FilterRecord* record, ArtParams* params)
{
    // With nothrow new, a failed allocation leaves the returned pointer null rather than throwing.
    return std::unique_ptr<FilterEngine>(new (std::nothrow) CleanBkgndEngine(record, params));
}

std::unique_ptr<ArtFilterDialog> CleanBkgndFilter::MakeDialog(ArtParams& params, PreviewTile* tile,
                                                              FilterEngine* engine)
{
    return std::make_unique<CleanBkgndDialog>(params, tile, engine);
}
