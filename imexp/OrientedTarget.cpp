#include "imexp/OrientedTarget.h"

#include "platform/Dib.h"

#include <algorithm>
#include <cstring>

namespace imexp {

namespace {

// Copies pixel fromX of a packed row of bits a pixel (1, 4, 8 or 24) to
// pixel toX of another, leaving the rest of its byte as it was.
inline void CopyPixel(const uint8_t* from, uint32_t fromX, uint8_t* to, uint32_t toX, int bits)
{
    if (bits == 24) {
        std::memcpy(to + toX * 3, from + fromX * 3, 3);
        return;
    }
    if (bits == 8) {
        to[toX] = from[fromX];
        return;
    }
    const uint32_t perByte = uint32_t(8 / bits), mask = (1u << bits) - 1;
    const uint32_t fromShift = 8 - uint32_t(bits) * (fromX % perByte + 1);
    const uint32_t toShift = 8 - uint32_t(bits) * (toX % perByte + 1);
    uint8_t& out = to[toX / perByte];
    out = uint8_t((out & ~(mask << toShift)) | (((from[fromX / perByte] >> fromShift) & mask) << toShift));
}

} // namespace

OrientedTarget::OrientedTarget(ReadTarget& target, uint16_t orientation) : target_(target)
{
    // 1 shows as stored; 2 to 4 mirror it left to right, both ways or top
    // to bottom; 5 to 8 store the rows as columns and mirror them the same.
    const uint16_t o = orientation >= 1 && orientation <= 8 ? orientation : 1;
    across_ = o >= 5;
    mirrorX_ = o == 2 || o == 3 || o == 6 || o == 7;
    mirrorY_ = o == 3 || o == 4 || o == 7 || o == 8;
}

void OrientedTarget::Announce(uint32_t width, uint32_t height, int type, const PALETTEENTRY* palette, int count,
                              int32_t hdpi, int32_t vdpi)
{
    if (across_)
        target_.Begin(int32_t(height), int32_t(width), type, palette, count, vdpi, hdpi);
    else
        target_.Begin(int32_t(width), int32_t(height), type, palette, count, hdpi, vdpi);
}

void OrientedTarget::Begin(uint32_t width, uint32_t height, int type, const PALETTEENTRY* palette, int count,
                           int32_t hdpi, int32_t vdpi)
{
    width_ = width;
    height_ = height;
    bits_ = WaBitsPerPixel(type);
    lineBytes_ = size_t(platform::DibRowBytes(width, unsigned(bits_)));
    Announce(width, height, type, palette, count, hdpi, vdpi);
    if (across_)
        stored_ = QnHugePageBuffer(lineBytes_ * height);
    else if (mirrorX_)
        line_.assign(lineBytes_, 0);
}

uint8_t* OrientedTarget::Line(uint32_t y)
{
    if (across_)
        return stored_.Data() + lineBytes_ * y;
    return mirrorX_ ? line_.data() : target_.RowBuffer();
}

void OrientedTarget::Put(uint32_t y)
{
    if (across_) {
        // Half the way: the rows still have to go out.
        target_.Step(int32_t(y + 1), int32_t(2 * height_));
        return;
    }
    uint8_t* row = target_.RowBuffer();
    if (mirrorX_)
        for (uint32_t x = 0; x < width_; ++x)
            CopyPixel(line_.data(), width_ - 1 - x, row, x, bits_);
    target_.PutLine(int32_t(mirrorY_ ? height_ - 1 - y : y), row);
}

void OrientedTarget::End()
{
    if (!across_)
        return;
    // Shown row y is stored column y (from the right when mirrored top to
    // bottom); its pixel x is stored line x (from the bottom when mirrored
    // left to right). The rows are made a band at a time, each stored line
    // read once a band along the band's columns: column by column, a
    // photograph's lines would each be read a pixel at a time.
    constexpr uint32_t kBand = 64;
    const size_t rowBytes = target_.RowBytes();
    std::vector<uint8_t> band(rowBytes * std::min(kBand, width_), 0);
    for (uint32_t y0 = 0; y0 < width_; y0 += kBand) {
        const uint32_t rows = std::min(kBand, width_ - y0);
        for (uint32_t x = 0; x < height_; ++x) {
            const uint8_t* line = stored_.Data() + lineBytes_ * (mirrorX_ ? height_ - 1 - x : x);
            for (uint32_t k = 0; k < rows; ++k) {
                const uint32_t column = mirrorY_ ? width_ - 1 - (y0 + k) : y0 + k;
                CopyPixel(line, column, band.data() + rowBytes * k, x, bits_);
            }
        }
        for (uint32_t k = 0; k < rows; ++k)
            target_.PutLine(int32_t(y0 + k), band.data() + rowBytes * k);
    }
}

} // namespace imexp
