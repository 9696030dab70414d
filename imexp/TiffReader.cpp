// TIFF through libtiff: black and white (either polarity), paletted, grey,
// RGB and CMYK in any of libtiff's compressions, a row of strips or tiles at
// a time (TiffLines), their samples together or in separate planes.
// Anything else libtiff can show (other colour spaces and depths) goes
// through its RGBA reader as 24-bit colour. Every picture shows as its
// orientation says (OrientedTarget). The first page is read; what is left
// out (further pages, deep samples, inks, extra channels, transparency some
// pixel uses) is told the target.
#include "imexp/Readers.h"

#include "imexp/Fail.h"
#include "imexp/ImExp.h"
#include "imexp/PaletteMapper.h"
#include "imexp/OrientedTarget.h"
#include "imexp/ReadTarget.h"
#include "imexp/SwapRedBlue.h"
#include "imexp/TiffHandle.h"
#include "imexp/TiffLines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace imexp {

namespace {

struct Layout {
    uint32_t width = 0, height = 0;
    uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, planar = PLANARCONFIG_CONTIG;
    uint16_t compression = COMPRESSION_NONE, format = SAMPLEFORMAT_UINT;
    uint16_t extraCount = 0;
    uint16_t* extra = nullptr;
    uint16_t orientation = ORIENTATION_TOPLEFT, inkSet = INKSET_CMYK;
    int32_t hdpi = 0, vdpi = 0;
};

Layout LayoutOf(TIFF* tif)
{
    Layout l;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &l.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &l.height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &l.bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &l.planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &l.compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &l.format);
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &l.extraCount, &l.extra);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &l.orientation);
    TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &l.inkSet);
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &l.photometric))
        l.photometric = l.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y) && x > 0 &&
        y > 0 && x < 1e6f && y < 1e6f && unit != RESUNIT_NONE) {
        const float scale = unit == RESUNIT_CENTIMETER ? 2.54f : 1.0f;
        l.hdpi = int32_t(x * scale + 0.5f);
        l.vdpi = int32_t(y * scale + 0.5f);
    }
    return l;
}

// Sample index of a line of samples of bits (1, 2, 4 or 8) each, packed
// from the high bit down.
unsigned SampleOf(const uint8_t* line, uint64_t index, uint16_t bits)
{
    const uint64_t bit = index * bits;
    return (line[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

// Grey sample of bits (1 to 16) scaled to 8 bits.
uint8_t GreyOf(const uint8_t* line, uint32_t x, uint16_t bits, uint16_t step)
{
    if (bits == 8)
        return line[size_t(x) * step];
    if (bits == 16) {
        const uint16_t v = reinterpret_cast<const uint16_t*>(line)[size_t(x) * step];  // native order after libtiff
        return uint8_t((v * 255u + 32767u) / 65535u);
    }
    return uint8_t(SampleOf(line, uint64_t(x) * step, bits) * 255u / ((1u << bits) - 1));
}

bool HasAlpha(const Layout& l, uint16_t colourSamples)
{
    return l.samples > colourSamples && l.extraCount > 0 &&
           (l.extra[0] == EXTRASAMPLE_ASSOCALPHA || l.extra[0] == EXTRASAMPLE_UNASSALPHA);
}

// Samples beside the colour that no picture shows: every extra sample but
// an alpha coming first, which is put over white. (libtiff counts samples
// that a file leaves undeclared among the extra samples, as unspecified.)
bool HoldsExtraChannels(const Layout& l)
{
    const bool alphaFirst =
        l.extraCount > 0 && (l.extra[0] == EXTRASAMPLE_ASSOCALPHA || l.extra[0] == EXTRASAMPLE_UNASSALPHA);
    return l.extraCount > (alphaFirst ? 1 : 0);
}

// A sample with alpha put over white; premultiplied samples only need the
// white that the alpha leaves room for.
uint8_t Flatten(const Layout& l, uint8_t v, unsigned alpha, ReadTarget& target)
{
    if (alpha < 255)
        target.Drop(DroppedTransparency);
    if (l.extra[0] == EXTRASAMPLE_ASSOCALPHA)
        return uint8_t(std::min(255u, v + 255u - alpha));
    return OverWhite(v, alpha);
}

// Whatever the line-by-line paths do not take: libtiff's own RGBA reader,
// asked for the lines in the order the file stores them (it would mirror
// them, but not turn them), which then go out as the line paths' do.
void ReadThroughRgba(TiffHandle& tiff, const Layout& l, OrientedTarget& lines, ReadTarget& target)
{
    // Begin, not only the first check, tells whether the reader can take
    // the kind: a picture it cannot is not a damaged one. The pixels are
    // made only for a kind it takes, so that a few bytes of header cannot
    // cost a picture's memory before they are refused. The reader stops at
    // the first strip or tile that does not decode, which it would
    // otherwise pass over and call the picture read.
    char message[1024] = {};
    TIFFRGBAImage image;
    if (!TIFFRGBAImageOK(tiff.get(), message) || !TIFFRGBAImageBegin(&image, tiff.get(), 1, message))
        Fail(std::string("this kind of TIFF is not supported (") + message + ")");
    std::vector<uint32_t> pixels(size_t(l.width) * l.height);
    image.req_orientation = l.orientation;
    const int read = TIFFRGBAImageGet(&image, pixels.data(), l.width, l.height);
    TIFFRGBAImageEnd(&image);
    if (!read)
        tiff.Fail("the TIFF data is damaged or cut short");
    lines.Begin(l.width, l.height, WA_RGB24, nullptr, 0, l.hdpi, l.vdpi);
    for (uint32_t y = 0; y < l.height; ++y) {
        uint8_t* out = lines.Line(y);
        const uint32_t* in = pixels.data() + size_t(y) * l.width;
        for (uint32_t x = 0; x < l.width; ++x) {
            // libtiff hands back premultiplied colour, so white goes in
            // where the alpha leaves room.
            const uint32_t p = in[x];
            const unsigned room = 255 - TIFFGetA(p);
            if (room)
                target.Drop(DroppedTransparency);
            out[3 * x] = uint8_t(std::min(255u, TIFFGetB(p) + room));
            out[3 * x + 1] = uint8_t(std::min(255u, TIFFGetG(p) + room));
            out[3 * x + 2] = uint8_t(std::min(255u, TIFFGetR(p) + room));
        }
        lines.Put(y);
    }
    lines.End();
}

// Begins the picture that stored lines are read into, once their strips or
// tiles are known to fit: a layout refused costs nothing first.
void BeginLines(TiffHandle& tiff, const Layout& l, OrientedTarget& lines, int type,
                const PALETTEENTRY* palette = nullptr, int count = 0)
{
    CheckLineBuffers(tiff);
    lines.Begin(l.width, l.height, type, palette, count, l.hdpi, l.vdpi);
}

// Colour indexes, with any samples beside them. An alpha puts the colours
// over white, into a colour picture: an index has no premultiplied form, so
// either kind of alpha is taken as it stands.
void ReadPalette(TiffHandle& tiff, const Layout& l, OrientedTarget& lines, ReadTarget& target)
{
    uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
    if (!TIFFGetField(tiff.get(), TIFFTAG_COLORMAP, &r, &g, &b))
        tiff.Fail("the TIFF colour map is missing");
    const size_t n = size_t(1) << l.bits;
    // Some writers store 8-bit colour maps; the standard says 16.
    bool eightBit = true;
    for (size_t i = 0; i < n; ++i)
        eightBit = eightBit && r[i] < 256 && g[i] < 256 && b[i] < 256;
    const auto scale = [&](uint16_t v) { return uint8_t(eightBit ? v : (v * 255u + 32767u) / 65535u); };
    std::vector<PALETTEENTRY> palette(n);
    for (size_t i = 0; i < n; ++i)
        palette[i] = PALETTEENTRY{scale(r[i]), scale(g[i]), scale(b[i]), 0};
    const int32_t width = int32_t(l.width);
    if (HasAlpha(l, 1)) {
        BeginLines(tiff, l, lines, WA_RGB24);
        ReadTiffLines(tiff, lines, [&](const uint8_t* in, uint8_t* out) {
            for (int32_t x = 0; x < width; ++x) {
                const uint64_t at = uint64_t(x) * l.samples;
                const PALETTEENTRY& colour = palette[SampleOf(in, at, l.bits)];
                const unsigned alpha = GreyOf(in, uint32_t(at + 1), l.bits, 1);
                if (alpha < 255)
                    target.Drop(DroppedTransparency);
                out[3 * x] = OverWhite(colour.peBlue, alpha);
                out[3 * x + 1] = OverWhite(colour.peGreen, alpha);
                out[3 * x + 2] = OverWhite(colour.peRed, alpha);
            }
        });
        return;
    }
    PaletteMapper mapper(palette, l.bits);
    BeginLines(tiff, l, lines, mapper.Type(), mapper.Palette(), mapper.Count());
    std::vector<uint8_t> indexes(static_cast<size_t>(width));
    ReadTiffLines(tiff, lines, [&](const uint8_t* in, uint8_t* out) {
        if (l.samples == 1)
            UnpackIndexes(in, l.bits, width, indexes.data());
        else
            for (int32_t x = 0; x < width; ++x)
                indexes[size_t(x)] = uint8_t(SampleOf(in, uint64_t(x) * l.samples, l.bits));
        mapper.MapRow(indexes.data(), width, out);
    });
}

} // namespace

namespace {

int64_t MaxAlloc() { return int64_t(std::min<uint64_t>(PixelLimit() * 8, INT64_MAX / 2)); }

void ReadPage(TiffHandle& tiff, ReadTarget& target)
{
    TIFF* tif = tiff.get();
    Layout l = LayoutOf(tif);
    ReadTarget::CheckSize(l.width, l.height);
    // A line of thousands of samples a pixel would cost gigabytes under the
    // pixel limit; no picture this reader shows has more than a few.
    if (l.samples > 16 || l.bits > 32)
        Fail("this kind of TIFF is not supported (" + std::to_string(l.samples) + " samples of " +
             std::to_string(l.bits) + " bits a pixel)");

    if (l.bits > 8)
        target.Drop(DroppedDepth);
    if (l.photometric == PHOTOMETRIC_SEPARATED)
        target.Drop(DroppedInks);
    if (HoldsExtraChannels(l))
        target.Drop(DroppedChannels);

    if (l.compression == COMPRESSION_JPEG && l.photometric == PHOTOMETRIC_YCBCR &&
        l.planar == PLANARCONFIG_CONTIG) {
        // libjpeg turns the subsampled colour back into RGB for us, but only
        // where a pixel's samples lie together: planes of Y, Cb and Cr come
        // out as they are, and are left to libtiff's RGBA reader.
        TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        l.photometric = PHOTOMETRIC_RGB;
    }
    // Lines are decoded one by one, in strips or in tiles that make whole
    // lines, the samples of separate planes put together as a file keeping
    // them together holds them; libtiff's RGBA reader takes the rest.
    // Either way they go out as the orientation shows them.
    OrientedTarget lines(target, l.orientation);
    const bool lineByLine = l.format == SAMPLEFORMAT_UINT && (!TIFFIsTiled(tif) || TilesMakeLines(tif)) &&
                            StoredLineBytes(tif) > 0;
    if (!lineByLine) {
        ReadThroughRgba(tiff, l, lines, target);
        return;
    }
    const int32_t width = int32_t(l.width);
    const bool minIsWhite = l.photometric == PHOTOMETRIC_MINISWHITE;

    if ((l.photometric == PHOTOMETRIC_MINISWHITE || l.photometric == PHOTOMETRIC_MINISBLACK) && l.bits == 1 &&
        l.samples == 1) {
        BeginLines(tiff, l, lines, WA_1BIT);
        const size_t bytes = (size_t(width) + 7) / 8;
        const uint8_t lastMask = uint8_t(0xFF << ((8 - width % 8) % 8));
        ReadTiffLines(tiff, lines, [&](const uint8_t* in, uint8_t* out) {
            for (size_t i = 0; i < bytes; ++i)
                out[i] = minIsWhite ? uint8_t(~in[i]) : in[i];
            out[bytes - 1] &= lastMask;
        });
        return;
    }
    // Grey, and black and white beside an extra sample.
    if ((l.photometric == PHOTOMETRIC_MINISWHITE || l.photometric == PHOTOMETRIC_MINISBLACK) &&
        (l.bits == 1 || l.bits == 2 || l.bits == 4 || l.bits == 8 || l.bits == 16) && l.samples >= 1) {
        const bool alpha = HasAlpha(l, 1);
        BeginLines(tiff, l, lines, WA_GRAY);
        ReadTiffLines(tiff, lines, [&](const uint8_t* in, uint8_t* out) {
            for (int32_t x = 0; x < width; ++x) {
                uint8_t v = GreyOf(in, uint32_t(x), l.bits, l.samples);
                if (minIsWhite)
                    v = uint8_t(255 - v);
                out[x] = alpha ? Flatten(l, v, GreyOf(in, uint32_t(x) * l.samples + 1, l.bits, 1), target) : v;
            }
        });
        return;
    }
    if (l.photometric == PHOTOMETRIC_PALETTE && l.bits <= 8 && (8 % l.bits) == 0) {
        ReadPalette(tiff, l, lines, target);
        return;
    }
    if (l.photometric == PHOTOMETRIC_RGB && (l.bits == 8 || l.bits == 16) && l.samples >= 3) {
        const bool alpha = HasAlpha(l, 3);
        BeginLines(tiff, l, lines, WA_RGB24);
        if (l.bits == 8 && l.samples == 3) {
            ReadTiffLines(tiff, lines, [&](const uint8_t* in, uint8_t* out) {
                SwapRedBlue(in, out, size_t(width));
            });
            return;
        }
        ReadTiffLines(tiff, lines, [&](const uint8_t* in, uint8_t* out) {
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t at = uint32_t(x) * l.samples;
                const unsigned a = alpha ? GreyOf(in, at + 3, l.bits, 1) : 255;
                for (int c = 0; c < 3; ++c) {
                    const uint8_t v = GreyOf(in, at + uint32_t(c), l.bits, 1);
                    out[3 * x + 2 - c] = alpha ? Flatten(l, v, a, target) : v;
                }
            }
        });
        return;
    }
    if (l.photometric == PHOTOMETRIC_SEPARATED && l.inkSet == INKSET_CMYK && (l.bits == 8 || l.bits == 16) &&
        l.samples >= 4) {
        // Inks taken off white, with no colour profile.
        const bool alpha = HasAlpha(l, 4);
        BeginLines(tiff, l, lines, WA_RGB24);
        ReadTiffLines(tiff, lines, [&](const uint8_t* in, uint8_t* out) {
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t at = uint32_t(x) * l.samples;
                const unsigned white = 255 - GreyOf(in, at + 3, l.bits, 1);
                const unsigned a = alpha ? GreyOf(in, at + 4, l.bits, 1) : 255;
                for (int c = 0; c < 3; ++c) {
                    const unsigned ink = GreyOf(in, at + uint32_t(c), l.bits, 1);
                    const uint8_t v = uint8_t(((255 - ink) * white + 127) / 255);
                    out[3 * x + 2 - c] = alpha ? Flatten(l, v, a, target) : v;
                }
            }
        });
        return;
    }
    ReadThroughRgba(tiff, l, lines, target);
}

// The first page, then whether a second follows: only a directory that
// reads counts, not a next offset past the end, back at the first page or
// at bytes that are no directory. The chain beyond is not walked.
void ReadFrom(TiffHandle& tiff, ReadTarget& target)
{
    ReadPage(tiff, target);
    if (!TIFFLastDirectory(tiff.get()) && TIFFReadDirectory(tiff.get()))
        target.Drop(DroppedPictures);
}

} // namespace

void ReadTiff(std::span<const uint8_t> file, ReadTarget& target)
{
    TiffHandle tiff(file, MaxAlloc());
    ReadFrom(tiff, target);
}

void ReadTiffFile(int fd, uint64_t size, ReadTarget& target)
{
    // Strips are read into buffers of their own, so that the file does not
    // sit in memory beside the picture; tiles need the mapping (TiffHandle).
    {
        TiffHandle tiff(fd, size, MaxAlloc(), TiffHandle::Access::Read);
        if (!TIFFIsTiled(tiff.get())) {
            ReadFrom(tiff, target);
            return;
        }
    }
    TiffHandle tiff(fd, size, MaxAlloc(), TiffHandle::Access::Map);
    ReadFrom(tiff, target);
}

} // namespace imexp
