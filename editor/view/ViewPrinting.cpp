// Page Setup and the printing of a picture view: the document is one page,
// the picture fitted with its aspect into the page inside the user's
// margins.
#include "editor/view/Lodo40View.h"

#include "blt/Blt.h"
#include "blt/qt/QPainterDC.h"
#include "editor/document/DocErrors.h"
#include "editor/document/Lodo40Doc.h"
#include "editor/view/MyPageSetupDialog.h"
#include "framework/App.h"
#include "render/XForm.h"

#include <algorithm>

#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

QnRect FitRectKeepAspect(const QnRect& inner, const QnRect& outer)
{
    const int64_t w = inner.Width(), h = inner.Height(), W = outer.Width(), H = outer.Height();
    if (w <= 0 || h <= 0)
        return QnRect{outer.left, outer.top, outer.left, outer.top};
    if (h * W <= w * H) {
        const int32_t height = int32_t(h * W / w);
        const int32_t top = (outer.bottom - height + outer.top) / 2;
        return QnRect{outer.left, top, outer.right, top + height};
    }
    const int32_t width = int32_t(w * H / h);
    const int32_t left = (outer.left - width + outer.right) / 2;
    return QnRect{left, outer.top, left + width, outer.bottom};
}

QnRect PrintedPictureRect(const QnPoint& picture, const QRect& page, int32_t dpi, const fw::PageMargins& margins)
{
    // Device pixels per hundredth of a millimetre, the horizontal resolution
    // for both directions.
    const double k = dpi / 2540.0;
    const QnRect printable{page.x() + int32_t((margins.margins.left() - margins.minMargins.left()) * k),
                           page.y() + int32_t((margins.margins.top() - margins.minMargins.top()) * k),
                           page.x() + page.width() - int32_t((margins.margins.right() - margins.minMargins.right()) * k),
                           page.y() + page.height() -
                               int32_t((margins.margins.bottom() - margins.minMargins.bottom()) * k)};
    return FitRectKeepAspect(QnRect{0, 0, picture.x, picture.y}, printable);
}

QSize PrintedImageSize(const QnPoint& picture, const QnRect& onPage)
{
    if (onPage.Width() >= picture.x || onPage.Height() >= picture.y)
        return QSize(picture.x, picture.y);
    return QSize(std::max<int32_t>(1, int32_t(onPage.Width())), std::max<int32_t>(1, int32_t(onPage.Height())));
}

namespace {

// The part of the paper the printer can print on, in the device pixels of
// a painter on it (whose origin is the corner of the printer's paint
// rectangle, inside whatever margins the printer holds), and the printer's
// least margins in hundredths of a millimetre.
QRect PrintableArea(const QPrinter& printer, QMarginsF& minMargins)
{
    const QPageLayout layout = printer.pageLayout();
    QPageLayout atMinimum = layout;
    atMinimum.setMargins(layout.minimumMargins());
    QPageLayout inMillimetres = layout;
    inMillimetres.setUnits(QPageLayout::Millimeter);
    minMargins = inMillimetres.minimumMargins() * 100.0;
    const int dpi = printer.resolution();
    return atMinimum.paintRectPixels(dpi).translated(-layout.paintRectPixels(dpi).topLeft());
}

// Margins never inside the printer's least ones: what lies there is lost.
fw::PageMargins MarginsOnPrinter(const fw::PageMargins& user, const QMarginsF& minMargins)
{
    fw::PageMargins m;
    m.minMargins = minMargins;
    m.margins = QMarginsF(std::max(user.margins.left(), minMargins.left()), std::max(user.margins.top(), minMargins.top()),
                          std::max(user.margins.right(), minMargins.right()),
                          std::max(user.margins.bottom(), minMargins.bottom()));
    return m;
}

} // namespace

void CLodo40View::OnFilePageSetup()
{
    fw::PageMargins margins = margins_;
    CMyPageSetupDialog dialog(fw::App::Get()->GetPrinter(), margins, GetDocument(), window());
    if (fw::RunPageSetupDialog(dialog, margins))
        margins_ = margins;
}

bool CLodo40View::OnPreparePrinting(fw::PrintInfo& info)
{
    info.minPage = 1;
    info.maxPage = 1;
    return DoPreparePrinting(info);
}

void CLodo40View::OnDraw(QPainter& painter)
{
    CLodo40Doc* doc = GetDocument();
    QPrinter* printer = dynamic_cast<QPrinter*>(painter.device());
    if (!doc || !printer)
        return;
    const QnPoint size = doc->GetPictureSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    QMarginsF minMargins;
    const QRect page = PrintableArea(*printer, minMargins);
    const QnRect f = PrintedPictureRect(size, page, printer->resolution(), MarginsOnPrinter(margins_, minMargins));
    if (f.IsEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Paper gets the full pixels, never the reduced copy a screen may show
    // while they wait; should they fail, the blitter draws what it can.
    LdRunEdit([&] { doc->GetPicture()->EnsurePixels(); });
    // One image, never larger than the picture nor than the device pixels it
    // covers, which the printer scales onto the fitted rectangle: drawn
    // there tile by tile, every tile would be an image of its own.
    const QSize pixels = PrintedImageSize(size, f);
    QImage image(pixels, QImage::Format_RGB32);
    {
        QPainter onImage(&image);
        const QnXFormXY fit(QnXForm(0, size.x, 0, pixels.width()), QnXForm(0, size.y, 0, pixels.height()));
        QnBlt blitter(128, 128);
        const QnRgn clip(QnRect{0, 0, pixels.width(), pixels.height()});
        QPainterDC dc(onImage);
        doc->DrawPicture(dc, &clip, 0, 0, fit, QnXFormXY(), nullptr, &blitter);
    }
    painter.drawImage(QRect(f.left, f.top, int(f.Width()), int(f.Height())), image);
    QGuiApplication::restoreOverrideCursor();
}
