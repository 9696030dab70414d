/*
 * Paints grabbed pictures of a bar's shown controls in their old places, shifted by an offset that
 * Move adds to at each slide step.
 */
#include "editor/bars/LdBarSlidePicture.h"

#include <QPainter>
#include <QPaintEvent>

CLdBarSlidePicture::CLdBarSlidePicture(QWidget& bar, const std::vector<QWidget*>& controls) : QWidget(&bar)
{
    // Clicks pass through the picture to the bar beneath, and only the pieces are painted over it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    for (QWidget* control : controls)
        if (control && control->isVisible())
            pieces_.push_back({control->grab(), control->pos()});
    setGeometry(bar.rect());
    show();
    raise();
}

void CLdBarSlidePicture::Move(const QPoint& delta)
{
    offset_ += delta;
    update();
}

void CLdBarSlidePicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    for (const Piece& piece : pieces_)
        painter.drawPixmap(piece.at + offset_, piece.picture);
}
