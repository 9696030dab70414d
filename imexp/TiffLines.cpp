#include "imexp/TiffLines.h"

#include "imexp/Fail.h"

#include <algorithm>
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

void PutLines(OrientedTarget& lines, uint32_t first, uint32_t count, const uint8_t* stored, tmsize_t scanline,
              const LineConversion& convert)
{
    for (uint32_t i = 0; i < count; ++i) {
        convert(stored + size_t(i) * size_t(scanline), lines.Line(first + i));
        lines.Put(first + i);
    }
}

// A strip at a time where strips are small (libtiff then reads an
// uncompressed strip straight into the buffer, with no copy and no call of
// its own for each line), else line by line.
void ReadStrips(TiffHandle& tiff, uint32_t height, tmsize_t scanline, OrientedTarget& lines,
                const LineConversion& convert)
{
    TIFF* tif = tiff.get();
    uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::min(rowsPerStrip, height);
    const tmsize_t stripBytes = TIFFStripSize(tif);
    if (rowsPerStrip > 0 && stripBytes > 0 && stripBytes <= kMaxStripBytes &&
        stripBytes == tmsize_t(rowsPerStrip) * scanline) {
        std::vector<uint8_t> strip(static_cast<size_t>(stripBytes));
        for (uint32_t y = 0; y < height; y += rowsPerStrip) {
            const uint32_t rows = std::min(rowsPerStrip, height - y);
            const tmsize_t bytes = tmsize_t(rows) * scanline;
            const uint32_t at = TIFFComputeStrip(tif, y, 0);
            CheckUncompressedSize(tiff, at, bytes, "strip");
            if (TIFFReadEncodedStrip(tif, at, strip.data(), bytes) != bytes)
                tiff.Fail("the TIFF data is damaged or cut short");
            PutLines(lines, y, rows, strip.data(), scanline, convert);
        }
        return;
    }
    std::vector<uint8_t> line(static_cast<size_t>(scanline));
    for (uint32_t y = 0; y < height; ++y) {
        if (TIFFReadScanline(tif, line.data(), y, 0) < 0)
            tiff.Fail("the TIFF data is damaged or cut short");
        PutLines(lines, y, 1, line.data(), scanline, convert);
    }
}

// A row of tiles at a time, put side by side into whole lines; the tiles of
// the last column and row hang over the picture's edges, and only what
// lies inside the picture is taken.
void ReadTiles(TiffHandle& tiff, uint32_t width, uint32_t height, tmsize_t scanline, OrientedTarget& lines,
               const LineConversion& convert)
{
    TIFF* tif = tiff.get();
    uint32_t tileWidth = 0, tileHeight = 0;
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight);
    const tmsize_t tileRow = TIFFTileRowSize(tif), tileBytes = TIFFTileSize(tif);
    if (int64_t(tileBytes) > tiff.MaxAlloc())
        Fail("this kind of TIFF is not supported (tiles of " + std::to_string(tileWidth) + " x " +
             std::to_string(tileHeight) + " pixels)");
    std::vector<uint8_t> tile(static_cast<size_t>(tileBytes));
    std::vector<uint8_t> band(size_t(std::min(tileHeight, height)) * size_t(scanline));
    for (uint32_t y = 0; y < height; y += tileHeight) {
        const uint32_t rows = std::min(tileHeight, height - y);
        tmsize_t at = 0; // where the tile's rows start in the line
        for (uint32_t x = 0; x < width; x += tileWidth, at += tileRow) {
            const uint32_t index = TIFFComputeTile(tif, x, y, 0, 0);
            CheckUncompressedSize(tiff, index, tileBytes, "tile");
            if (TIFFReadEncodedTile(tif, index, tile.data(), tileBytes) != tileBytes)
                tiff.Fail("the TIFF data is damaged or cut short");
            const size_t bytes = size_t(std::min(tileRow, scanline - at));
            for (uint32_t i = 0; i < rows; ++i)
                std::copy_n(tile.data() + size_t(i) * size_t(tileRow), bytes,
                            band.data() + size_t(i) * size_t(scanline) + size_t(at));
        }
        PutLines(lines, y, rows, band.data(), scanline, convert);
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

void ReadTiffLines(TiffHandle& tiff, tmsize_t scanline, OrientedTarget& lines, const LineConversion& convert)
{
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    if (TIFFIsTiled(tiff.get()))
        ReadTiles(tiff, width, height, scanline, lines, convert);
    else
        ReadStrips(tiff, height, scanline, lines, convert);
    lines.End();
}

} // namespace imexp
