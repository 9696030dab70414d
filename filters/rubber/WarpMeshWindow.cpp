/*
 * Draws the Warp preview with its mesh and handles and turns left-button presses, moves and
 * releases into handle drags on the model. A press needs no block; when the model's Release
 * reports a change, the mesh is stored in the block and the drag ends.
 */
#include "filters/rubber/WarpMeshWindow.h"

#include <QMouseEvent>
#include <QPainter>

WarpMeshWindow::WarpMeshWindow(WarpParams* params, QWidget* parent) : MeshWindow(parent), params_(params) {}

void WarpMeshWindow::paintEvent(QPaintEvent* event)
{
    PreviewWindow::paintEvent(event);
    model_.NotePaint(QnRect{0, 0, width(), height()});
    QPainter painter(this);
    const auto pieces = model_.Pieces();
    if (model_.Dragging()) {
        DrawInverted(painter, pieces);
        // While a handle is dragged, only the inverted mesh is drawn, with no handles.
        return;
    }
    DrawDotted(painter, pieces, 0, 0);
    for (int32_t j = 0; j < WarpParams::kHandles; ++j)
        for (int32_t i = 0; i < WarpParams::kHandles; ++i) {
            const WarpMeshModel::Point p = model_.Shown(i, j);
            // A 9 by 9 square centred on the handle, running from p.x-4 to p.x+4.
            painter.fillRect(p.x - 4, p.y - 4, 9, 9, Qt::black);
        }
}

void WarpMeshWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && model_.Press(p.x(), p.y()))
        repaint();
}

void WarpMeshWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (model_.Move(p.x(), p.y()))
        repaint();
}

void WarpMeshWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && model_.Release(*params_))
        EndDrag();
}
