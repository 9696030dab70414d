/*
 * Implements the document's commit path and its framework glue. An edit calls ApplyExpression,
 * which captures the current state and has SetPictureFromExpression evaluate the new expression
 * through Evaluate and EvalInContext on the document's machine. It then pushes or widens an undo
 * record, clears the redo side, recomputes the modified flag and frees the pictures the histories
 * let go. The modified flag drives a trailing '*' on the title, which UnmarkedTitle, GetPromptName
 * and SetPathName keep consistent. Drawing and export read only m_picture, and the message map
 * routes the menu commands, plug-in and built-in effect ranges included, to their handlers.
 */
#include "editor/document/Lodo40Doc.h"
#include "editor/effects/BuiltinEffectTable.h"

#include "base/QnMemAlloc.h"
#include "blt/Blt.h"
#include "editor/builtins/CheckedCast.h"
#include "editor/operations/DibExport.h"
#include "editor/document/DocumentHost.h"
#include "editor/document/EvaluationScope.h"
#include "editor/document/ForgetResults.h"
#include "editor/document/WorkDisplay.h"
#include "editor/operations/PixelColor.h"
#include "editor/operations/FlRgn.h"
#include "editor/progress/EvalControl.h"
#include "framework/CmdUI.h"
#include "framework/CommandIds.h"
#include "lang/ValueExpr.h"

FW_IMPLEMENT_DYNCREATE(CLodo40Doc, fw::Document)

CLodo40Doc::CLodo40Doc()
{
    TrimUndoLists();
    // The selection's value expression is made from the empty selection at once, so
    // GetSelectionValue has an expression before the first edit.
    m_selectionValue = MakeRgnValueExpr(m_selection);
}

CLodo40Doc::~CLodo40Doc()
{
    // The pictures the document computed go with it, rather than staying
    // cached in its expressions for as long as memory lasts. What another
    // document or the clipboard holds stays theirs.
    m_reduct = nullptr;
    // These references are dropped before the walk below. The current picture counts as a held
    // result, and while it is held the walk would keep it.
    m_picture = nullptr;
    m_clipResult = nullptr;
    // Both histories are cleared for good, since a closed document keeps nothing to read its files
    // again. The flags this sets are taken by FreeForgottenResults together with the walk's
    // answer.
    m_redo.Clear(true);
    m_undo.Clear(true);
    FreeForgottenResults(LdForgetResults({m_expr}, true));
}

PpQnExpr CLodo40Doc::EvalInContext(PpQnExpr& result, const PpQnExpr& expr, QnMachineContext& machine,
                                   QnEvalControl* control)
{
    const LdEvaluationScope running;
    // The result is assigned only after eval returns, so when eval raises, the caller's result
    // keeps its old value. The scope object stays alive for the whole evaluation.
    result = machine.eval(expr, control);
    return result;
}

PpQnExpr CLodo40Doc::Evaluate(PpQnExpr& result, const PpQnExpr& expr, QnEvalControl* control)
{
    if (!control)
        return EvalInContext(result, expr, m_machine, nullptr);
    // The wrapper lives on the stack only for this call and refers to both the caller's control
    // and this document.
    CLdViewsFollowingControl followed(*control, *this);
    return EvalInContext(result, expr, m_machine, &followed);
}

CLodo40Doc::State CLodo40Doc::CurrentState() const
{
    return State{m_expr, m_reduct, m_source, m_label, m_selection};
}

void CLodo40Doc::SetPictureFromExpression(const PpQnExpr& expr, const QnRect* changed, const QnRgn* selection,
                                          const std::string& label, bool update, QnEvalControl* control,
                                          int64_t hint)
{
    // Result and picture are computed into locals before any member is assigned. A throw from
    // Evaluate or from the cast therefore leaves the document exactly as it was.
    PpQnExpr result;
    PpQnPicture picture;
    if (expr) {
        Evaluate(result, expr, control);
        picture = QnCheckedCast<QnPicture>(QnValueOf(result), "Lodo40Doc", 209);
    }
    // A null expr leaves result and picture null, so the document then holds no picture.
    m_expr = expr;
    m_reduct = result;
    m_picture = picture;
    m_label = label;
    // A null selection keeps the current one. Otherwise the region and its value expression are
    // replaced together, so the two always describe the same region.
    if (selection) {
        m_selection = *selection;
        m_selectionValue = MakeRgnValueExpr(m_selection);
    }
    if (update)
        fw::Document::UpdateAllViews(nullptr, hint, changed);
}

void CLodo40Doc::ApplyExpression(const PpQnExpr& expr, const QnRect* changed, const QnRgn* selection,
                                 const std::string& label, bool update, bool newRecord)
{
    // The old state must be captured before SetPictureFromExpression overwrites the members,
    // because the undo record is built from it.
    const State old = CurrentState();
    SetPictureFromExpression(expr, changed, selection, label, update, &theEvalControl);
    // The new state no longer comes straight from a source descriptor. The old source goes into
    // the record, so an undo can restore it.
    m_source = nullptr;
    if (newRecord) {
        // A null changed rectangle is recorded as an empty rect with whole set to 1, meaning the
        // whole picture changed.
        UndoRecord record{old.expr, changed ? *changed : QnRect{}, changed ? 0 : 1, old.source, old.selection,
                          old.label};
        // The previous result is pushed with its record, so the history keeps that picture.
        m_undo.Push(std::move(record), old.reduct);
        ++m_stepsSinceSave;
    } else if (!m_undo.Empty() && !m_undo.Last().whole) {
        UndoRecord& top = m_undo.Last();
        if (!changed)
            top.whole = 1;
        else
            top.rect = QnExtendBox(top.rect, *changed);
    }
    // The states undone leave, but what they were built over stays.
    m_redo.Clear(false);
    // UpdateModified treats a count of zero as the saved state, yet the state just committed is
    // new. When the count is zero or less here, clearing m_savedReachable keeps the document
    // marked modified until the next save.
    if (m_stepsSinceSave <= 0)
        m_savedReachable = 0;
    UpdateModified();
    FreeForgottenResults();
}

void CLodo40Doc::FreeForgottenResults(bool forgotten)
{
    // Both asked: each forgets its flag.
    const bool undo = m_undo.TakeForgotten();
    const bool redo = m_redo.TakeForgotten();
    // When neither history nor the caller forgot anything, no collection runs.
    if (!undo && !redo && !forgotten)
        return;
    // Now, rather than when the heap next doubles: the pictures are large,
    // and the next edit makes one more.
    QnObj::CollectGarbage(QnObj::DF_FIX, -1);
    // The edit's own buffers (decoders, effects, masks) went back to
    // malloc, which keeps what it was given: it goes back to the system,
    // and so does what the other allocators keep (the tile chunks the
    // freed pictures emptied, the large blocks of their regions), which
    // would wait for the next edit. At rest the program holds the
    // pictures the depth allows; the next edit takes fresh pages.
    QnReturnFreedMemory();
}

void CLodo40Doc::UpdateModified()
{
    // The document is unmodified only when the saved state is still reachable and no step
    // separates it from the current one. For example, after a save and one edit the count is 1, so
    // the document is modified.
    SetModifiedFlag(!(m_savedReachable != 0 && m_stepsSinceSave == 0));
}

void CLodo40Doc::SetSelection(const QnRgn& region)
{
    m_selection = region;
    m_selectionValue = MakeRgnValueExpr(m_selection);
}

void CLodo40Doc::SetModifiedFlag(bool modified)
{
    // At most one '*' is appended, and it is removed only when it is the last character. An empty
    // title is left untouched, but modified_ is set regardless.
    std::string title = GetTitle();
    if (!title.empty()) {
        if (modified && title.back() != '*')
            SetTitle(title + "*");
        else if (!modified && title.back() == '*')
            SetTitle(title.substr(0, title.size() - 1));
    }
    modified_ = modified;
}

std::string CLodo40Doc::UnmarkedTitle() const
{
    const std::string& title = GetTitle();
    // The mark is stripped only while modified_ is set, so an unmodified title that happens to end
    // in '*' is kept whole. For example, "Picture1*" while modified gives "Picture1".
    return modified_ && !title.empty() && title.back() == '*' ? title.substr(0, title.size() - 1) : title;
}

std::string CLodo40Doc::GetPromptName() const
{
    // A document with no file yet prompts with its unmarked title; otherwise the framework's own
    // name is used.
    return GetPathName().empty() && !UnmarkedTitle().empty() ? UnmarkedTitle() : fw::Document::GetPromptName();
}

void CLodo40Doc::SetPathName(const std::string& path, bool addToRecentFiles)
{
    fw::Document::SetPathName(path, addToRecentFiles);
    // The framework's SetPathName resets the title from the path, and reapplying the current flag
    // puts the '*' back when the document is modified.
    SetModifiedFlag(modified_);
}

QnPoint CLodo40Doc::GetPictureSize() const
{
    if (!m_picture)
        return QnPoint{0, 0};
    // The size is read as right and bottom, so the picture's rectangle is taken to start at the
    // origin. With no picture the size is 0 by 0.
    const QnRect r = m_picture->GetRect(QnXFormXY());
    return QnPoint{r.right, r.bottom};
}

uint32_t CLodo40Doc::GetPixelColor(const QnPoint& p) const
{
    return m_picture ? GetRenderObjPixelColor(PpQnRenderObj(m_picture), p) : 0;
}

void CLodo40Doc::DrawPicture(DeviceContext& dc, const QnRgn* clip, int32_t x, int32_t y, const QnXFormXY& xf1,
                             const QnXFormXY& xf2, QnRenderProgress* progress, QnBlt* blt) const
{
    if (!m_picture)
        return;
    // Without a clip, the whole picture is drawn through a region whose bounds are half the int32
    // limits.
    const QnRgn everything(QnRect{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2});
    if (blt) {
        blt->Draw(dc, clip ? *clip : everything, PpQnRenderObj(m_picture), x, y, xf1, xf2, 0, progress);
        return;
    }
    // Without a caller's QnBlt, a temporary one is made for this call only.
    QnBlt temporary(128, 128);
    temporary.Draw(dc, clip ? *clip : everything, PpQnRenderObj(m_picture), x, y, xf1, xf2, 0, progress);
}

std::vector<uint8_t> CLodo40Doc::RenderToDib()
{
    // RenderToDib always passes 3, while RenderToNativeDib passes 3 only for WA_RGB24 pictures and
    // 1 for any other type. Both give an empty vector when there is no picture.
    return m_picture ? RenderObjToDib(PpQnRenderObj(m_picture), 3) : std::vector<uint8_t>{};
}

std::vector<uint8_t> CLodo40Doc::RenderToNativeDib()
{
    if (!m_picture)
        return {};
    return RenderObjToDib(PpQnRenderObj(m_picture), m_picture->Type() == WA_RGB24 ? 3 : 1);
}

const fw::MessageMap* CLodo40Doc::GetMessageMap() const
{
    // Built once, on the first call, with the framework document's map as its base. The plug-in
    // range routes every id from 10000 to 20000 to OnPlugInCommand.
    static const fw::MessageMap map = fw::MessageMap(fw::Document::GetMessageMap())
                                          .OnCommand(fw::ID_EDIT_UNDO, &CLodo40Doc::OnEditUndo)
                                          .OnCommand(fw::ID_EDIT_COPY, &CLodo40Doc::OnEditCopy)
                                          .OnUpdate(fw::ID_EDIT_UNDO, &CLodo40Doc::OnUpdateEditUndo)
                                          .OnCommand(fw::ID_EDIT_REDO, &CLodo40Doc::OnEditRedo)
                                          .OnUpdate(fw::ID_EDIT_REDO, &CLodo40Doc::OnUpdateEditRedo)
                                          .OnCommand(ID_EDIT_IMAGE_HISTORY, &CLodo40Doc::OnEditImageHistory)
                                          .OnCommand(ID_VIEW_PROPERTIES, &CLodo40Doc::OnPictureProperties)
                                          .OnCommand(ID_EDIT_SELECT_ALL, &CLodo40Doc::OnEditSelectAll)
                                          .OnCommand(ID_EDIT_SELECT_NONE, &CLodo40Doc::OnEditSelectNone)
                                          .OnCommand(ID_EDIT_SELECT_INVERT, &CLodo40Doc::OnEditSelectInvert)
                                          .OnCommand(ID_CONVERT_24BIT, &CLodo40Doc::OnConvertTo24Bit)
                                          .OnCommand(ID_CONVERT_GREY, &CLodo40Doc::OnConvertToGrey)
                                          .OnCommand(ID_CONVERT_MONO, &CLodo40Doc::OnConvertToMono)
                                          .OnCommand(ID_CONVERT_4BIT, &CLodo40Doc::OnConvertTo4Bit)
                                          .OnCommand(ID_CONVERT_8BIT, &CLodo40Doc::OnConvertTo8Bit)
                                          .OnUpdate(ID_CONVERT_24BIT, &CLodo40Doc::OnUpdateConvert)
                                          .OnUpdate(ID_CONVERT_GREY, &CLodo40Doc::OnUpdateConvert)
                                          .OnUpdate(ID_CONVERT_MONO, &CLodo40Doc::OnUpdateConvert)
                                          .OnUpdate(ID_CONVERT_4BIT, &CLodo40Doc::OnUpdateConvert)
                                          .OnUpdate(ID_CONVERT_8BIT, &CLodo40Doc::OnUpdateConvert)
                                          .OnCommand(ID_WIZARD_FRAMES, &CLodo40Doc::OnWizardFrames)
                                          .OnUpdate(ID_WIZARD_FRAMES, &CLodo40Doc::OnUpdateWizardFrames)
                                          .OnCommand(ID_PICTURE_RESAMPLE, &CLodo40Doc::OnPictureResample)
                                          .OnUpdate(ID_PICTURE_RESAMPLE, &CLodo40Doc::OnUpdatePictureOperation)
                                          .OnCommand(ID_PICTURE_RESIZE, &CLodo40Doc::OnPictureResize)
                                          .OnCommand(ID_PICTURE_ROTATE_FLIP, &CLodo40Doc::OnPictureRotateFlip)
                                          .OnUpdate(ID_PICTURE_ROTATE_FLIP, &CLodo40Doc::OnUpdatePictureOperation)
                                          .OnCommand(ID_PICTURE_STITCH, &CLodo40Doc::OnPictureStitch)
                                          .OnCommand(ID_PICTURE_CROP, &CLodo40Doc::OnPictureCrop)
                                          .OnUpdate(ID_PICTURE_CROP, &CLodo40Doc::OnUpdatePictureOperation)
                                          .OnCommand(ID_PICTURE_CLONE, &CLodo40Doc::OnPictureClone)
                                          .OnUpdate(ID_PICTURE_CLONE, &CLodo40Doc::OnUpdatePictureOperation)
                                          .OnCommand(ID_EDIT_PASTE_INTO_SELECTION, &CLodo40Doc::OnEditPasteIntoSelection)
                                          .OnUpdate(ID_EDIT_PASTE_INTO_SELECTION,
                                                    &CLodo40Doc::OnUpdatePasteIntoSelection)
                                          .OnCommandRange(ID_PLUGIN_FIRST, ID_PLUGIN_LAST, &CLodo40Doc::OnPlugInCommand)
                                          .OnUpdateRange(ID_PLUGIN_FIRST, ID_PLUGIN_LAST,
                                                         &CLodo40Doc::OnUpdatePlugInCommand)
                                          .OnCommand(fw::ID_FILE_SEND_MAIL, &CLodo40Doc::OnFileSendMail)
                                          .OnUpdate(fw::ID_FILE_SEND_MAIL, &CLodo40Doc::OnUpdateFileSendMail);
    // This second map takes map as its base and adds a command range and an update range for each
    // built-in effect range. Function statics are built in order, so map already exists when this
    // lambda runs, and callers are given this outer map.
    static const fw::MessageMap withEffects = [] {
        fw::MessageMap effects(&map);
        for (const BuiltinEffectRange& r : kBuiltinEffectRanges)
            effects.OnCommandRange(r.first, r.last, &CLodo40Doc::OnBuiltinEffect)
                .OnUpdateRange(r.first, r.last, &CLodo40Doc::OnUpdateBuiltinEffect);
        return effects;
    }();
    return &withEffects;
}
