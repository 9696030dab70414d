/*
 * Converting render objects hold a source render and an optional converter to standard. Rendering
 * goes through ConvertColourKeepAlpha, which checks the plane, passes plane 1 straight to the
 * source, and sends plane 0 through ConvertColour. ConvertColour renders the source's plane 0 and
 * then runs the row function over every row, writing into a new buffer or in place.
 */
#include "picture/ConvRenderObj.h"

#include "picture/PictureRcStr.h"
#include "render/RenderRcStr.h"

QnConvRenderObj::QnConvRenderObj(QnRenderObj* source, QnPixConverter* toStd)
    : QnRenderObj(1, 0), source_(source), toStd_(toStd)
{
}

void QnConvRenderObj::MarkFixedObjects(Visitor visit)
{
    // toStd_ may be null and is then not visited.
    visit(source_);
    if (toStd_)
        visit(toStd_);
}

int QnConvRenderObj::Compare(const PpQnFlVal& other) const
{
    const auto* conv = dynamic_cast<const QnConvRenderObj*>(other.Get());
    // When other is not a QnConvRenderObj, its source is taken as null and CompareObjects decides
    // the order.
    return CompareObjects(source_, conv ? conv->source_ : nullptr);
}

PpQnPixConverter QnConvRenderObj::GetConverterToStd()
{
    return toStd_ ? PpQnPixConverter(toStd_) : PpQnPixConverter(PpQnPixConverter::TAG{});
}

void QnConvRenderObj::CheckPlane(int plane, const char* stem)
{
    if (plane != 0 && plane != 1) {
        // The exception is built once, on the first bad plane request, and raised again on later
        // ones, so it keeps the stem of that first call.
        static QnExcept site(QnPictureRcStr()(QN_PIC_BAD_PLANE_REQUEST).c_str(), stem, __LINE__);
        site.raise();
    }
}

PpQnPixBuf QnConvRenderObj::ConvertColourKeepAlpha(const char* stem, const QnXFormXY& xf, int plane,
                                                   const QnPoint& anchor, const QnRect& request, QnRect* got,
                                                   QnRenderProgress* progress, int rectOnly,
                                                   const QnRowConversion& conversion, const void* context)
{
    CheckPlane(plane, stem);
    if (plane == 1)
        return RenderSrc(xf, 1, anchor, request, got, progress, rectOnly);
    return ConvertColour(xf, anchor, request, got, progress, rectOnly, conversion, context);
}

PpQnPixBuf QnConvRenderObj::RenderSrc(const QnXFormXY& xf, int plane, const QnPoint& anchor, const QnRect& request,
                                      QnRect* got, QnRenderProgress* progress, int rectOnly)
{
    return source_->Render(xf, plane, anchor, request, got, progress, rectOnly);
}

PpQnPixBuf QnConvRenderObj::ConvertColour(const QnXFormXY& xf, const QnPoint& anchor, const QnRect& request,
                                          QnRect* got, QnRenderProgress* progress, int rectOnly,
                                          const QnRowConversion& conversion, const void* context)
{
    const auto [inBytes, outBytes, textId, fn] = conversion;
    QnRect part;
    PpQnPixBuf in{nullptr};
    {
        // While the source renders, progress is scoped to the span from 0 to 1 of 2; the scope
        // ends with the block, before the conversion takes its own span.
        QnRenderProgress::Scale scale(progress, 0, 1, 2);
        in = RenderSrc(xf, 0, anchor, request, &part, progress, rectOnly);
    }
    // got receives the source's rectangle even when rectOnly is set, and in that case the source
    // buffer is returned without conversion.
    if (got)
        *got = part;
    if (rectOnly)
        return in;
    // The rows are read as the source's form promises: check that they are there.
    if (in->GetRect() != part || !in->Holds(inBytes))
        QN_RENDER_RAISE(QN_RENDER_BAD_RECT_REQUEST, "CSConv");
    // With outBytes 0 the source buffer itself is converted in place.
    PpQnPixBuf out = outBytes ? PpQnPixBuf::ForRect(part, outBytes) : in;
    QnRenderProgress::Scale scale(progress, 1, 2, 2);
    const int32_t rows = int32_t(part.Height());
    const int32_t width = int32_t(part.Width());
    if (progress) {
        progress->SetText(QnPictureText(textId).c_str());
        progress->SetTotal(rows);
    }
    // Rows run from the bottom. After row i, rows - i rows are done, so 3 rows report 1, 2 and 3.
    for (int32_t i = rows - 1; i >= 0; --i) {
        const uint8_t* src = outBytes ? in->CRow(i) : nullptr;
        uint8_t* dst = out->Row(i);
        // When converting in place, src is null and dst is passed as both the input and the output
        // row.
        fn(src ? src : dst, dst, width, context);
        if (progress) {
            if (progress->IsAborted())
                QN_PICTURE_RAISE(QN_PIC_USER_ABORT, "CSConv");
            progress->SetCurrent(rows - i);
        }
    }
    return out;
}
