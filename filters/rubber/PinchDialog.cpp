/*
 * Builds the one dialog behind both Pinch and Punch. The flag picks the title, which is also the
 * settings section, and the help context: 9 for Punch, 8 for Pinch.
 */
#include "filters/rubber/PinchDialog.h"

#include "filters/rubber/RubberStrings.h"

#include <algorithm>

namespace {

// The track bar runs twice as fine as the strength it sets.
int32_t StrengthOf(int32_t position) { return std::max(1, position / 2); }

} // namespace

PinchDialog::PinchDialog(bool punch, SevenLongParams* params, PreviewTile* tile, FilterEngine* engine,
                         QWidget* parent)
    : SevenLongDialog(IDD, RubberString(punch ? IDS_PUNCH : IDS_PINCH), params, tile, engine, punch ? 9 : 8, parent)
{
}

void PinchDialog::CreateFilterControls(QLayout* layout)
{
    // A slider of 1..100 gives a strength of 1..50: position 1 halves to 0 and is raised to 1, and
    // position 100 gives 50.
    strength_ = AddStrength(layout, IDC_STRENGTH, [this](int32_t v) { params_->strength = StrengthOf(v); });
    AddRadios(layout, "Direction",
              {{IDC_RADIAL, "&Radial", 2}, {IDC_VERTICAL, "&Vertical", 0}, {IDC_HORIZONTAL, "&Horizontal", 1}},
              [this](int32_t mode) { params_->direction = mode; });
}

void PinchDialog::StartFromSettings()
{
    // Size has no control here; it is read only so it can be written back unchanged.
    params_->size = ReadSetting("Size", 10);
    StartTrackBar(strength_, ReadSetting("Strength", 50));
    params_->direction = ReadSetting("Direction", 0);
    CheckRadio(params_->direction);
}

void PinchDialog::WriteSettings()
{
    WriteSetting("Size", params_->size);
    // Doubled back into a position: a stored 50 starts the bar at 50, which gives strength 25, and
    // 50 is written again; an odd position such as 51 comes back as 50.
    WriteSetting("Strength", 2 * params_->strength);
    WriteSetting("Direction", params_->direction);
}
