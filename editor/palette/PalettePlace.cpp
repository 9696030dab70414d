/*
 * Works out the palette's opening rectangle from the stored settings, the main window's rectangle
 * and the available area of each screen, which Desktop collects from every screen Qt reports.
 */
#include "editor/palette/PalettePlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

QRect LdPalettePlace::Of(const LdPaletteStored& stored, const QRect& mainWindow, const std::vector<QRect>& desktop)
{
    // A non-positive stored width or height falls back on its own. Stored width -1 and height 200
    // give 480 x 200.
    const QSize size(stored.width > 0 ? stored.width : kFirstWidth, stored.height > 0 ? stored.height : kFirstHeight);
    const QPoint kept(stored.x, stored.y);
    const bool onDesktop =
        std::any_of(desktop.begin(), desktop.end(), [&](const QRect& area) { return area.contains(kept); });
    if (onDesktop)
        return QRect(kept, size);
    QRect centred(QPoint(0, 0), size);
    centred.moveCenter(mainWindow.center());
    return centred;
}

std::vector<QRect> LdPalettePlace::Desktop()
{
    std::vector<QRect> desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop.push_back(screen->availableGeometry());
    return desktop;
}
