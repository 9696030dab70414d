/*
 * Prints the calendar sketch centred inside the page's margins at the largest whole percent that
 * fits. LdCalendarPrintPercent picks the scale, and LdCalendarPrintPlacement turns the page layout
 * into a corner and a percent. LdPrintCalendar sets the orientation and document name, then draws
 * the sketch through a scaled sketch DC.
 */
#include "tasks/module/calendar/LdCalendarPrint.h"

#include "tasks/sketch/CVScale.h"
#include "tasks/sketch/CVSketch.h"
#include "tasks/sketch/CVSketchDC.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>

#include <algorithm>

int LdCalendarPrintPercent(const QSize& printable, const QSize& view)
{
    if (view.width() <= 0 || view.height() <= 0)
        return 100;
    // For an area of 3000 x 2000 and a view of 600 x 800, the scale is min(500, 250) = 250.
    return std::min(printable.width() * 100 / view.width(), printable.height() * 100 / view.height());
}

LdCalendarPrintPlace LdCalendarPrintPlacement(const QPageLayout& layout, int resolution, const QSize& view)
{
    const QRect printable = layout.paintRectPixels(resolution);
    // The margin is converted from millimetres to device pixels at 25.4 mm per inch and rounded.
    const int margin = int(kCalendarMarginMm / 25.4 * resolution + 0.5);
    QRect area = layout.fullRectPixels(resolution).adjusted(margin, margin, -margin, -margin) & printable;
    // When the margins leave no room inside the printable area, that whole area is used.
    if (area.isEmpty())
        area = printable;
    const int percent = LdCalendarPrintPercent(area.size(), view);
    const QSize size(view.width() * percent / 100, view.height() * percent / 100);
    const QPoint centred((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
    // The corner is taken relative to the printable area, because the painter's origin on a
    // printer is the paint rectangle's corner.
    return {area.topLeft() + centred - printable.topLeft(), percent};
}

void LdPrintCalendar(QPrinter& printer, CVSketch& sketch, const QSize& viewSize, bool portrait,
                     const std::string& documentName)
{
    // The wait cursor is restored even when the printer cannot be opened.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    printer.setDocName(QString::fromStdString(documentName));
    QPainter painter;
    if (painter.begin(&printer)) {
        const LdCalendarPrintPlace place =
            LdCalendarPrintPlacement(printer.pageLayout(), printer.resolution(), viewSize);
        painter.translate(place.corner);
        CVScale scale;
        scale.Init(place.percent);
        CVSketchDC dc(painter, scale, true);
        sketch.Draw(&dc);
        painter.end();
    }
    QGuiApplication::restoreOverrideCursor();
}
