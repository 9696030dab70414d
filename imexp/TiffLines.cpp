#include "imexp/TiffLines.h"

#include "imexp/Fail.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace imexp {

namespace {

// Strips up to this size are read whole; larger ones (a compressed picture
// in one strip) line by line, so that no strip costs a second picture.
constexpr tmsize_t kMaxStripBytes = tmsize_t(4) << 20;

// libtiff reads an uncompressed strip or tile of a file by the size of its
// rows, also past a byte count that says it is shorter.
void CheckUncompressedSize(TiffHandle& tiff, uint32_t strile, tmsize_t bytes, const char* what)
{
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
    if (compression == COMPRESSION_NONE && TIFFGetStrileByteCount(tiff.get(), strile) < uint64_t(bytes))
        tiff.Fail(std::string("the TIFF data is damaged or cut short (a ") + what + " is shorter than its rows)");
}

// How the samples of a line are kept: together (one plane), or each sample
// in a plane of its own, whose lines are put together, a line at a time,
// before conversion: into the line the same samples kept together make,
// samples smaller than a byte packed from the high bit down and the line
// ending on a whole byte.
class Planes {
public:
    uint16_t count = 1;  // planes a line is read from
    tmsize_t line = 0;   // bytes of one plane's line

    explicit Planes(TIFF* tif) : line(TIFFScanlineSize(tif))
    {
        uint16_t planar = PLANARCONFIG_CONTIG, samples = 1, bits = 1;
        TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
        TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width_);
        if (planar == PLANARCONFIG_SEPARATE && samples > 1) {
            count = samples;
            sampleBytes_ = bits % 8 == 0 ? bits / 8 : 0;
            sampleBits_ = bits == 1 || bits == 2 || bits == 4 ? bits : 0;
        }
    }
    bool Separate() const { return count > 1; }
    // Whether the planes' lines can be put together: samples of whole bytes,
    // or of 1, 2 or 4 bits, which never straddle a byte.
    bool MakeLines() const
    {
        if (line <= 0)
            return false;
        if (!Separate() || sampleBytes_ > 0)
            return true;
        return sampleBits_ > 0 && uint64_t(line) * 8 >= uint64_t(width_) * sampleBits_;
    }
    // Bytes of a line with a pixel's samples together.
    tmsize_t TogetherBytes() const
    {
        if (!sampleBits_)
            return line * count;
        return tmsize_t((uint64_t(width_) * sampleBits_ * count + 7) / 8);
    }

    // Stored line row of the lines read, a pixel's samples together. The
    // planes lie side by side in stored, planeBytes apart.
    const uint8_t* Line(const uint8_t* stored, tmsize_t planeBytes, uint32_t row)
    {
        const uint8_t* first = stored + size_t(row) * size_t(line);
        if (!Separate())
            return first;
        if (sampleBits_) {
            JoinBits(first, planeBytes);
            return together_.data();
        }
        together_.resize(size_t(line) * count);
        const size_t step = size_t(count) * sampleBytes_;
        for (uint16_t s = 0; s < count; ++s) {
            const uint8_t* in = first + size_t(s) * size_t(planeBytes);
            uint8_t* out = together_.data() + s * sampleBytes_;
            for (size_t x = 0; x < size_t(line); x += sampleBytes_, out += step)
                std::copy_n(in + x, sampleBytes_, out);
        }
        return together_.data();
    }

private:
    uint32_t width_ = 0;
    size_t sampleBytes_ = 0;
    unsigned sampleBits_ = 0;
    std::vector<uint8_t> together_;

    // Sample x of every plane's line, sampleBits_ each, to sample
    // x * count + s of the line together.
    void JoinBits(const uint8_t* first, tmsize_t planeBytes)
    {
        together_.assign(size_t(TogetherBytes()), 0);
        const unsigned bits = sampleBits_, mask = (1u << bits) - 1;
        for (uint16_t s = 0; s < count; ++s) {
            const uint8_t* in = first + size_t(s) * size_t(planeBytes);
            for (size_t x = 0, to = size_t(s) * bits; x < width_; ++x, to += size_t(count) * bits) {
                const size_t from = x * bits;
                const unsigned v = (in[from / 8] >> (8 - bits - from % 8)) & mask;
                together_[to / 8] = uint8_t(together_[to / 8] | v << (8 - bits - to % 8));
            }
        }
    }
};

void PutLines(OrientedTarget& lines, uint32_t first, uint32_t count, Planes& planes, const uint8_t* stored,
              tmsize_t planeBytes, const LineConversion& convert)
{
    for (uint32_t i = 0; i < count; ++i) {
        convert(planes.Line(stored, planeBytes, i), lines.Line(first + i));
        lines.Put(first + i);
    }
}

// The rows of a strip, and the bytes of a strip of each plane, where strips
// are read whole; 0 bytes where they are read line by line.
struct WholeStrips {
    uint32_t rows = 0;
    tmsize_t bytes = 0;

    WholeStrips(TIFF* tif, const Planes& planes, uint32_t height)
    {
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rows);
        rows = std::min(rows, height);
        const tmsize_t stripBytes = TIFFStripSize(tif);
        if (rows > 0 && stripBytes > 0 && (stripBytes <= kMaxStripBytes || planes.Separate()) &&
            stripBytes == tmsize_t(rows) * planes.line)
            bytes = stripBytes;
    }
};

// A buffer that libtiff fills whole before it is read: it is not cleared,
// so that its pages cost nothing before the data comes.
std::unique_ptr<uint8_t[]> Unfilled(size_t bytes) { return std::make_unique_for_overwrite<uint8_t[]>(bytes); }

// A strip at a time where strips are small (libtiff then reads an
// uncompressed strip straight into the buffer, with no copy and no call of
// its own for each line), else line by line. Strips of separate planes are
// always read whole, a strip of each plane at a time: libtiff would decode
// a strip again from its start for every line of another strip between.
void ReadStrips(TiffHandle& tiff, uint32_t height, OrientedTarget& lines, const LineConversion& convert)
{
    TIFF* tif = tiff.get();
    Planes planes(tif);
    const WholeStrips whole(tif, planes, height);
    if (whole.bytes > 0) {
        const uint32_t rowsPerStrip = whole.rows;
        const tmsize_t stripBytes = whole.bytes;
        const auto strips = Unfilled(size_t(stripBytes) * planes.count);
        for (uint32_t y = 0; y < height; y += rowsPerStrip) {
            const uint32_t rows = std::min(rowsPerStrip, height - y);
            const tmsize_t bytes = tmsize_t(rows) * planes.line;
            for (uint16_t s = 0; s < planes.count; ++s) {
                const uint32_t at = TIFFComputeStrip(tif, y, s);
                CheckUncompressedSize(tiff, at, bytes, "strip");
                if (TIFFReadEncodedStrip(tif, at, strips.get() + size_t(s) * size_t(stripBytes), bytes) != bytes)
                    tiff.Fail("the TIFF data is damaged or cut short");
            }
            PutLines(lines, y, rows, planes, strips.get(), stripBytes, convert);
        }
        return;
    }
    std::vector<uint8_t> line(size_t(planes.line) * planes.count);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint16_t s = 0; s < planes.count; ++s)
            if (TIFFReadScanline(tif, line.data() + size_t(s) * size_t(planes.line), y, s) < 0)
                tiff.Fail("the TIFF data is damaged or cut short");
        PutLines(lines, y, 1, planes, line.data(), planes.line, convert);
    }
}

// A row of tiles at a time, put side by side into whole lines of each
// plane; the tiles of the last column and row hang over the picture's
// edges, and only what lies inside the picture is taken.
void ReadTiles(TiffHandle& tiff, uint32_t width, uint32_t height, OrientedTarget& lines,
               const LineConversion& convert)
{
    TIFF* tif = tiff.get();
    Planes planes(tif);
    uint32_t tileWidth = 0, tileHeight = 0;
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight);
    const tmsize_t tileRow = TIFFTileRowSize(tif), tileBytes = TIFFTileSize(tif);
    const auto tile = Unfilled(size_t(tileBytes));
    const tmsize_t bandBytes = tmsize_t(std::min(tileHeight, height)) * planes.line;  // a plane's
    std::vector<uint8_t> bands(size_t(bandBytes) * planes.count);
    for (uint32_t y = 0; y < height; y += tileHeight) {
        const uint32_t rows = std::min(tileHeight, height - y);
        for (uint16_t s = 0; s < planes.count; ++s) {
            uint8_t* band = bands.data() + size_t(s) * size_t(bandBytes);
            tmsize_t at = 0; // where the tile's rows start in the line
            for (uint32_t x = 0; x < width; x += tileWidth, at += tileRow) {
                const uint32_t index = TIFFComputeTile(tif, x, y, 0, s);
                CheckUncompressedSize(tiff, index, tileBytes, "tile");
                if (TIFFReadEncodedTile(tif, index, tile.get(), tileBytes) != tileBytes)
                    tiff.Fail("the TIFF data is damaged or cut short");
                const size_t bytes = size_t(std::min(tileRow, planes.line - at));
                for (uint32_t i = 0; i < rows; ++i)
                    std::copy_n(tile.get() + size_t(i) * size_t(tileRow), bytes,
                                band + size_t(i) * size_t(planes.line) + size_t(at));
            }
        }
        PutLines(lines, y, rows, planes, bands.data(), bandBytes, convert);
    }
}

} // namespace

bool TilesMakeLines(TIFF* tif)
{
    uint32_t tileWidth = 0, tileHeight = 0;
    uint16_t bits = 1, samples = 1, planar = PLANARCONFIG_CONTIG;
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    const uint64_t tileBits = uint64_t(tileWidth) * bits * (planar == PLANARCONFIG_CONTIG ? samples : 1);
    const tmsize_t tileRow = TIFFTileRowSize(tif);
    return tileWidth > 0 && tileHeight > 0 && tileBits % 8 == 0 && tileRow > 0 &&
           uint64_t(tileRow) == tileBits / 8 && TIFFTileSize(tif) == tmsize_t(tileHeight) * tileRow;
}

tmsize_t StoredLineBytes(TIFF* tif)
{
    const Planes planes(tif);
    return planes.MakeLines() ? planes.TogetherBytes() : 0;
}

void CheckLineBuffers(TiffHandle& tiff)
{
    TIFF* tif = tiff.get();
    const Planes planes(tif);
    if (TIFFIsTiled(tif)) {
        if (int64_t(TIFFTileSize(tif)) > tiff.MaxAlloc()) {
            uint32_t tileWidth = 0, tileHeight = 0;
            TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
            TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight);
            Fail("this kind of TIFF is not supported (tiles of " + std::to_string(tileWidth) + " x " +
                 std::to_string(tileHeight) + " pixels)");
        }
        return;
    }
    uint32_t height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    const WholeStrips whole(tif, planes, height);
    if (int64_t(whole.bytes) > tiff.MaxAlloc() / planes.count)
        Fail("this kind of TIFF is not supported (strips of " + std::to_string(whole.rows) + " rows)");
}

void ReadTiffLines(TiffHandle& tiff, OrientedTarget& lines, const LineConversion& convert)
{
    CheckLineBuffers(tiff);
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    if (TIFFIsTiled(tiff.get()))
        ReadTiles(tiff, width, height, lines, convert);
    else
        ReadStrips(tiff, height, lines, convert);
    lines.End();
}

} // namespace imexp
