// TIFF pictures kept in tiles, or stored turned or mirrored, read as the
// same pixels kept plainly in strips. The files are written here with
// libtiff, so that every kind and layout is the one the test names.
#include <gtest/gtest.h>

#include "MemoryPicture.h"
#include "imexp/ImExp.h"
#include "platform/tests/TestFolder.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kNoExtra = -1;

// What a pixel of the file holds.
struct Kind {
    const char* name;
    uint16_t bits, samples, photometric;
    int extra = kNoExtra; // the last sample's ExtraSamples value, if any
    uint16_t subsampleX = 1, subsampleY = 1; // of YCbCr's colour samples
};

// clang-format off
const Kind kKinds[] = {
    {"grey16",   16, 1, PHOTOMETRIC_MINISBLACK},
    {"grey8",     8, 1, PHOTOMETRIC_MINISWHITE},
    {"bw1",       1, 1, PHOTOMETRIC_MINISWHITE},
    {"palette4",  4, 1, PHOTOMETRIC_PALETTE},
    {"rgb8",      8, 3, PHOTOMETRIC_RGB},
    {"rgba16",   16, 4, PHOTOMETRIC_RGB,        EXTRASAMPLE_UNASSALPHA},
    {"cmyk8",     8, 4, PHOTOMETRIC_SEPARATED},
    {"palette8x", 8, 2, PHOTOMETRIC_PALETTE,    EXTRASAMPLE_UNSPECIFIED},
};
// clang-format on

// How the file keeps its pixels.
struct Layout {
    uint32_t tileWidth = 0, tileHeight = 0; // 0: strips of rowsPerStrip rows
    bool planes = false;                    // each sample in a plane of its own
    uint32_t rowsPerStrip = 8;
    uint16_t compression = COMPRESSION_LZW;
};

// Samples of a width x height picture, row by row, each pixel's samples
// together: every sample value of its size comes up, the low byte of
// 16-bit ones too.
struct Samples {
    uint32_t width, height, count;
    std::vector<uint16_t> values;

    Samples(const Kind& kind, uint32_t w, uint32_t h) : width(w), height(h), count(kind.samples)
    {
        uint32_t seed = 77;
        const uint32_t top = (1u << kind.bits) - 1;
        for (size_t i = 0; i < size_t(w) * h * count; ++i) {
            seed = seed * 1103515245u + 12345u;
            values.push_back(uint16_t((seed >> 8) & top));
        }
    }
    uint16_t At(uint32_t x, uint32_t y, uint32_t s) const { return values[(size_t(y) * width + x) * count + s]; }
    uint16_t& At(uint32_t x, uint32_t y, uint32_t s) { return values[(size_t(y) * width + x) * count + s]; }
};

// The samples of pixels from x to x + n - 1 of row y (sample s only, when
// planes), packed as the file keeps them, into out; pixels past the
// picture's edges repeat the pixels on them, as JPEG's writers pad.
void Pack(const Kind& kind, const Samples& p, uint32_t x0, uint32_t n, uint32_t y, int plane, uint8_t* out)
{
    uint32_t at = 0;
    for (uint32_t x = x0; x < x0 + n; ++x)
        for (uint32_t s = 0; s < p.count; ++s) {
            if (plane >= 0 && s != uint32_t(plane))
                continue;
            const uint16_t v = p.At(std::min(x, p.width - 1), std::min(y, p.height - 1), s);
            if (kind.bits == 16)
                std::memcpy(out + 2 * at, &v, 2);
            else if (kind.bits == 8)
                out[at] = uint8_t(v);
            else
                out[at * kind.bits / 8] |= uint8_t(v << (8 - kind.bits - at * kind.bits % 8));
            ++at;
        }
}

void WriteTiff(const std::string& path, const Kind& kind, const Layout& layout, const Samples& p,
               uint16_t orientation)
{
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, p.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, p.height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, kind.bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, kind.samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, kind.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, layout.planes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, layout.compression);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, orientation);
    if (kind.photometric == PHOTOMETRIC_YCBCR) {
        TIFFSetField(tif, TIFFTAG_YCBCRSUBSAMPLING, kind.subsampleX, kind.subsampleY);
        // Samples kept together go in as RGB, which libjpeg turns into
        // YCbCr; planes go in as they are.
        if (layout.compression == COMPRESSION_JPEG && !layout.planes)
            TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    if (kind.extra != kNoExtra) {
        const uint16_t extra[] = {uint16_t(kind.extra)};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    if (kind.photometric == PHOTOMETRIC_PALETTE) {
        std::vector<uint16_t> r, g, b;
        for (uint32_t i = 0; i < (1u << kind.bits); ++i) {
            r.push_back(uint16_t(i * 4000));
            g.push_back(uint16_t(65535 - i * 3000));
            b.push_back(uint16_t(i * i * 250));
        }
        TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    }
    const int planes = layout.planes ? int(kind.samples) : 1;
    if (layout.tileWidth == 0) {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip);
        std::vector<uint8_t> line(size_t(TIFFScanlineSize(tif)));
        for (int plane = 0; plane < planes; ++plane)
            for (uint32_t y = 0; y < p.height; ++y) {
                std::fill(line.begin(), line.end(), 0);
                Pack(kind, p, 0, p.width, y, layout.planes ? plane : -1, line.data());
                ASSERT_EQ(TIFFWriteScanline(tif, line.data(), y, uint16_t(plane)), 1);
            }
    } else {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, layout.tileWidth);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, layout.tileHeight);
        const size_t rowBytes = size_t(TIFFTileRowSize(tif));
        std::vector<uint8_t> tile(size_t(TIFFTileSize(tif)));
        for (int plane = 0; plane < planes; ++plane)
            for (uint32_t ty = 0; ty < p.height; ty += layout.tileHeight)
                for (uint32_t tx = 0; tx < p.width; tx += layout.tileWidth) {
                    std::fill(tile.begin(), tile.end(), 0);
                    for (uint32_t y = 0; y < layout.tileHeight; ++y)
                        Pack(kind, p, tx, layout.tileWidth, ty + y, layout.planes ? plane : -1,
                             tile.data() + y * rowBytes);
                    const uint32_t at = TIFFComputeTile(tif, tx, ty, 0, uint16_t(plane));
                    ASSERT_EQ(TIFFWriteEncodedTile(tif, at, tile.data(), tmsize_t(tile.size())),
                              tmsize_t(tile.size()));
                }
    }
    TIFFClose(tif);
}

// The picture of the file as we read it, and what the reader said it left
// out.
MemoryPicture Read(const std::string& path, std::string* dropped = nullptr)
{
    MemoryPicture picture;
    const imexp::Status status = imexp::ReadPicture(path, picture);
    EXPECT_TRUE(status) << status.error;
    if (dropped)
        *dropped = status.dropped;
    return picture;
}

TEST(TiffLayout, TilesReadAsTheSamePixelsInStrips)
{
    // 45 x 33 pixels: the last column and row of tiles hang over the
    // picture's edges; a tile larger than the picture holds it all.
    const Layout layouts[] = {{16, 16}, {48, 32}, {64, 48}};
    TestFolder folder;
    for (const Kind& kind : kKinds) {
        const Samples p(kind, 45, 33);
        WriteTiff(folder / "strips.tif", kind, Layout{}, p, ORIENTATION_TOPLEFT);
        const MemoryPicture plain = Read(folder / "strips.tif");
        for (const Layout& layout : layouts) {
            SCOPED_TRACE(::testing::Message() << kind.name << " in tiles of " << layout.tileWidth << " x "
                                              << layout.tileHeight);
            WriteTiff(folder / "tiles.tif", kind, layout, p, ORIENTATION_TOPLEFT);
            ExpectSamePicture(Read(folder / "tiles.tif"), plain);
        }
    }
}

// A picture whose samples are kept each in a plane of its own reads as the
// same picture kept with its samples together, whatever its extra sample
// is: the colour untouched when the sample is of no stated use (as the
// colour samples alone show it), put over white by it when it is alpha;
// and the reader names the same things left out. Every value of the extra
// sample comes up.
TEST(TiffLayout, PlanesReadAsTheSamePixelsTogether)
{
    const Kind kinds[] = {
        {"cmyk8", 8, 4, PHOTOMETRIC_SEPARATED},
        {"greyAlpha16", 16, 2, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_UNASSALPHA},
        {"rgbUnspecified8", 8, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_UNSPECIFIED},
        {"rgbUnspecified16", 16, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_UNSPECIFIED},
        {"rgbAssociated8", 8, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA},
        {"rgbAssociated16", 16, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA},
        {"rgbUnassociated8", 8, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_UNASSALPHA},
        {"rgbUnassociated16", 16, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_UNASSALPHA},
        // Samples smaller than a byte: a plane's line and a line of samples
        // together end inside a byte at different places.
        {"grey1Unspecified", 1, 2, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_UNSPECIFIED},
        {"white1Unspecified", 1, 2, PHOTOMETRIC_MINISWHITE, EXTRASAMPLE_UNSPECIFIED},
        {"grey2Unspecified", 2, 2, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_UNSPECIFIED},
        {"white4Unspecified", 4, 2, PHOTOMETRIC_MINISWHITE, EXTRASAMPLE_UNSPECIFIED},
        {"grey1Associated", 1, 2, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_ASSOCALPHA},
        {"grey2Associated", 2, 2, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_ASSOCALPHA},
        {"grey4Associated", 4, 2, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_ASSOCALPHA},
        {"grey1Unassociated", 1, 2, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_UNASSALPHA},
        {"grey2Unassociated", 2, 2, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_UNASSALPHA},
        {"grey4Unassociated", 4, 2, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_UNASSALPHA},
        // Colour indexes beside a sample.
        {"palette8Unspecified", 8, 2, PHOTOMETRIC_PALETTE, EXTRASAMPLE_UNSPECIFIED},
        {"palette2Unspecified", 2, 2, PHOTOMETRIC_PALETTE, EXTRASAMPLE_UNSPECIFIED},
        {"palette8Unassociated", 8, 2, PHOTOMETRIC_PALETTE, EXTRASAMPLE_UNASSALPHA},
        {"palette4Associated", 4, 2, PHOTOMETRIC_PALETTE, EXTRASAMPLE_ASSOCALPHA},
    };
    // Strips of 8 and of 3 rows (their ends fall inside the picture), and
    // tiles.
    const Layout layouts[] = {{0, 0, true}, {0, 0, true, 3}, {16, 16, true}};
    TestFolder folder;
    for (const Kind& kind : kinds) {
        Samples p(kind, 45, 33);
        // Premultiplied colour never passes its alpha.
        if (kind.extra == EXTRASAMPLE_ASSOCALPHA)
            for (uint32_t y = 0; y < p.height; ++y)
                for (uint32_t x = 0; x < p.width; ++x)
                    for (uint32_t s = 0; s + 1 < p.count; ++s)
                        p.At(x, y, s) = std::min(p.At(x, y, s), p.At(x, y, p.count - 1));
        WriteTiff(folder / "together.tif", kind, Layout{}, p, ORIENTATION_TOPLEFT);
        std::string togetherDropped;
        const MemoryPicture together = Read(folder / "together.tif", &togetherDropped);
        if (kind.extra == EXTRASAMPLE_UNSPECIFIED) {
            const Kind alone{kind.name, kind.bits, uint16_t(kind.samples - 1), kind.photometric};
            Samples colour(alone, p.width, p.height);
            for (uint32_t y = 0; y < p.height; ++y)
                for (uint32_t x = 0; x < p.width; ++x)
                    for (uint32_t s = 0; s < colour.count; ++s)
                        colour.At(x, y, s) = p.At(x, y, s);
            WriteTiff(folder / "alone.tif", alone, Layout{}, colour, ORIENTATION_TOPLEFT);
            EXPECT_TRUE(together.Colours() == Read(folder / "alone.tif").Colours())
                << kind.name << " shows other colours than without its extra sample";
        }
        for (const Layout& layout : layouts) {
            SCOPED_TRACE(::testing::Message() << kind.name << (layout.tileWidth ? " in tiles" : " in strips of ")
                                              << (layout.tileWidth ? "" : std::to_string(layout.rowsPerStrip)));
            WriteTiff(folder / "planes.tif", kind, layout, p, ORIENTATION_TOPLEFT);
            std::string planesDropped;
            ExpectSamePicture(Read(folder / "planes.tif", &planesDropped), together);
            EXPECT_EQ(planesDropped, togetherDropped);
        }
    }
}

// A kind that neither the line paths nor libtiff's RGBA reader take is
// refused as such, not as a damaged file, however it is laid out.
TEST(TiffLayout, AKindNotReadIsNotSupportedNotDamaged)
{
    const Kind rgb2{"rgb2", 2, 3, PHOTOMETRIC_RGB};
    const Layout layouts[] = {{}, {0, 0, true}, {16, 16, true}};
    TestFolder folder;
    const Samples p(rgb2, 45, 33);
    for (const Layout& layout : layouts) {
        WriteTiff(folder / "rgb2.tif", rgb2, layout, p, ORIENTATION_TOPLEFT);
        MemoryPicture picture;
        const imexp::Status status = imexp::ReadPicture(folder / "rgb2.tif", picture);
        EXPECT_FALSE(status);
        EXPECT_NE(status.error.find("this kind of TIFF is not supported"), std::string::npos) << status.error;
    }
}

// Colour indexes beside an alpha show their colours put over white, as the
// same colours beside the same alpha do; an index has no premultiplied
// form, so either kind of alpha is taken as it stands.
TEST(TiffLayout, PaletteAlphaPutsTheColoursOverWhite)
{
    const Kind kinds[] = {
        {"palette8Unassociated", 8, 2, PHOTOMETRIC_PALETTE, EXTRASAMPLE_UNASSALPHA},
        {"palette4Associated", 4, 2, PHOTOMETRIC_PALETTE, EXTRASAMPLE_ASSOCALPHA},
        {"palette1Unassociated", 1, 2, PHOTOMETRIC_PALETTE, EXTRASAMPLE_UNASSALPHA},
    };
    const Kind rgba{"rgba8", 8, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_UNASSALPHA};
    const Layout layouts[] = {{}, {16, 16}, {0, 0, true}};
    TestFolder folder;
    for (const Kind& kind : kinds) {
        const Samples p(kind, 45, 33);
        // The colours the indexes alone show, beside the alpha scaled to 8
        // bits.
        const Kind indexes{kind.name, kind.bits, 1, PHOTOMETRIC_PALETTE};
        Samples alone(indexes, p.width, p.height);
        for (uint32_t y = 0; y < p.height; ++y)
            for (uint32_t x = 0; x < p.width; ++x)
                alone.At(x, y, 0) = p.At(x, y, 0);
        WriteTiff(folder / "alone.tif", indexes, Layout{}, alone, ORIENTATION_TOPLEFT);
        const std::vector<Rgb> colours = Read(folder / "alone.tif").Colours();
        Samples twin(rgba, p.width, p.height);
        for (uint32_t y = 0; y < p.height; ++y)
            for (uint32_t x = 0; x < p.width; ++x) {
                const Rgb& c = colours[size_t(y) * p.width + x];
                twin.At(x, y, 0) = c.r, twin.At(x, y, 1) = c.g, twin.At(x, y, 2) = c.b;
                twin.At(x, y, 3) = uint16_t(p.At(x, y, 1) * 255u / ((1u << kind.bits) - 1));
            }
        WriteTiff(folder / "twin.tif", rgba, Layout{}, twin, ORIENTATION_TOPLEFT);
        std::string twinDropped;
        const MemoryPicture want = Read(folder / "twin.tif", &twinDropped);
        EXPECT_NE(twinDropped.find("transparency"), std::string::npos);
        for (const Layout& layout : layouts) {
            SCOPED_TRACE(::testing::Message() << kind.name << (layout.tileWidth ? " in tiles" : " in strips")
                                              << (layout.planes ? " of planes" : ""));
            WriteTiff(folder / "palette.tif", kind, layout, p, ORIENTATION_TOPLEFT);
            std::string dropped;
            ExpectSamePicture(Read(folder / "palette.tif", &dropped), want);
            EXPECT_EQ(dropped, twinDropped);
        }
    }
}

// JPEG's YCbCr shows the colours it was made from, within what JPEG loses,
// whether libjpeg turns it back into RGB (samples together) or libtiff
// does (each in a plane of its own). Planes whose colour samples are
// smaller than the brightness's, which neither takes, are refused rather
// than shown in false colours.
TEST(TiffLayout, JpegYCbCrShowsItsColours)
{
    constexpr int kLoss = 12; // measured: 4 for whole colour samples, 10 for quarters
    const Kind whole{"ycbcr11", 8, 3, PHOTOMETRIC_YCBCR, kNoExtra, 1, 1};
    const Kind quarters{"ycbcr22", 8, 3, PHOTOMETRIC_YCBCR, kNoExtra, 2, 2};
    const Kind halves{"ycbcr21", 8, 3, PHOTOMETRIC_YCBCR, kNoExtra, 2, 1};
    const struct {
        const Kind& kind;
        Layout layout;
        bool read;
    } cases[] = {
        {whole, {0, 0, false, 16, COMPRESSION_JPEG}, true},
        {quarters, {0, 0, false, 16, COMPRESSION_JPEG}, true},
        {quarters, {16, 16, false, 16, COMPRESSION_JPEG}, true},
        {whole, {0, 0, true, 16, COMPRESSION_JPEG}, true},
        {whole, {0, 0, true, 8, COMPRESSION_JPEG}, true},
        {whole, {16, 16, true, 16, COMPRESSION_JPEG}, true},
        {whole, {32, 16, true, 16, COMPRESSION_JPEG}, true},
        {halves, {0, 0, true, 16, COMPRESSION_JPEG}, false},
        {halves, {32, 16, true, 16, COMPRESSION_JPEG}, false},
    };
    // Smooth enough for JPEG: red across, green down, blue along both.
    constexpr uint32_t kWidth = 45, kHeight = 33;
    const auto colour = [](uint32_t x, uint32_t y, int c) {
        return c == 0 ? 255.0 * x / kWidth : c == 1 ? 255.0 * y / kHeight : 255.0 * (x + y) / (kWidth + kHeight);
    };
    TestFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind.name << (c.layout.tileWidth ? " in tiles" : " in strips")
                                          << (c.layout.planes ? " of planes" : " together"));
        Samples p(c.kind, kWidth, kHeight);
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x) {
                const double r = colour(x, y, 0), g = colour(x, y, 1), b = colour(x, y, 2);
                const double ycc[] = {0.299 * r + 0.587 * g + 0.114 * b, 128 - 0.168736 * r - 0.331264 * g + 0.5 * b,
                                      128 + 0.5 * r - 0.418688 * g - 0.081312 * b};
                for (uint32_t s = 0; s < 3; ++s)
                    p.At(x, y, s) = uint16_t(std::lround(std::clamp(c.layout.planes ? ycc[s] : colour(x, y, int(s)),
                                                                    0.0, 255.0)));
            }
        WriteTiff(folder / "ycbcr.tif", c.kind, c.layout, p, ORIENTATION_TOPLEFT);
        MemoryPicture picture;
        const imexp::Status status = imexp::ReadPicture(folder / "ycbcr.tif", picture);
        if (!c.read) {
            EXPECT_FALSE(status);
            EXPECT_NE(status.error.find("this kind of TIFF is not supported"), std::string::npos) << status.error;
            continue;
        }
        ASSERT_TRUE(status) << status.error;
        int worst = 0;
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x) {
                const Rgb got = picture.ColourAt(int32_t(x), int32_t(y));
                const uint8_t channels[] = {got.r, got.g, got.b};
                for (int s = 0; s < 3; ++s)
                    worst = std::max(worst, int(std::lround(std::abs(channels[s] - colour(x, y, s)))));
            }
        EXPECT_LE(worst, kLoss);
    }
}

// Where stored pixel x, y of a file of orientation o shows in a picture of
// width w and height h: rows of 5 to 8 run across, then 2, 3, 6 and 7
// mirror left to right, 3, 4, 7 and 8 top to bottom.
void Shown(uint16_t o, uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint32_t& sx, uint32_t& sy)
{
    sx = o >= 5 ? y : x;
    sy = o >= 5 ? x : y;
    if (o == 2 || o == 3 || o == 6 || o == 7)
        sx = w - 1 - sx;
    if (o == 3 || o == 4 || o == 7 || o == 8)
        sy = h - 1 - sy;
}

TEST(TiffLayout, EveryOrientationShowsThePictureUpright)
{
    const struct {
        const Kind& kind;
        Layout layout;
    } cases[] = {
        {kKinds[2], {}},            // one bit a pixel
        {kKinds[3], {16, 16}},      // four
        {kKinds[0], {}},            // grey
        {kKinds[4], {}},            // colour
        {kKinds[4], {32, 16}},      // in tiles
        {kKinds[4], {0, 0, true}},  // in planes
        {kKinds[4], {16, 32, true}},
    };
    TestFolder folder;
    for (const auto& c : cases) {
        // 37 x 21: rows of 1 and 4 bits end inside a byte either way.
        const Samples upright(c.kind, 37, 21);
        WriteTiff(folder / "upright.tif", c.kind, Layout{}, upright, ORIENTATION_TOPLEFT);
        const MemoryPicture want = Read(folder / "upright.tif");
        for (uint16_t o = ORIENTATION_TOPLEFT; o <= ORIENTATION_LEFTBOT; ++o) {
            SCOPED_TRACE(::testing::Message() << c.kind.name << (c.layout.tileWidth ? " tiles" : " strips")
                                              << (c.layout.planes ? " in planes" : "") << " orientation " << o);
            Samples stored(c.kind, o >= 5 ? upright.height : upright.width, o >= 5 ? upright.width : upright.height);
            for (uint32_t y = 0; y < stored.height; ++y)
                for (uint32_t x = 0; x < stored.width; ++x) {
                    uint32_t sx = 0, sy = 0;
                    Shown(o, x, y, upright.width, upright.height, sx, sy);
                    for (uint32_t s = 0; s < stored.count; ++s)
                        stored.At(x, y, s) = upright.At(sx, sy, s);
                }
            WriteTiff(folder / "turned.tif", c.kind, c.layout, stored, o);
            ExpectSamePicture(Read(folder / "turned.tif"), want);
        }
    }
}

} // namespace
