/*
 * Maps the system colour indices the editor uses onto roles of the application palette and draws
 * one- or two-line three-dimensional frames in them. LdDrawEdge fetches its four colours afresh on
 * each call, so a palette change shows on its next call.
 */
#include "editor/bars/SysColor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

// Alpha is dropped: a COLORREF holds only red, green and blue.
platform::COLORREF FromQColor(const QColor& c)
{
    return platform::MakeColorRef(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

}  // namespace

platform::COLORREF LdGetSysColor(int32_t index)
{
    // Read on every call rather than kept, so the current palette always answers.
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case LD_COLOR_BTNFACE:
        return FromQColor(palette.color(QPalette::Active, QPalette::Button));
    case LD_COLOR_BTNSHADOW:
        return FromQColor(palette.color(QPalette::Active, QPalette::Dark));
    // Grey text is the only colour taken from the Disabled group; every other case reads the
    // Active group.
    case LD_COLOR_GRAYTEXT:
        return FromQColor(palette.color(QPalette::Disabled, QPalette::ButtonText));
    case LD_COLOR_BTNTEXT:
        return FromQColor(palette.color(QPalette::Active, QPalette::ButtonText));
    case LD_COLOR_BTNHIGHLIGHT:
        return FromQColor(palette.color(QPalette::Active, QPalette::Light));
    case LD_COLOR_3DDKSHADOW:
        return FromQColor(palette.color(QPalette::Active, QPalette::Shadow));
    case LD_COLOR_3DLIGHT:
        return FromQColor(palette.color(QPalette::Active, QPalette::Midlight));
    // Any index without a case, such as 19, gives black.
    default:
        return 0;
    }
}

void LdDraw3dRect(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    // A rect with no area draws nothing; a 1x1 rect gets only the bottom-right colour, since its
    // top and left strips are then zero long.
    if (r.width() < 1 || r.height() < 1)
        return;
    // Top and left stop one pixel short so the bottom-right lines own the corners: for a 10x4 rect
    // at (0,0) the top line covers x 0..8 and the right line x 9, y 0..3.
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

void LdDrawEdge(QPainter& painter, const QRect& r, uint32_t edge)
{
    const QColor highlight = LdQColor(LdGetSysColor(LD_COLOR_BTNHIGHLIGHT));
    const QColor shadow = LdQColor(LdGetSysColor(LD_COLOR_BTNSHADOW));
    const QColor dark = LdQColor(LdGetSysColor(LD_COLOR_3DDKSHADOW));
    const QColor light = LdQColor(LdGetSysColor(LD_COLOR_3DLIGHT));
    // Raised wins when both outer bits are set; LD_EDGE_BUMP gives a raised outer line round a
    // sunken inner one.
    if (edge & LD_BDR_RAISEDOUTER)
        LdDraw3dRect(painter, r, light, dark);
    else if (edge & LD_BDR_SUNKENOUTER)
        LdDraw3dRect(painter, r, shadow, highlight);
    // The inner line sits one pixel in on every side; a rect two pixels or less across leaves it
    // empty, so only the outer line shows.
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (edge & LD_BDR_RAISEDINNER)
        LdDraw3dRect(painter, inner, highlight, shadow);
    else if (edge & LD_BDR_SUNKENINNER)
        LdDraw3dRect(painter, inner, dark, light);
}
