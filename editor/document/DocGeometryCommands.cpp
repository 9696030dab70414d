// The commands that change the picture's size or orientation through a
// dialog: Resample, Resize, Rotate&Flip (of the whole picture or of the
// selection), and Stitch, which opens the joined picture as a new document.
// Each builds its expression over the current one, labelled with the
// command's menu text, and commits it with its undo step.
#include <memory>
#include <vector>

#include "editor/builtins/CheckedCast.h"
#include "editor/document/DocErrors.h"
#include "editor/document/DocumentHost.h"
#include "editor/document/Lodo40Doc.h"
#include "editor/operations/PictureExprBuilders.h"
#include "editor/progress/EvalControl.h"
#include "editor/dialogs/ResizeDlg.h"
#include "editor/dialogs/RotateFlipDlg.h"
#include "editor/dialogs/RotateFlipSelDlg.h"
#include "editor/dialogs/stitch/StitchDlg.h"
#include "framework/CommandIds.h"
#include "framework/MessageBox.h"
#include "lang/ValueExpr.h"

namespace {

// Resample and Rotate&Flip run only on pictures of these two types (24-bit colour or grey), while
// Resize works on a picture of any type.
bool IsColourOrGrey(int type) { return type == WA_RGB24 || type == WA_GRAY; }

}  // namespace

// Resample is asked for when resample is nonzero and Resize when it is zero. Both share one
// dialog, which is told which it is and opens on the current size and resolutions.
void CLodo40Doc::ResizeOrResample(int resample)
{
    if (!m_picture || (resample && !IsColourOrGrey(PictureType())))
        return;
    LdRunEdit([&] {
        const QnPoint size = GetPictureSize();
        ResizeDlg dialog(size.x, size.y, m_picture->GetHRes(), m_picture->GetVRes(), resample,
                         LdDocumentHost().MainWidget());
        if (dialog.DoModal() != fw::IDOK)
            return;
        // If the dialog gives back the same width, height and both resolutions, no undo step is
        // made and LdNothingToDo reports it.
        const bool sameSize = dialog.width == size.x && dialog.height == size.y;
        if (sameSize && dialog.hRes == m_picture->GetHRes() && dialog.vRes == m_picture->GetVRes()) {
            LdNothingToDo();
            return;
        }
        const PpQnExpr expr = MakeResizeExpr(m_expr, dialog.width, dialog.height, dialog.hRes, dialog.vRes, resample);
        const std::string label = LdDocumentHost().MenuCommandText(resample ? ID_PICTURE_RESAMPLE : ID_PICTURE_RESIZE);
        if (sameSize) {
            // Only the resolution changed: no pixel did.
            const QnRect nothing{};
            // This passes an empty changed rectangle instead of nullptr, so the views have nothing
            // to repaint. No selection region is given, unlike the new-size case below.
            ApplyExpression(expr, &nothing, nullptr, label, true, true);
            return;
        }
        // With a new size, the changed rectangle is nullptr, so the whole picture counts as
        // changed. The selection becomes an empty region and the kept clip result is cleared.
        const QnRgn dropped;
        ApplyExpression(expr, nullptr, &dropped, label, true, true);
        m_clipResult = PpQnExpr();
    });
}

void CLodo40Doc::OnPictureResample() { ResizeOrResample(1); }
void CLodo40Doc::OnPictureResize() { ResizeOrResample(0); }

void CLodo40Doc::OnPictureRotateFlip()
{
    if (!IsColourOrGrey(PictureType()))
        return;
    LdRunEdit([&] {
        const bool interpolation = IsColourOrGrey(PictureType());
        // A non-empty selection box picks the selection dialog, which is given the evaluated mask
        // to work with. Otherwise the whole-picture dialog gets the document's background colour.
        const bool selected = !m_selection.box().IsEmpty();
        PpQnExpr mask;
        std::unique_ptr<RotateFlipBase> dialog;
        if (selected) {
            mask = SelectionMaskExpr();
            PpQnExpr value;
            // The mask expression is evaluated here because the dialog takes a render object, not
            // an expression.
            Evaluate(value, mask, &theEvalControl);
            const PpQnRenderObj maskObj = QnCheckedCast<QnRenderObj>(QnValueOf(value), "Lodo40Doc", __LINE__);
            dialog = std::make_unique<RotateFlipSelDlg>(PpQnRenderObj(m_picture), maskObj, interpolation,
                                                         LdDocumentHost().MainWidget());
        } else {
            dialog = std::make_unique<RotateFlipDlg>(PpQnRenderObj(m_picture), LdDocumentHost().Background(),
                                                      interpolation, LdDocumentHost().MainWidget());
        }
        if (dialog->DoModal() != fw::IDOK)
            return;
        // The check is made on the reduced angle, so no undo step is made when it comes out 0 and
        // neither flip is chosen.
        const long angle = ReduceAngle(dialog->angle);
        if (angle == 0 && !dialog->flipHorizontally && !dialog->flipVertically) {
            LdNothingToDo();
            return;
        }
        // For a selection, the rotate-selection built-in is applied first to the current
        // expression and then to the mask. For the whole picture, the rotate built-in is applied
        // to the current expression, with the background passed as a long.
        const PpQnExpr expr =
            selected ? PpQnExpr(PpQnExpr(MakeRotateSelectionExpr(angle, dialog->flipHorizontally,
                                                                 dialog->flipVertically, dialog->interpolate),
                                         m_expr),
                                mask)
                     : PpQnExpr(MakeRotateExpr(angle, long(LdDocumentHost().Background()), dialog->flipHorizontally,
                                               dialog->flipVertically, dialog->interpolate),
                                m_expr);
        // Both cases treat the whole picture as changed and clear the selection to an empty
        // region.
        const QnRgn dropped;
        ApplyExpression(expr, nullptr, &dropped, LdDocumentHost().MenuCommandText(ID_PICTURE_ROTATE_FLIP), true, true);
    });
}

void CLodo40Doc::OnPictureStitch()
{
    CLdDocumentHost& host = LdDocumentHost();
    LdRunEdit([&] {
        const std::vector<CLodo40Doc*> documents = host.OpenPictures();
        CLodo40Doc* const active = host.ActivePicture();
        std::vector<StitchPicture> pictures;
        // activeIndex stays -1 if the active picture is not among the open ones. The picture list
        // is built in the same order as documents.
        int activeIndex = -1;
        for (CLodo40Doc* doc : documents) {
            if (doc == active)
                activeIndex = int(pictures.size());
            pictures.push_back({doc->GetTitle(), PpQnRenderObj(doc->GetPicture())});
        }
        StitchDlg dialog(std::move(pictures), activeIndex, nullptr);
        if (dialog.DoModal() != fw::IDOK || !dialog.HasBoth())
            return;
        // The dialog's indices point into documents directly, which works only because pictures
        // was filled in the same order.
        const CLodo40Doc* lower = documents[size_t(dialog.lowerIndex)];
        const CLodo40Doc* upper = documents[size_t(dialog.upperIndex)];
        // File > New reads this request in its Expression case, which takes expr and label and
        // builds the new document from them.
        NewDocumentRequest& request = host.NewRequest();
        request.mode = NewDocumentRequest::Expression;
        request.expr = MakeStitchExpr(lower->m_expr, upper->m_expr, dialog.xShift, dialog.yShift, dialog.transparency,
                                      long(host.Background()));
        // The request is the new document's only while File > New runs,
        // also when making the document fails.
        struct ResetRequest {
            NewDocumentRequest& request;
            ~ResetRequest() { request = NewDocumentRequest{}; }
        } reset{request};
        // The new document is made by this command and holds the stitch expression; the current
        // document is left unchanged.
        host.SendCommand(fw::ID_FILE_NEW);
    });
}
