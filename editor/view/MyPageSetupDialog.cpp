/*
 * Draws the document's picture on the page setup dialog's sample page, in place of the greek text
 * and scaled to fit with its aspect kept. It returns false for any other sample part, when there
 * is no document, and when the picture has no area.
 */
#include "editor/view/MyPageSetupDialog.h"

#include "blt/Blt.h"
#include "blt/qt/QPainterDC.h"
#include "editor/document/Lodo40Doc.h"
#include "editor/progress/LdWaitCursor.h"
#include "editor/view/Lodo40View.h"
#include "render/XForm.h"

#include <QPainter>
#include <algorithm>

CMyPageSetupDialog::CMyPageSetupDialog(QPrinter& printer, const fw::PageMargins& margins, CLodo40Doc* doc,
                                       QWidget* parent)
    : fw::PageSetupDialog(printer, margins, parent), doc_(doc)
{
}

bool CMyPageSetupDialog::OnDrawPage(QPainter& painter, SamplePart part, const QRect& rect)
{
    if (part != SamplePart::GreekText || !doc_)
        return false;
    const QnPoint size = doc_->GetPictureSize();
    if (size.x <= 0 || size.y <= 0)
        return false;
    const QnRect f = FitRectKeepAspect(QnRect{0, 0, size.x, size.y},
                                       QnRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()});
    // A fit with no area still returns true, so that sample part stays blank.
    if (f.IsEmpty())
        return true;
    const QnXFormXY fit(QnXForm(0, size.x, 0, int32_t(f.Width())), QnXForm(0, size.y, 0, int32_t(f.Height())));
    const QnRgn clip(f);
    // The tiles are no larger than the fitted rectangle and at most 512 pixels a side; a 300 x 700
    // fit gets 300 x 512 tiles.
    QnBlt blitter(std::min<int32_t>(int32_t(f.Width()), 512), std::min<int32_t>(int32_t(f.Height()), 512));
    LdWaitCursor wait;
    QPainterDC dc(painter);
    doc_->DrawPicture(dc, &clip, -f.left, -f.top, fit, QnXFormXY(), nullptr, &blitter);
    return true;
}
