// The Whirl dialog: the strength of the turn and its sense.
#pragma once

#include "filters/rubber/SevenLongDialog.h"

class TrackBarEdit;

// Uses help context 3; it stores the strength without halving it, unlike Wave and Pinch, and keeps
// Size only to write it back.
class WhirlDialog : public SevenLongDialog {
public:
    static constexpr uint32_t IDD = 176;
    static constexpr uint32_t IDC_STRENGTH = 1050;
    // The radio modes: Clockwise stores 0 and Counterclockwise stores 1, with 0 as the default.
    static constexpr uint32_t IDC_CLOCKWISE = 1051;
    static constexpr uint32_t IDC_COUNTERCLOCKWISE = 1052;

    WhirlDialog(SevenLongParams* params, PreviewTile* tile, FilterEngine* engine, QWidget* parent = nullptr);

protected:
    void CreateFilterControls(QLayout* layout) override;
    void StartFromSettings() override;
    void WriteSettings() override;

private:
    TrackBarEdit* strength_ = nullptr;
};
