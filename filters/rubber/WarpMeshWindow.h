// The preview control of the Warp dialog: the tile with the mesh over it,
// dotted with filled handles at rest, drawn inverted while a handle is
// dragged.
#pragma once

#include "filters/rubber/MeshWindow.h"
#include "filters/rubber/WarpMeshModel.h"
#include "filters/rubber/WarpParams.h"

class WarpMeshWindow : public MeshWindow {
public:
    WarpMeshWindow(WarpParams* params, QWidget* parent = nullptr);

    WarpMeshModel& Model() { return model_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    WarpParams* params_;
    WarpMeshModel model_;
};
