/*
 * Serves as both the picture a reader writes into and the picture a writer reads from, with every
 * pixel kept in one byte vector of bottom-up rows whose stride comes from RowBytes. The
 * constructor fills a fixed pattern and palette. The Set methods other than SetRow append a letter
 * to calls and overwrite the fields, and the Get methods hand those fields back. SetRow and GetRow
 * index the stored rows directly, while Pixel, ColourAt and Colours count y from the top.
 * ExpectSamePicture compares two pictures through those colours and then byte for byte.
 */
#include "MemoryPicture.h"

#include <gtest/gtest.h>

#include "platform/Dib.h"

#include <cstring>

// Resolution starts at 300 by 150, unequal so that a reader swapping the two axes is caught.
MemoryPicture::MemoryPicture(int32_t w, int32_t h, int t) : width(w), height(h), type(t), hdpi(300), vdpi(150)
{
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = PALETTEENTRY{uint8_t(i * 37 + 11), uint8_t(255 - i * 5), uint8_t(i * 101 + 3), 0};
    // 1-bit pictures get black then white, matching ColourAt, which maps 1-bit pixels to those
    // colours without looking at the palette.
    if (type == WA_1BIT)
        palette[0] = {0, 0, 0, 0}, palette[1] = {255, 255, 255, 0};
    if (type == WA_GRAY)
        for (int i = 0; i < 256; ++i)
            palette[size_t(i)] = PALETTEENTRY{uint8_t(i), uint8_t(i), uint8_t(i), 0};
    // Zero-filled first because the 1- and 4-bit cases below OR their bits into shared bytes.
    bits.assign(RowBytes() * size_t(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        // Row y from the top lives at stored row height-1-y, so y=0 is the last stored row.
        uint8_t* row = bits.data() + size_t(height - 1 - y) * RowBytes();
        for (int32_t x = 0; x < width; ++x) {
            // Example x=3, y=2: 21+26+(6%5) = 48.
            const uint32_t v = uint32_t(x * 7 + y * 13 + (x * y) % 5);
            switch (type) {
            // Bit 7 is the leftmost pixel of each byte; x=3, y=2 gives (5/3)%2 = 1, setting bit 4
            // of byte 0.
            case WA_1BIT: row[x / 8] |= uint8_t(((x + y) / 3 % 2) << (7 - x % 8)); break;
            // Even x takes the high nibble; x=3, y=2 puts 48%16 = 0 in the low nibble of byte 1.
            case WA_4BIT: row[x / 2] |= uint8_t((v % 16) << (x % 2 ? 0 : 4)); break;
            case WA_8BIT:
            case WA_GRAY: row[x] = uint8_t(v); break;
            default:
                // Smooth enough for JPEG, varied enough to catch swapped channels.
                row[3 * x] = uint8_t(x * 4);
                // The three bytes are blue, green, red, as Pixel and ColourAt read them, so blue
                // ramps with x and green with y.
                row[3 * x + 1] = uint8_t(y * 4);
                // The cast wraps red outside 0..255; x-y = -70 gives -12, stored as 244.
                row[3 * x + 2] = uint8_t(128 + (x - y) * 2);
            }
        }
    }
}

size_t MemoryPicture::RowBytes() const
{
    // Bits, SetRow and GetRow all use this one stride, padding included.
    return size_t(platform::DibRowBytes(uint64_t(width), unsigned(WaBitsPerPixel(type))));
}

int MemoryPicture::SetImageNum(int) { calls += 'I'; return 0; }
int MemoryPicture::SetLayersNum(int, int) { calls += 'L'; return 0; }
// Only records the size: bits keeps its old length until SetType reallocates it, so SetSize has to
// come first.
int MemoryPicture::SetSize(int, int, int w, int h) { calls += 'S'; width = w; height = h; return 0; }
int MemoryPicture::SetType(int, int, int t)
{
    calls += 'T';
    type = t;
    // Sizes bits from the current width and height and drops any rows set earlier.
    bits.assign(RowBytes() * size_t(height), 0);
    return 0;
}
int MemoryPicture::SetPalette(int, int, PALETTEENTRY* entries, int count)
{
    calls += 'P';
    // Entries past 256 are ignored; a shorter list leaves the later entries as they were.
    for (int i = 0; i < count && i < 256; ++i)
        palette[size_t(i)] = entries[i];
    return 0;
}
int MemoryPicture::SetRes(int, int, int h, int v) { calls += 'R'; hdpi = h; vdpi = v; return 0; }
int MemoryPicture::SetRow(int, int, int row, const unsigned char* data)
{
    // An out-of-range row returns 1 and is neither copied nor recorded in rowsSeen.
    if (row < 0 || row >= height)
        return 1;
    rowsSeen.push_back(row);
    // Copies a whole stride, so data must hold RowBytes() bytes; the row index is the stored
    // position, not flipped as in Pixel.
    std::memcpy(bits.data() + size_t(row) * RowBytes(), data, RowBytes());
    return 0;
}

// Always reports one image with one layer.
int MemoryPicture::GetImageNum(int& n) const { n = 1; return 0; }
int MemoryPicture::GetLayersNum(int, int& n) const { n = 1; return 0; }
int MemoryPicture::GetSize(int, int, int& w, int& h) const { w = width; h = height; return 0; }
int MemoryPicture::GetType(int, int, int& t) const { t = type; return 0; }
int MemoryPicture::GetPalette(int, int, PALETTEENTRY* out) const
{
    // Copies WaPaletteSize(type) entries, so out needs room for that many.
    std::memcpy(out, palette.data(), sizeof(PALETTEENTRY) * size_t(WaPaletteSize(type)));
    return 0;
}
int MemoryPicture::GetRes(int, int, int& h, int& v) const { h = hdpi; v = vdpi; return 0; }
int MemoryPicture::GetRow(int, int, int row, unsigned char* out) const
{
    // failGetRowAt makes exactly one row fail.
    if (row == failGetRowAt)
        return 1;
    // Only the packed bytes are handed out, not the padding: 37 pixels at 1 bit give (37+7)/8 = 5
    // bytes.
    const size_t packed = (size_t(width) * size_t(WaBitsPerPixel(type)) + 7) / 8;
    std::memcpy(out, bits.data() + size_t(row) * RowBytes(), packed);
    return 0;
}

uint32_t MemoryPicture::Pixel(int32_t x, int32_t y) const
{
    const uint8_t* row = bits.data() + size_t(height - 1 - y) * RowBytes();
    switch (type) {
    case WA_1BIT: return (row[x / 8] >> (7 - x % 8)) & 1;
    case WA_4BIT: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    case WA_8BIT:
    case WA_GRAY: return row[x];
    // The first stored byte, blue, lands in bits 16 to 23.
    default: return uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
    }
}

Rgb MemoryPicture::ColourAt(int32_t x, int32_t y) const
{
    const uint32_t p = Pixel(x, y);
    // The low byte of p is the third stored byte, red.
    if (type == WA_RGB24)
        return Rgb{uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)};
    if (type == WA_1BIT)
        return p ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    if (type == WA_GRAY)
        return Rgb{uint8_t(p), uint8_t(p), uint8_t(p)};
    // Only 4- and 8-bit indexes reach here, and p is at most 255.
    const PALETTEENTRY& e = palette[p];
    return Rgb{e.peRed, e.peGreen, e.peBlue};
}

std::vector<Rgb> MemoryPicture::Colours() const
{
    std::vector<Rgb> out;
    // Row-major from the top, so pixel x, y sits at index y*width+x.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            out.push_back(ColourAt(x, y));
    return out;
}

void ExpectSamePicture(const MemoryPicture& got, const MemoryPicture& want)
{
    // ASSERT returns from this function on a size mismatch, before vectors of unequal length are
    // indexed.
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    const std::vector<Rgb> a = got.Colours(), b = want.Colours();
    size_t differ = 0, first = 0;
    // Walking backwards leaves first at the lowest differing index, the topmost, leftmost
    // difference.
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            ++differ, first = i;
    // With width 37, index 50 prints 13, 1.
    EXPECT_EQ(differ, 0u) << "first at " << first % size_t(want.width) << ", " << first / size_t(want.width);
    EXPECT_EQ(got.type, want.type);
    // Raw bytes are compared too, padding included, so equal colours stored another way still
    // fail.
    EXPECT_TRUE(got.bits == want.bits) << "the rows differ";
}
