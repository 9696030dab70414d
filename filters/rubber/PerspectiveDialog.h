// The Perspective dialog: the two tilts, each shown as -99..99 beside its
// track bar (1..199, 100 for none).
#pragma once

#include "filters/rubber/SevenLongDialog.h"

class TrackBarEdit;

// Uses help context 13; the first tilt is stored in the block's strength and the second in its
// size.
class PerspectiveDialog : public SevenLongDialog {
public:
    // The template id handed to the base dialog; the control ids below name the two track bars and
    // their edit boxes.
    static constexpr uint32_t IDD = 177;
    static constexpr uint32_t IDC_FIRST_TILT = 1017;
    static constexpr uint32_t IDC_SECOND_TILT = 1018;
    static constexpr uint32_t IDC_FIRST_TILT_EDIT = 1019;
    static constexpr uint32_t IDC_SECOND_TILT_EDIT = 1020;

    PerspectiveDialog(SevenLongParams* params, PreviewTile* tile, FilterEngine* engine, QWidget* parent = nullptr);

protected:
    void CreateFilterControls(QLayout* layout) override;
    void StartFromSettings() override;
    void WriteSettings() override;

private:
    TrackBarEdit* first_ = nullptr;
    TrackBarEdit* second_ = nullptr;
};
