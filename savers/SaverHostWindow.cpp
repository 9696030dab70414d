/*
 * Asks the X server for a window's geometry over Qt's xcb connection. It returns nothing when
 * there is no X connection, when the id is outside 1..0x1FFFFFFF, or when the request fails.
 */
#include "savers/SaverHostWindow.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

std::optional<QSize> SaverHostWindow::ClientSize(uint64_t window)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // X window ids are 29 bits: a larger number names none.
    if (!connection || window == 0 || window > 0x1FFFFFFF)
        return std::nullopt;
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_drawable_t(window)), &error);
    // The error and the reply are both malloc'd for the caller to free; free ignores null.
    std::free(error);
    if (!geometry)
        return std::nullopt;
    const QSize size(geometry->width, geometry->height);
    std::free(geometry);
    return size;
}
