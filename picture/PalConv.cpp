/*
 * Turns one-byte palette indices into three-byte colour, keeping the source's alpha. The converter
 * keeps its palette entries; its ConvertRender builds a ConvRender_FromPalA that turns them once
 * into a 256-entry blue, green, red table, and each pixel is then a lookup of its index in that
 * table.
 */
#include "picture/PalConv.h"

#include "picture/ConvRenderObj.h"
#include "picture/PictureRcStr.h"

#include <algorithm>
#include <cstring>

namespace {

// Blue, green, red of each of the 256 indices.
struct ColourTable {
    uint8_t bgr[256][3];
};

struct FromPal {
    static constexpr int32_t kInBytes = 1, kOutBytes = 3;
    static constexpr int kTextId = QN_PIC_CONVERTING_TO_RGB;
    // The table comes through the untyped last argument of ConvertColourKeepAlpha.
    static void Pixel(const uint8_t* in, uint8_t* out, const void* table)
    {
        std::memcpy(out, static_cast<const ColourTable*>(table)->bgr[in[0]], 3);
    }
};

} // namespace

class ConvRender_FromPalA : public QnConvRenderObj {
    QN_CONV_POOLED(ConvRender_FromPalA)
    friend struct ::QnObjCreator;

    ConvRender_FromPalA(QnRenderObj* source, const PALETTEENTRY* palette, int32_t count)
        : QnConvRenderObj(source, nullptr), count_(count)
    {
        std::copy_n(palette, 256, palette_);
        // Every one of the 256 indices gets an entry, whatever count is, so any index byte has a
        // colour in the table.
        for (int i = 0; i < 256; ++i) {
            table_.bgr[i][0] = palette_[i].peBlue;
            table_.bgr[i][1] = palette_[i].peGreen;
            table_.bgr[i][2] = palette_[i].peRed;
        }
    }

    PpQnPixBuf Render_I(const QnXFormXY& xf, int plane, const QnPoint& anchor, const QnRect& request, QnRect* got,
                        QnRenderProgress* progress, int rectOnly) override
    {
        return ConvertColourKeepAlpha("PalConv", xf, plane, anchor, request, got, progress, rectOnly,
                                      QnRowsOf<FromPal>(), &table_);
    }

    PALETTEENTRY palette_[256];
    int32_t count_;
    ColourTable table_;
};

Converter_FromPalA::Converter_FromPalA(const PALETTEENTRY* palette, int32_t count) : count_(count)
{
    std::copy_n(palette, count, palette_);
}

PpQnRenderObj Converter_FromPalA::ConvertRender(const PpQnRenderObj& source)
{
    return PpQnRenderObj(QnCreate<ConvRender_FromPalA>(source.Get(), palette_, count_));
}

PpQnPixConverter Converter_FromPalA::GetInverse(int) { return nullptr; }

// Same only for another palette converter with equal count and equal red, green and blue in each
// of the first count entries; flags are not compared.
int Converter_FromPalA::IsSame(const QnPixConverter* other)
{
    const auto* pal = dynamic_cast<const Converter_FromPalA*>(other);
    if (!pal || pal->count_ != count_)
        return 0;
    for (int32_t i = 0; i < count_; ++i)
        if (palette_[i].peRed != pal->palette_[i].peRed || palette_[i].peGreen != pal->palette_[i].peGreen
            || palette_[i].peBlue != pal->palette_[i].peBlue)
            return 0;
    return 1;
}
