/*
 * Blurs or sharpens with a box mean over a square window chosen by Param1 from a nine-entry table.
 * Entries with a sharpen percentage push the centre sample away from the window's mean, entries
 * without one output the mean, and a window of 1 copies the row. The engine reads its setting in
 * Begin, before the base class sizes the ring from Window. The dialog's slider runs 1..9 and its
 * label shows the position minus 5.
 */
#include "filters/photo/Focus.h"

#include "filters/photo/PhotoFilterDialog.h"
#include "filters/photo/WindowEngine.h"

#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace {

const ArtFilterInfo kInfo{"Focus", 153, PhotoFilter::kDialogHelp};

// Entries are {window, sharpen}. Positions 1..4 sharpen over 3 x 3 with falling strength, 5 leaves
// the picture as it is, and 6..9 blur over 3, 5, 9 and 13.
constexpr std::array<FocusSetting, 9> kSettings{
    {{3, 94}, {3, 88}, {3, 75}, {3, 50}, {1, 0}, {3, 0}, {5, 0}, {9, 0}, {13, 0}}};

class FocusEngine : public WindowEngine {
public:
    using WindowEngine::WindowEngine;

    bool Begin() override
    {
        // This must come before WindowEngine::Begin, which asks Window for the ring's shape.
        // Without parameters, 5 picks the {1, 0} pass-through.
        setting_ = FocusTable(params_ ? params_->Param(1) : 5);
        return WindowEngine::Begin();
    }

protected:
    PhotoWindow Window(const ArtParams&) const override { return {setting_.window, setting_.window}; }
    PhotoWindow LargestWindow() const override
    {
        // This gives 13, so the ring can hold any table entry's window.
        int32_t d = 1;
        for (const FocusSetting& s : kSettings)
            d = std::max(d, s.window);
        return {d, d};
    }

    void FilterRow(const uint8_t* const* rows, uint8_t* out, int32_t, Columns columns) const override
    {
        FocusRow(rows, setting_, margin_, columns.to - columns.from, planes_, out);
    }

private:
    // Pass-through until Begin reads the parameters.
    FocusSetting setting_{1, 0};
};

class FocusDialog : public PhotoFilterDialog {
public:
    FocusDialog(ArtParams& params, PreviewTile* tile, FilterEngine* engine)
        : PhotoFilterDialog(kInfo, "Focus parameters", 110, {{1001, 111}}, params, tile, engine)
    {
    }

    void OnHScroll(uint32_t code, int32_t position, uint32_t sliderId) override
    {
        PhotoFilterDialog::OnHScroll(code, position, sliderId);
        // Refreshes the label while the slider moves, for scroll codes below kEndTrack.
        if (sliderId == 1001 && code < kEndTrack)
            ShowFocus(position);
    }

protected:
    void CreateFilterControls(QVBoxLayout* layout) override { AddSlider(layout, 0, "&Focus (-4...4):"); }

    bool OnInitDialog() override
    {
        PhotoFilterDialog::OnInitDialog();
        SetSlider(0, 1, 9, 1);
        ShowFocus(Params().Param(1));
        UpdatePreview(false);
        return true;
    }

private:
    // The slider runs over 1..9; the label shows the focus, -4..4.
    void ShowFocus(int32_t position)
    {
        if (QWidget* label = GetDlgItem(1010))
            label->setProperty("text", QString::number(position - 5));
    }
};

} // namespace

// Clamps and then indexes from 0. Example: 0 maps to entry 0, {3, 94}, and 12 maps to entry 8,
// {13, 0}.
FocusSetting FocusTable(int32_t p1) { return kSettings[size_t(std::clamp(p1, 1, 9) - 1)]; }

void FocusRow(const uint8_t* const* rows, FocusSetting setting, int32_t margin, int32_t width, int32_t planes,
              uint8_t* out)
{
    // The running sums hold at most three planes, so other plane counts leave out untouched.
    if (planes != 1 && planes != 3)
        return;
    const size_t p = size_t(planes);
    const int32_t d = setting.window;
    if (d == 1) {
        // A window of 1 reads only the current row, starting at its first pixel past the margin.
        std::memcpy(out, rows[0] + size_t(margin) * p, size_t(width) * p);
        return;
    }
    const int32_t c = setting.sharpen;
    const int32_t area = d * d;
    // Sum of column j of the window rows, plane i.
    const auto column = [&](int32_t j, size_t i) {
        int32_t s = 0;
        for (int32_t r = 0; r < d; ++r)
            s += rows[r][size_t(j) * p + i];
        return s;
    };
    const uint8_t* centreRow = rows[d / 2];
    std::array<int32_t, 3> sum{};
    // The window's first column for x = 0. It sits d / 2 left of the centre, as in the ring's
    // margin.
    const int32_t left = margin - d / 2;
    for (size_t i = 0; i < p; ++i)
        for (int32_t j = left; j < left + d; ++j)
            sum[i] += column(j, i);
    for (int32_t x = 0; x < width; ++x) {
        // Slides the box sum one column. With d = 3, x = 1 adds column left + 3 and drops column
        // left.
        if (x > 0)
            for (size_t i = 0; i < p; ++i)
                sum[i] += column(left + x + d - 1, i) - column(left + x - 1, i);
        for (size_t i = 0; i < p; ++i) {
            // Integer division truncates toward zero.
            const int32_t mean = sum[i] / area;
            int32_t v = mean;
            if (c > 0) {
                const int32_t s = centreRow[size_t(x + margin) * p + i];
                // Moves the sample away from the mean by c percent. Example: c = 50, s = 120, mean
                // 100 gives (12000 - 5000) / 50 = 140, and where s equals the mean the result is
                // s. No table entry has c = 100.
                v = std::clamp((s * 100 - c * mean) / (100 - c), 0, 255);
            }
            out[size_t(x) * p + i] = uint8_t(v);
        }
    }
}

FocusFilter::FocusFilter() : PhotoFilter(PhotoFilterInfo{kInfo, 3, 3}) {}

// The default of 4 picks {3, 50}, the mildest sharpening, which the label shows as -1.
void FocusFilter::ParamDefaults(ArtParams& params) const { params.Param(1) = 4; }

std::unique_ptr<FilterEngine> FocusFilter::MakeEngine(FilterRecord* record, ArtParams* params)
{
    return std::unique_ptr<FilterEngine>(new (std::nothrow) FocusEngine(record, params));
}

std::unique_ptr<ArtFilterDialog> FocusFilter::MakeDialog(ArtParams& params, PreviewTile* tile, FilterEngine* engine)
{
    return std::make_unique<FocusDialog>(params, tile, engine);
}
