/*
 * Builds the Wave dialog and moves its strength, number of waves and direction between the block
 * and the "Wave" settings section.
 */
#include "filters/rubber/WaveDialog.h"

#include <algorithm>

namespace {

// Position 1..100 halves to a strength of 1..50, with 1 raised from 0; the settings keep the
// doubled value.
int32_t StrengthOf(int32_t position) { return std::max(1, position / 2); }
// A position of 0 still gives one wave, and other positions pass through, so a stored Size of 10
// starts the bar at 10 and writes 10 back.
int32_t WavesOf(int32_t position) { return position == 0 ? 1 : position; }

} // namespace

WaveDialog::WaveDialog(SevenLongParams* params, PreviewTile* tile, FilterEngine* engine, QWidget* parent)
    : SevenLongDialog(IDD, "Wave", params, tile, engine, 12, parent)
{
}

void WaveDialog::CreateFilterControls(QLayout* layout)
{
    strength_ = AddStrength(layout, IDC_STRENGTH, [this](int32_t v) { params_->strength = StrengthOf(v); });
    // The edit box takes up to 100 like the others; the track bar stops at 50.
    waves_ = AddTrackBar(layout, {"&Number of waves (1...50):", IDC_WAVES, IDC_WAVES_EDIT, 1, 50, 10, 1, 100},
                         [this](int32_t v) { params_->size = WavesOf(v); });
    AddRadios(layout, "Direction",
              {{IDC_RADIAL, "&Radial", 2}, {IDC_VERTICAL, "&Vertical", 0}, {IDC_HORIZONTAL, "&Horizontal", 1}},
              [this](int32_t mode) { params_->direction = mode; });
}

void WaveDialog::StartFromSettings()
{
    StartTrackBar(waves_, ReadSetting("Size", 10));
    StartTrackBar(strength_, ReadSetting("Strength", 50));
    // Defaults to 2, the Radial button.
    params_->direction = ReadSetting("Direction", 2);
    CheckRadio(params_->direction);
}

void WaveDialog::WriteSettings()
{
    WriteSetting("Size", params_->size);
    WriteSetting("Strength", 2 * params_->strength);
    WriteSetting("Direction", params_->direction);
}
