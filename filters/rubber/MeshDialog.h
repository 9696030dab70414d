// The dialog shape of the filters the user drags on the preview (Rubber,
// Warp): the preview is the filter's mesh window over its parameters, and
// every drag that ends filters the preview again.
#pragma once

#include "filters/frame/FilterDialogBase.h"

class PreviewTile;

template <class Params, class MeshWindow>
class MeshDialog : public FilterDialogBase {
public:
    MeshDialog(uint32_t templateId, const char* title, uint32_t helpContext, Params* params, PreviewTile* tile,
               FilterEngine* engine, QWidget* parent)
        : FilterDialogBase(templateId, tile, engine, helpContext, parent), params_(params), title_(title)
    {
    }

    MeshWindow* Mesh() const { return static_cast<MeshWindow*>(Preview()); }

protected:
    void CreateControls() override
    {
        setWindowTitle(title_);
        FilterDialogBase::CreateControls();
    }

    PreviewWindow* CreatePreviewWindow(QWidget* parent) override
    {
        auto* mesh = new MeshWindow(params_, parent);
        mesh->SetDragEnded([this] { ProcessPreview(); });
        return mesh;
    }

    Params* params_;

private:
    const char* title_;
};
