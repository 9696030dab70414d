/*
 * Paints the swatch as a flat fill of `colour` inside a sunken edge. A left press runs the colour
 * dialog, repaints and emits clicked(). Presses and releases of any other button go to the
 * ordinary button handling.
 */
#include "editor/bars/ColorButton.h"

#include "editor/bars/SysColor.h"

#include <QMouseEvent>
#include <QPainter>

CColorButton::CColorButton(QWidget* parent) : QAbstractButton(parent)
{
    // The fill covers the whole rectangle, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), LdQColor(colour));
    LdDrawEdge(painter, rect(), LD_BDR_SUNKENOUTER);
}

void CColorButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    if (const auto chosen = fw::RunColorDialog(colour, nullptr))
        colour = *chosen;
    update();
    emit clicked(false);
}

void CColorButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The press was ours alone: no click follows it.
    if (event->button() != Qt::LeftButton)
        QAbstractButton::mouseReleaseEvent(event);
}
