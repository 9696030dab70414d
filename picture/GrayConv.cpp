/*
 * Converts between three-byte colour and one-byte grey pixels, with and without alpha, as render
 * objects that wrap a source. Each converter's ConvertRender hands its source to QnMakeConvRender
 * with the renderer type and, for the to-grey direction, the single converter back from grey;
 * GetInverse answers that backward converter. The alpha variants keep the source's alpha through
 * QnKeepAlphaConvRender, while the plain from-grey renderer makes an alpha plane of its own.
 */
#include "picture/GrayConv.h"

#include "picture/CSConv.h"
#include "picture/ConvRenderObj.h"
#include "picture/PictureRcStr.h"
#include "picture/PixelFormulas.h"
#include "render/Rgn.h"

#include <cstring>

namespace {

// Pixel rule over three input bytes giving one: the grey value of the three channels, by QnGrayOf.
struct ToGray {
    static constexpr const char* kStem = "GrayConv";
    static constexpr int32_t kInBytes = 3, kOutBytes = 1;
    static constexpr int kTextId = QN_PIC_CONVERTING_TO_GRAY;
    static void Pixel(const uint8_t* in, uint8_t* out, const void*) { out[0] = QnGrayOf(in[0], in[1], in[2]); }
};

// One grey byte spread into all three output bytes, so grey 128 gives 128, 128, 128.
struct FromGray {
    static constexpr const char* kStem = "GrayConv";
    static constexpr int32_t kInBytes = 1, kOutBytes = 3;
    static constexpr int kTextId = QN_PIC_CONVERTING_TO_RGB;
    static void Pixel(const uint8_t* in, uint8_t* out, const void*) { out[0] = out[1] = out[2] = in[0]; }
};

using ConvRender_ToGrayA = QnKeepAlphaConvRender<ToGray>;
using ConvRender_FromGrayA = QnKeepAlphaConvRender<FromGray>;

// Wraps the shared single-step converter of type t.
PpQnPixConverter Single(PpQnCS::ConvType t) { return PpQnPixConverter(QnSingleConverterOf(t)); }

} // namespace

class ConvRender_ToGray : public QnConvRenderObj {
    QN_CONV_POOLED(ConvRender_ToGray)
    friend struct ::QnObjCreator;
    using QnConvRenderObj::QnConvRenderObj;

    PpQnPixBuf Render_I(const QnXFormXY& xf, int plane, const QnPoint& anchor, const QnRect& request, QnRect* got,
                        QnRenderProgress* progress, int rectOnly) override
    {
        // A grey result has only plane 0: any other plane is refused rather than answered.
        if (plane != 0)
            QN_PICTURE_RAISE(QN_PIC_BAD_PLANE_REQUEST, "GrayConv");
        return ConvertColour(xf, anchor, request, got, progress, rectOnly, QnRowsOf<ToGray>());
    }
};

class ConvRender_FromGray : public QnConvRenderObj {
    QN_CONV_POOLED(ConvRender_FromGray)
    friend struct ::QnObjCreator;
    using QnConvRenderObj::QnConvRenderObj;

    PpQnPixBuf Render_I(const QnXFormXY& xf, int plane, const QnPoint& anchor, const QnRect& request, QnRect* got,
                        QnRenderProgress* progress, int rectOnly) override
    {
        // Plane 0 is the converted colour; any other plane that CheckPlane lets through is
        // answered as an alpha made here.
        CheckPlane(plane, "GrayConv");
        if (plane == 0)
            return ConvertColour(xf, anchor, request, got, progress, rectOnly, QnRowsOf<FromGray>());
        return MadeAlpha(xf, anchor, request, got, progress, rectOnly);
    }

    // Grey has no alpha: opaque over the source's rectangle, transparent
    // around it. Answered in blocks of 64 x 64 at most, so that a large
    // request costs no more than a tile.
    PpQnPixBuf MadeAlpha(const QnXFormXY& xf, const QnPoint& anchor, const QnRect& request, QnRect* got,
                         QnRenderProgress* progress, int rectOnly)
    {
        const QnRect rect = GetRect(xf);
        const bool inside = rect.Contains(anchor);
        // Inside: the request cut to the source's rectangle. Outside: of the request with that
        // rectangle taken away, the piece holding the anchor, so one answer never mixes opaque and
        // transparent pixels.
        const QnRect part = inside ? QnIntersectRect(request, rect) : (QnRgn(request) - QnRgn(rect)).from_point(anchor);
        const QnRect block = CalcRect(anchor, part, 64, 64);
        if (got)
            *got = block;
        if (progress && !rectOnly) {
            progress->SetText(QnPictureText(QN_PIC_CREATING_ALPHA).c_str());
            progress->SetTotal(1);
            progress->SetCurrent(1);
        }
        // A rectangle-only call stops once *got is set, with no buffer.
        if (rectOnly)
            return PpQnPixBuf();
        PpQnPixBuf out = PpQnPixBuf::ForRect(block, 1);
        std::memset(out->Row(0), inside ? 255 : 0, size_t(block.Width() * block.Height()));
        return out;
    }
};

PpQnRenderObj Converter_ToGray::ConvertRender(const PpQnRenderObj& source)
{
    return QnMakeConvRender<ConvRender_ToGray>(source, Single(PpQnCS::FROM_GRAY));
}

// A nonzero how gets no inverse; zero gets the converter back from grey.
PpQnPixConverter Converter_ToGray::GetInverse(int how) { return how ? nullptr : Single(PpQnCS::FROM_GRAY); }

PpQnRenderObj Converter_FromGray::ConvertRender(const PpQnRenderObj& source)
{
    return QnMakeConvRender<ConvRender_FromGray>(source, nullptr);
}

PpQnPixConverter Converter_FromGray::GetInverse(int) { return Single(PpQnCS::TO_GRAY); }

PpQnRenderObj Converter_ToGrayA::ConvertRender(const PpQnRenderObj& source)
{
    return QnMakeConvRender<ConvRender_ToGrayA>(source, Single(PpQnCS::FROM_GRAY_A));
}

PpQnPixConverter Converter_ToGrayA::GetInverse(int how) { return how ? nullptr : Single(PpQnCS::FROM_GRAY_A); }

PpQnRenderObj Converter_FromGrayA::ConvertRender(const PpQnRenderObj& source)
{
    return QnMakeConvRender<ConvRender_FromGrayA>(source, nullptr);
}

PpQnPixConverter Converter_FromGrayA::GetInverse(int) { return Single(PpQnCS::TO_GRAY_A); }
