// The Warp dialog: the preview with the mesh whose handles the user drags;
// it opens on the mesh the block holds.
#pragma once

#include "filters/rubber/MeshDialog.h"
#include "filters/rubber/WarpMeshWindow.h"
#include "filters/rubber/WarpParams.h"

class WarpDialog : public MeshDialog<WarpParams, WarpMeshWindow> {
public:
    static constexpr uint32_t IDD = 174;
    static constexpr uint32_t kHelpContext = 4;

    WarpDialog(WarpParams* params, PreviewTile* tile, FilterEngine* engine, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
};
