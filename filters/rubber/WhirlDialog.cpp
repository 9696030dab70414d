/*
 * Builds the Whirl dialog. Its strength goes into the block as the slider's value raised to at
 * least 1, and its two radio buttons set the sense of the turn.
 */
#include "filters/rubber/WhirlDialog.h"

#include <algorithm>

WhirlDialog::WhirlDialog(SevenLongParams* params, PreviewTile* tile, FilterEngine* engine, QWidget* parent)
    : SevenLongDialog(IDD, "Whirl", params, tile, engine, 3, parent)
{
}

void WhirlDialog::CreateFilterControls(QLayout* layout)
{
    strength_ = AddStrength(layout, IDC_STRENGTH, [this](int32_t v) { params_->strength = std::max(1, v); });
    AddRadios(layout, "Direction", {{IDC_CLOCKWISE, "&Clockwise", 0}, {IDC_COUNTERCLOCKWISE, "Cou&nterclockwise", 1}},
              [this](int32_t mode) { params_->direction = mode; });
}

void WhirlDialog::StartFromSettings()
{
    // Size has no control here; it passes from the settings to the block and back unchanged.
    params_->size = ReadSetting("Size", 10);
    StartTrackBar(strength_, ReadSetting("Strength", 50));
    params_->direction = ReadSetting("Direction", 0);
    CheckRadio(params_->direction);
}

void WhirlDialog::WriteSettings()
{
    WriteSetting("Size", params_->size);
    WriteSetting("Strength", params_->strength);
    WriteSetting("Direction", params_->direction);
}
