/*
 * Draws the Rubber preview with its grid and turns left-button presses, moves and releases into
 * grabs on the model, which keeps the drag and both grids. When the model's Release reports a
 * change, the grab goes into the block and the base ends the drag.
 */
#include "filters/rubber/RubberMeshWindow.h"

#include <QMouseEvent>
#include <QPainter>

RubberMeshWindow::RubberMeshWindow(RubberParams* params, QWidget* parent) : MeshWindow(parent), params_(params) {}

void RubberMeshWindow::paintEvent(QPaintEvent* event)
{
    PreviewWindow::paintEvent(event);
    model_.NotePaint(QnRect{0, 0, width(), height()});
    QPainter painter(this);
    const QnRect& area = model_.Noted();
    if (model_.Dragging()) {
        // The rest grid is drawn offset by the corner of the noted area; the drag grid is drawn
        // inverted with no offset.
        DrawDotted(painter, model_.RestGrid().Segments(), area.left, area.top);
        DrawInverted(painter, model_.Grid().Segments());
    } else {
        DrawDotted(painter, model_.Grid().Segments(), area.left, area.top);
    }
}

void RubberMeshWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && model_.Press(p.x(), p.y(), *params_))
        repaint();
}

void RubberMeshWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (model_.Move(p.x(), p.y()))
        repaint();
}

void RubberMeshWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && model_.Release(*params_))
        EndDrag();
}
