// Prints a calendar page: one document of one page in the page's
// orientation, the sketch scaled from the view's size to the largest that
// fits the sheet inside its margin, and centred there.
#pragma once

#include <string>

#include <QPoint>
#include <QSize>

class CVSketch;
class QPageLayout;
class QPrinter;

// The white the sheet keeps around the calendar on every side, in
// millimetres; a printer that cannot print as near its edges keeps more.
constexpr double kCalendarMarginMm = 15.0;

// The percentage the view's size is scaled by to fit a printable area.
int LdCalendarPrintPercent(const QSize& printable, const QSize& view);
// Where the page goes on a sheet of layout at resolution (dots per inch):
// the view's size scaled by percent to fit within the margin, centred
// there; corner in the printer's coordinates, which start at the printable
// area's corner.
struct LdCalendarPrintPlace {
    QPoint corner;
    int percent = 100;
};
LdCalendarPrintPlace LdCalendarPrintPlacement(const QPageLayout& layout, int resolution, const QSize& view);

void LdPrintCalendar(QPrinter& printer, CVSketch& sketch, const QSize& viewSize, bool portrait,
                     const std::string& documentName);
