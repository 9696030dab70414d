/*
 * Reads device resolutions through Qt. For the screen it takes the primary screen's logical DPI,
 * rounded. For the printer it takes the default printer's logical DPI in high-resolution mode.
 * When neither is available it falls back to fixed values: 96 for the screen and 300 for the
 * printer.
 */
#include "editor/dialogs/DeviceResolution.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

namespace {

constexpr int32_t kNoPrinterDpi = 300;
constexpr int32_t kFallbackScreenDpi = 96;

}  // namespace

QnPoint LdScreenResolution()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {kFallbackScreenDpi, kFallbackScreenDpi};
    // Adding 0.5 before truncating rounds to the nearest whole value: 95.6 becomes 96.
    return {int32_t(screen->logicalDotsPerInchX() + 0.5), int32_t(screen->logicalDotsPerInchY() + 0.5)};
}

std::optional<QnPoint> LdDefaultPrinterResolution()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty())
        return std::nullopt;
    QPrinter printer(info, QPrinter::HighResolution);
    const int x = printer.logicalDpiX();
    const int y = printer.logicalDpiY();
    // A printer that reports a non-positive DPI is treated as no printer.
    if (x <= 0 || y <= 0)
        return std::nullopt;
    return QnPoint{x, y};
}

QnPoint LdPrinterResolution()
{
    return LdDefaultPrinterResolution().value_or(QnPoint{kNoPrinterDpi, kNoPrinterDpi});
}
