/*
 * Converts three-byte pixels between colour and HSV, keeping the source's alpha, through
 * QnKeepAlphaConvRender over the ToHSV and FromHSV pixel rules. The to-HSV converter pairs its
 * renderer with the single converter back from HSV, and the from-HSV one with none.
 */
#include "picture/HSVConv.h"

#include "picture/CSConv.h"
#include "picture/ConvRenderObj.h"
#include "picture/PictureRcStr.h"
#include "picture/PixelFormulas.h"

namespace {

// Both convert the source's rows in place: the source's buffer is the
// caller's copy-on-write twin, so the first write gives it its own store.
struct ToHSV {
    static constexpr const char* kStem = "HSVConv";
    static constexpr int32_t kInBytes = 3, kOutBytes = 0;
    static constexpr int kTextId = QN_PIC_CONVERTING_TO_HSV;
    // Writes the three HSV bytes of the three input bytes.
    static void Pixel(const uint8_t* in, uint8_t* out, const void*) { QnToHSV(in, out); }
};

struct FromHSV {
    static constexpr const char* kStem = "HSVConv";
    static constexpr int32_t kInBytes = 3, kOutBytes = 0;
    static constexpr int kTextId = QN_PIC_CONVERTING_TO_RGB;
    static void Pixel(const uint8_t* in, uint8_t* out, const void*) { QnFromHSV(in, out); }
};

using ConvRender_ToHSVA = QnKeepAlphaConvRender<ToHSV>;
using ConvRender_FromHSVA = QnKeepAlphaConvRender<FromHSV>;

PpQnPixConverter Single(PpQnCS::ConvType t) { return PpQnPixConverter(QnSingleConverterOf(t)); }

} // namespace

PpQnRenderObj Converter_ToHSVA::ConvertRender(const PpQnRenderObj& source)
{
    return QnMakeConvRender<ConvRender_ToHSVA>(source, Single(PpQnCS::FROM_HSV_A));
}

// Unlike the grey converters, every how gets the converter back from HSV.
PpQnPixConverter Converter_ToHSVA::GetInverse(int) { return Single(PpQnCS::FROM_HSV_A); }

PpQnRenderObj Converter_FromHSVA::ConvertRender(const PpQnRenderObj& source)
{
    return QnMakeConvRender<ConvRender_FromHSVA>(source, nullptr);
}

PpQnPixConverter Converter_FromHSVA::GetInverse(int) { return Single(PpQnCS::TO_HSV_A); }
