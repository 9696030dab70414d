#include "filters/rubber/WarpDialog.h"

#include "filters/frame/PreviewTile.h"

WarpDialog::WarpDialog(WarpParams* params, PreviewTile* tile, FilterEngine* engine, QWidget* parent)
    : MeshDialog(IDD, "Warp", kHelpContext, params, tile, engine, parent)
{
}

bool WarpDialog::OnInitDialog()
{
    FilterDialogBase::OnInitDialog();
    // The block keeps the last mesh: the dialog opens on it, filtered.
    if (tile_)
        Mesh()->Model().SetTileSize(tile_->width, tile_->height);
    Mesh()->Model().LoadOffsets(*params_);
    ProcessPreview();
    return true;
}
