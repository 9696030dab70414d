/*
 * Builds the Random deformations dialog, whose settings section is "Rnddeformations" while its
 * title is set separately. Choosing a kind from the list stores its index as the block's type and
 * refits the size track bar before the preview is filtered again. The start reads the type first
 * so that the size can be fitted to that kind.
 */
#include "filters/rubber/RandomWarpDialog.h"

#include "filters/rubber/RandomWarpEngine.h"
#include "filters/rubber/RubberStrings.h"
#include "filters/rubber/TrackBarEdit.h"
#include "framework/ControlId.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <algorithm>

RandomWarpDialog::RandomWarpDialog(SevenLongParams* params, PreviewTile* tile, FilterEngine* engine, QWidget* parent)
    : SevenLongDialog(IDD, "Rnddeformations", params, tile, engine, 5, parent)
{
}

void RandomWarpDialog::CreateControls()
{
    SevenLongDialog::CreateControls();
    // Replaces the title that the base set from the section name.
    setWindowTitle("Random deformations");
}

void RandomWarpDialog::CreateFilterControls(QLayout* layout)
{
    strength_ = AddStrength(layout, IDC_STRENGTH, [this](int32_t v) { params_->strength = std::max(1, v); });
    size_ = AddTrackBar(layout, {QString::fromStdString(RubberString(IDS_SIZE_100)), IDC_SIZE, IDC_SIZE_EDIT, 1, 100,
                                 10, 1, 100},
                        [this](int32_t v) { params_->size = std::max(1, v); });
    sizeLabel_ = LabelOf(size_);
    fw::SetControlId(sizeLabel_, IDC_SIZE_LABEL);

    kind_ = AddList(layout, IDC_KIND, {"Ripples", "Erosion", "Excitations"}, [this](int32_t index) {
        params_->type = index;
        // This runs inside the list's store, so the preview filtered right after it already sees
        // the clamped size.
        FitSizeToKind();
    });

    AddFreeze(layout);
}

void RandomWarpDialog::FitSizeToKind()
{
    QSlider* slider = size_->Slider();
    const bool erosion = params_->type == RandomWarpEngine::kErosion;
    slider->setRange(1, erosion ? 16 : 100);
    slider->setTickInterval(erosion ? 1 : 10);
    slider->setPageStep(erosion ? 1 : 10);
    sizeLabel_->setText(QString::fromStdString(RubberString(erosion ? IDS_SIZE_16 : IDS_SIZE_100)));
    // Held to the range, as the track bar shows it.
    size_->SetPosition(std::clamp(params_->size, 1, erosion ? 16 : 100));
    // Takes the slider's value so the block matches what is shown: a size of 50 becomes 16 on
    // Erosion and stays 16 when the kind goes back to Ripples.
    params_->size = slider->value();
}

void RandomWarpDialog::StartFromSettings()
{
    int32_t kind = ReadSetting("Type", RandomWarpEngine::kRipples);
    // A kind no list holds (an edited settings file) starts as Ripples.
    if (kind < RandomWarpEngine::kRipples || kind > RandomWarpEngine::kExcitations)
        kind = RandomWarpEngine::kRipples;
    params_->type = kind;
    // setCurrentIndex does not emit activated, so the fit below has to be called by hand.
    kind_->setCurrentIndex(kind);
    StartTrackBar(strength_, ReadSetting("Strength", 50));
    params_->size = std::max(1, ReadSetting("Size", 50));
    FitSizeToKind();
    // Needs the checkbox that AddFreeze made in CreateFilterControls.
    StartFreeze();
}

void RandomWarpDialog::WriteSettings()
{
    WriteSetting("Strength", params_->strength);
    WriteSetting("Size", params_->size);
    WriteSetting("Type", params_->type);
    WriteSetting("Freeze", params_->freeze);
}
