/*
 * Builds the Perspective dialog's two tilt track bars, each storing its value unchanged into the
 * block, and moves the tilts between the block and the "Perspective" settings section, crossing
 * the keys as noted below.
 */
#include "filters/rubber/PerspectiveDialog.h"

#include "filters/rubber/PerspectiveEngine.h"

PerspectiveDialog::PerspectiveDialog(SevenLongParams* params, PreviewTile* tile, FilterEngine* engine,
                                     QWidget* parent)
    : SevenLongDialog(IDD, "Perspective", params, tile, engine, 13, parent)
{
}

void PerspectiveDialog::CreateFilterControls(QLayout* layout)
{
    // The first tilt narrows rows, the second columns; the settings have
    // always kept them under each other's name.
    first_ = AddTrackBar(layout, {"Horizontal (-99...99):", IDC_FIRST_TILT, IDC_FIRST_TILT_EDIT, 1, 199, 10, -99, 99, -100},
                         [this](int32_t v) { params_->strength = v; });
    second_ = AddTrackBar(layout, {"Vertical (-99...99):", IDC_SECOND_TILT, IDC_SECOND_TILT_EDIT, 1, 199, 10, -99, 99, -100},
                          [this](int32_t v) { params_->size = v; });
}

void PerspectiveDialog::StartFromSettings()
{
    StartTrackBar(first_, PerspectiveEngine::Tilt(ReadSetting("Vertical", 100)));
    StartTrackBar(second_, PerspectiveEngine::Tilt(ReadSetting("Horizontal", 100)));
}

void PerspectiveDialog::WriteSettings()
{
    WriteSetting("Vertical", params_->strength);
    WriteSetting("Horizontal", params_->size);
    // Direction and Freeze have no control in this dialog, so they go back to the settings as the
    // block holds them.
    WriteSetting("Direction", params_->direction);
    WriteSetting("Freeze", params_->freeze);
}
