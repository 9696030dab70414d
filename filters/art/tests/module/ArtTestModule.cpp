// A trivial art filter run through the art frame and its row-ring engine:
// every output sample is a weighted sum, modulo 256, of the whole ring
// window around it (every ring row, ring columns x .. x + 2 x margin) plus
// the picture row's number, so that a test can tell from the output which
// rows and columns the engine handed over. Param1 is the ring size, Param2 the
// margin, Param3 adds a draw of the module's random sequence per sample.
// ENTRYPOINT has the dialog and answers About; ENTRYPOINT1 runs the same
// sum (ring 2, margin 1) without parameters.
#include "filters/art/frame/ArtAngleDisplay.h"
#include "filters/art/frame/ArtDispatch.h"
#include "filters/art/frame/ArtFilterDialog.h"
#include "filters/art/frame/ArtModuleState.h"
#include "filters/art/frame/DibControl.h"
#include "filters/art/frame/RowRingEngine.h"
#include "filters/art/frame/StrokeAngleDisplay.h"
#include "filters/frame/FilterModuleInfo.h"
#include "framework/ControlId.h"
#include "platform/Dib.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <new>

namespace {

// An engine whose row step fills each output sample from the ring rows around the picture row,
// with the ring size and margin taken from the module's parameters when there are any.
class RingSumEngine : public RowRingEngine {
public:
    // Without parameters the base is built with 1 and 2 and Begin overwrites nothing, so that ring
    // stays fixed for every run.
    RingSumEngine(FilterRecord* record, ArtParams* params)
        : RowRingEngine(record, params ? params->Param(2) : 1, params ? params->Param(1) : 2), params_(params)
    {
    }

    // The ring follows the parameters as they are when a run begins.
    bool Begin() override
    {
        // The first two parameters are copied into the ring before the base Begin runs, so the
        // base sets up with this run's ring; writing them into ringSize and ringMargin leaves the
        // block holding the ring actually used.
        if (params_) {
            ringSize_ = params_->Param(1);
            margin_ = params_->Param(2);
            params_->ringSize = ringSize_;
            params_->ringMargin = margin_;
        }
        return RowRingEngine::Begin();
    }

    void ProcessRow(uint8_t* out, int32_t row) override
    {
        const bool noise = params_ && params_->Param(3) != 0;
        // Each ring row contributes columns x through x + 2 x margin of the ring; with margin 2
        // that is five columns.
        const int32_t span = 2 * margin_ + 1;
        for (int32_t x = 0; x < workWidth_; ++x)
            for (int32_t k = 0; k < planes_; ++k) {
                uint32_t sum = uint32_t(PictureRow(row));
                // Each ring position has its own odd weight, 2 x (r x span + j) + 1: with ring 3
                // and margin 2 the span is 5 and the weights run 1, 3, ... 29, so a different row
                // or column in any position shifts the sum by a different amount.
                for (int32_t r = 0; r < ringSize_; ++r)
                    for (int32_t j = 0; j < span; ++j)
                        sum += uint32_t(2 * (r * span + j) + 1) * RingPixel(r, x + j)[k];
                // One draw of 0 to 3 per sample and plane, taken in row, column, plane order, so
                // the output also depends on the order in which samples are computed.
                if (noise)
                    sum += uint32_t(ArtRand() & 3);
                // The cast keeps the sum modulo 256.
                out[x * planes_ + k] = uint8_t(sum);
            }
    }

private:
    ArtParams* params_;
};

// An 8-bit grey brush: a disc that fades to its edge.
std::vector<uint8_t> DiscBrush()
{
    // A grey palette in which index i is the colour (i, i, i).
    std::vector<platform::RGBQUAD> grey(256);
    for (int i = 0; i < 256; ++i)
        grey[size_t(i)] = platform::RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
    // Rows of 32 one-byte pixels are already a multiple of four bytes, so pixels are appended
    // without row padding.
    std::vector<uint8_t> dib = platform::MakeDibHeader(32, 32, 8, grey, 0, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Squared distance from (16, 10) with the vertical term weighted by four, so the shape
            // is half as tall as wide: the centre is 0, (26, 10) and (16, 15) are both 100, and
            // values clamp at 255.
            const int d = (x - 16) * (x - 16) + (y - 10) * (y - 10) * 4;
            dib.push_back(uint8_t(std::min(255, d)));
        }
    return dib;
}

// A dialog with three parameter sliders plus an angle display, a stroke display and a brush
// preview, all three turned by the second parameter.
class RingSumDialog : public ArtFilterDialog {
public:
    static constexpr uint32_t IDC_ANGLE = 1022;
    static constexpr uint32_t IDC_STROKES = 1023;
    static constexpr uint32_t IDC_BRUSH = 1007;

    RingSumDialog(ArtParams& params, PreviewTile* tile, FilterEngine* engine)
        : ArtFilterDialog(200, "RingTest", 21, params, tile, engine)
    {
    }

    // After the base handles the scroll, the three displays are redrawn from the current second
    // parameter.
    void OnHScroll(uint32_t code, int32_t position, uint32_t sliderId) override
    {
        ArtFilterDialog::OnHScroll(code, position, sliderId);
        ShowAngles();
    }

protected:
    void CreateFilterControls(QVBoxLayout* layout) override
    {
        setWindowTitle("Art ring test");
        AddSlider(layout, 0, "&Ring size (1...9):");
        AddSlider(layout, 1, "&Margin (0...6):");
        AddSlider(layout, 2, "&Noise (0...1):");
        // The three displays share one row, pushed to the left by the trailing stretch.
        auto* row = new QHBoxLayout;
        angle_ = new ArtAngleDisplay(this);
        angle_->setFixedSize(48, 48);
        fw::SetControlId(angle_, IDC_ANGLE);
        strokes_ = new StrokeAngleDisplay(this);
        strokes_->setFixedSize(64, 48);
        fw::SetControlId(strokes_, IDC_STROKES);
        brush_ = new DibControl(this);
        brush_->setFixedSize(34, 34);
        fw::SetControlId(brush_, IDC_BRUSH);
        row->addWidget(angle_);
        row->addWidget(strokes_);
        row->addWidget(brush_);
        row->addStretch();
        layout->addLayout(row);
    }

    bool OnInitDialog() override
    {
        ArtFilterDialog::OnInitDialog();
        // The slider ranges match the labels: ring 1 to 9, margin 0 to 6, noise 0 to 1.
        SetSlider(0, 1, 9, 1);
        SetSlider(1, 0, 6, 1);
        SetSlider(2, 0, 1, 1);
        brush_->SetDib(DiscBrush());
        ShowAngles();
        return true;
    }

    void OnCommand(uint32_t id) override
    {
        // A brush click is only counted; the count is exposed as the dynamic property
        // "brushClicks", and the base never sees this command.
        if (id == IDC_BRUSH) {
            ++brushClicks_;
            setProperty("brushClicks", brushClicks_);
            return;
        }
        ArtFilterDialog::OnCommand(id);
    }

private:
    void ShowAngles()
    {
        // Each step of the second parameter turns the displays by 30, so a margin of 3 shows 90.
        angle_->SetAngle(Params().Param(2) * 30);
        strokes_->SetAngle(Params().Param(2) * 30);
        brush_->SetAngle(Params().Param(2) * 30);
        brush_->update();
    }

    ArtAngleDisplay* angle_ = nullptr;
    StrokeAngleDisplay* strokes_ = nullptr;
    DibControl* brush_ = nullptr;
    int brushClicks_ = 0;
};

// The filter behind ENTRYPOINT: defaults, the ring engine over the module's parameters, and its
// dialog.
class RingSumFilter : public ArtFilter {
public:
    RingSumFilter() : ArtFilter(ArtFilterInfo{"RingTest", 200, 21}) {}

    void Defaults(ArtParams& p) const override
    {
        // Param(1) and Param(2) agree with ringSize and ringMargin, so the defaults are ring 3 and
        // margin 2, with no noise.
        p.Param(1) = 3;
        p.Param(2) = 2;
        p.Param(3) = 0;
        p.ringSize = 3;
        p.ringMargin = 2;
    }
    std::unique_ptr<FilterEngine> MakeEngine(FilterRecord* record, ArtParams* params) override
    {
        // A failed allocation gives an empty pointer instead of throwing.
        return std::unique_ptr<FilterEngine>(new (std::nothrow) RingSumEngine(record, params));
    }
    std::unique_ptr<ArtFilterDialog> MakeDialog(ArtParams& params, PreviewTile* tile, FilterEngine* engine) override
    {
        return std::make_unique<RingSumDialog>(params, tile, engine);
    }
};

// The filter behind ENTRYPOINT1, with empty info, no defaults and no dialog override; its engine
// ignores the parameters it is given.
class FixedRingFilter : public ArtFilter {
public:
    FixedRingFilter() : ArtFilter(ArtFilterInfo{nullptr, 0, 0}) {}

    void Defaults(ArtParams&) const override {}
    std::unique_ptr<FilterEngine> MakeEngine(FilterRecord* record, ArtParams*) override
    {
        return std::unique_ptr<FilterEngine>(new (std::nothrow) RingSumEngine(record, nullptr));
    }
};

} // namespace

const FilterModuleInfo& FilterModuleDescription()
{
    static const FilterModuleInfo info{"About Art test", "Orvane Plug-in Collection", "Art test v.1.0",
                                       "Art test Plug-in v.1.1"};
    return info;
}

// The filter object is built on the first call and shared by every later selector; About is
// answered by ArtAbout::Show.
extern "C" PI_EXPORT void ENTRYPOINT(int16_t selector, FilterRecord* record, intptr_t*, int16_t* result)
{
    static RingSumFilter filter;
    ArtDispatch(filter, selector, record, result, ArtAbout::Show);
}

// The same dispatch with the fixed-ring filter and no About handler.
extern "C" PI_EXPORT void ENTRYPOINT1(int16_t selector, FilterRecord* record, intptr_t*, int16_t* result)
{
    static FixedRingFilter filter;
    ArtDispatch(filter, selector, record, result);
}
