/*
 * Cuts a rectangle out of a render object as a 24-bit picture, as a language built-in that takes
 * the object and then left, top, right and bottom. PreviewFunction does the work when the built-in
 * is evaluated. RegisterPreviewFunction registers it once and hands out its id. MakePreviewExpr
 * builds the unevaluated call from that id, with the arguments in the order PreviewFunction reads
 * them.
 */
#include "editor/preview/PreviewFunction.h"

#include <cstring>

#include "editor/builtins/BuiltinRegistration.h"
#include "editor/builtins/CheckedCast.h"
#include "imexp/WorkArea.h"
#include "lang/FlInt.h"
#include "lang/LangExcept.h"
#include "lang/MachineContext.h"
#include "picture/Picture.h"
#include "render/FillRenderObj.h"
#include "render/NullConverter.h"
#include "render/XFormXY.h"

namespace {

constexpr const char* kFile = "PreviewControl";

// Argument i as an integer, read through the same checked cast as the object, with kFile and this
// line for its report.
int32_t IntArg(QnMachineContext& m, uint32_t i)
{
    return QnCheckedCast<QnFlInt>(QnValueOf(*m.arg_get(i)), kFile, __LINE__)->Value();
}

}  // namespace

PpQnExpr PreviewFunction(QnMachineContext& m, int, QnEvalControl*)
{
    const PpQnRenderObj source = QnCheckedCast<QnRenderObj>(QnValueOf(*m.arg_get(1)), kFile, __LINE__);
    const QnRect part{IntArg(m, 2), IntArg(m, 3), IntArg(m, 4), IntArg(m, 5)};
    // A part equal to the whole object returns the object itself, with no copy. This test comes
    // before the empty check, so an empty object asked for in full is returned as well.
    if (source->GetRect(QnXFormXY()) == part)
        return PpQnExpr(PpQnFlVal(source));
    if (part.Width() <= 0 || part.Height() <= 0)
        QnLangExcept("The preview's part of the picture is empty", kFile, __LINE__).raise();

    // The whole part is rendered at once in the standard 24-bit form, then
    // copied into the tiles of its own picture.
    const QnFillRenderObj::PlaneFmt format{3, 1, 3};
    const PpQnFillRenderObj fill(source->GetSpacedRender(PpQnPixConverter(PpQnPixConverter::TAG{}), 0), 1, &format);
    const PpQnPixBuf pixels = fill->RenderRect(QnXFormXY(), 0, part, nullptr);
    PpQnPicture result(int32_t(part.Width()), int32_t(part.Height()), WA_RGB24, nullptr);
    // Buffer rows and columns count from the part's corner, as tile coordinates count from the
    // result's corner. For part {300, 0, 500, 100}, result pixel (0, 7) is the source's (300, 7).
    for (int32_t y = 0; y < result->GetHeight(); y += QnPicture::kTile) {
        for (int32_t x = 0; x < result->GetWidth(); x += QnPicture::kTile) {
            QnRect tile;
            const PpQnPixBuf dst = result->GetAccessToBuffer(0, QnPoint{x, y}, &tile);
            // Each row copies the tile's own width, as GetAccessToBuffer reports it, at 3 bytes a
            // pixel.
            const size_t rowBytes = size_t(tile.Width()) * 3;
            for (int32_t row = 0; row < int32_t(tile.Height()); ++row)
                std::memcpy(dst->Row(row), pixels->CRow(tile.top + row) + size_t(tile.left) * 3, rowBytes);
        }
    }
    return PpQnExpr(PpQnFlVal(result));
}

QnFunId RegisterPreviewFunction()
{
    // The static slot registers the built-in with 5 arguments on the first call only; every later
    // call returns the same id.
    static BuiltinSlot slot(PreviewFunction, 5);
    return slot.Id();
}

PpQnExpr MakePreviewExpr(const PpQnExpr& picture, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    PpQnExpr e(PpQnExpr(RegisterPreviewFunction(), -1), picture);
    // Each value is applied in turn, so the values become arguments 2 to 5 in the order IntArg
    // reads them. Reordering this list swaps the coordinates.
    for (const int32_t v : {left, top, right, bottom})
        e = PpQnExpr(e, PpQnExpr(PpQnFlVal(v)));
    return e;
}
