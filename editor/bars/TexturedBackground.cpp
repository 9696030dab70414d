/*
 * Builds the background tile from program bitmap 161 by recolouring its key colours, then paints
 * it across an area so that neighbouring windows of the main window continue one pattern.
 * LdTextureTile loads and recolours the bitmap on every call, and PaintTexturedBackground calls it
 * on every paint; LdTileStart gives the first tile's position on each axis.
 */
#include "editor/bars/TexturedBackground.h"

#include "editor/bars/ProgramEnvironment.h"
#include "editor/bars/SysColor.h"
#include "framework/App.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr uint32_t kTextureBitmap = 161;

// The window whose client area the tiles are aligned to.
QWidget* MainWindowOf(QWidget* wnd)
{
    // The application's main widget comes first; without an application or a main widget, the
    // top-level window of wnd is used.
    if (fw::App* app = fw::App::Get()) {
        if (QWidget* main = app->GetMainWidget())
            return main;
    }
    return wnd ? wnd->window() : nullptr;
}

}  // namespace

int32_t LdTileStart(int32_t areaStart, int32_t areaInMain, int32_t origin, int32_t tile)
{
    // A floored remainder: an area left of (or above) the origin must still
    // start its first tile at or before its edge, or a strip of it would
    // stay unpainted.
    int64_t phase = (int64_t(areaInMain) - origin) % tile;
    // Example with origin 0 and tile 16: areaInMain -5 gives -5 % 16 = -5, shifted to 11, so the
    // first tile starts 11 before the edge; areaInMain 21 gives phase 5. tile must be nonzero.
    if (phase < 0)
        phase += tile;
    return int32_t(areaStart - phase);
}

QImage LdTextureTile()
{
    const auto bitmap = LdLoadProgramBitmap(kTextureBitmap);
    if (!bitmap || bitmap->isNull())
        return QImage();
    // RGB32 makes each scan line a run of QRgb words that the loop rewrites in place; the top byte
    // is masked off before comparing.
    QImage tile = bitmap->convertToFormat(QImage::Format_RGB32);
    const QRgb face = LdQColor(LdGetSysColor(LD_COLOR_BTNFACE)).rgb();
    const QRgb highlight = LdQColor(LdGetSysColor(LD_COLOR_BTNHIGHLIGHT)).rgb();
    const QRgb shadow = LdQColor(LdGetSysColor(LD_COLOR_BTNSHADOW)).rgb();
    for (int y = 0; y < tile.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < tile.width(); ++x) {
            switch (line[x] & 0xFFFFFF) {
            case 0x0000FF:
                line[x] = face;
                break;
            case 0xFF0000:
                line[x] = highlight;
                break;
            case 0x00FF00:
                line[x] = shadow;
                break;
            default:
                break;
            }
        }
    }
    return tile;
}

void PaintTexturedBackground(QWidget* wnd, QPainter& dc, const QRect& area, const QPoint& origin)
{
    if (area.isEmpty())
        return;
    const QImage tile = LdTextureTile();
    if (tile.isNull()) {
        // Without the bitmap the whole area gets the flat button face.
        dc.fillRect(area, LdQColor(LdGetSysColor(LD_COLOR_BTNFACE)));
        return;
    }
    QPoint inMain = area.topLeft();
    // When wnd is the main window itself, or no window is known, the area's client coordinates
    // already are its place in the main window.
    if (QWidget* main = MainWindowOf(wnd); wnd && main && main != wnd)
        inMain = wnd->mapToGlobal(area.topLeft()) - main->mapToGlobal(QPoint(0, 0));
    const int32_t left = LdTileStart(area.left(), inMain.x(), origin.x(), tile.width());
    const int32_t top = LdTileStart(area.top(), inMain.y(), origin.y(), tile.height());
    dc.save();
    // Intersecting keeps any clip the caller set, and stops the first tiles, which start before
    // the area's edge, from painting outside it; restore puts the old clip back.
    dc.setClipRect(area, Qt::IntersectClip);
    // Tiles are stepped until one would start past the bottom or right edge, so the last row and
    // column may be cut by the clip.
    for (int32_t y = top; y <= area.bottom(); y += tile.height()) {
        for (int32_t x = left; x <= area.right(); x += tile.width())
            dc.drawImage(QPoint(x, y), tile);
    }
    dc.restore();
}
