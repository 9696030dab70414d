// The Rubber dialog: the preview with its stretch grid, where the user
// grabs a point and drags it; each drag is stored in the parameters and the
// preview filtered again.
#pragma once

#include "filters/rubber/MeshDialog.h"
#include "filters/rubber/RubberMeshWindow.h"
#include "filters/rubber/RubberParams.h"

class RubberDialog : public MeshDialog<RubberParams, RubberMeshWindow> {
public:
    static constexpr uint32_t IDD = 173;
    static constexpr uint32_t kHelpContext = 6;

    RubberDialog(RubberParams* params, PreviewTile* tile, FilterEngine* engine, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
};
