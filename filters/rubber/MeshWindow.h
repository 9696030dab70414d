// The preview control of the dialogs whose mesh the user drags (Rubber,
// Warp): the tile with the mesh over it, dotted at rest and drawn inverted
// while dragged, and the dialog told when a drag has been stored.
#pragma once

#include "filters/frame/PreviewWindow.h"
#include "filters/rubber/MeshPattern.h"

#include <QPainter>
#include <functional>
#include <vector>

class MeshWindow : public PreviewWindow {
public:
    using PreviewWindow::PreviewWindow;

    // Called when a drag has been stored in the parameters.
    void SetDragEnded(std::function<void()> dragEnded) { dragEnded_ = std::move(dragEnded); }

protected:
    // Segments are pairs of points with x and y. Dotted: every pixel of
    // each line from the pattern brush, its origin at (originX, originY).
    template <class Segments>
    static void DrawDotted(QPainter& painter, const Segments& segments, int32_t originX, int32_t originY)
    {
        std::vector<QPoint> white, black;
        for (const auto& [from, to] : segments)
            MeshPattern::WalkLine(from.x, from.y, to.x, to.y, [&](int32_t x, int32_t y) {
                (MeshPattern::White(x, y, originX, originY) ? white : black).emplace_back(x, y);
            });
        painter.setPen(Qt::white);
        painter.drawPoints(white.data(), int(white.size()));
        painter.setPen(Qt::black);
        painter.drawPoints(black.data(), int(black.size()));
    }

    // Drawn twice, the lines vanish: the dragged mesh as it always was.
    template <class Segments>
    static void DrawInverted(QPainter& painter, const Segments& segments)
    {
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(Qt::black);
        for (const auto& [from, to] : segments)
            painter.drawLine(from.x, from.y, to.x, to.y);
    }

    // Tells the dialog, and draws the mesh at rest, also when the preview
    // is off and was not redrawn.
    void EndDrag();

private:
    std::function<void()> dragEnded_;
};
