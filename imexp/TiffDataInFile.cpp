/*
 * Checks, before any picture is made, that each uncompressed strip or tile of the first plane
 * would end inside the file, walking them by pixel position; compressed data is passed without a
 * look.
 */
#include "imexp/TiffDataInFile.h"

#include "imexp/Fail.h"

#include <algorithm>

namespace imexp {

namespace {

// libtiff reads an uncompressed strip or tile by the size of its rows,
// from its offset, whatever its byte count says.
bool Fits(TIFF* tif, uint32_t strile, uint64_t bytes, uint64_t fileSize)
{
    const uint64_t offset = TIFFGetStrileOffset(tif, strile);
    // Comparing offset with fileSize - bytes only after bytes <= fileSize avoids overflowing the
    // sum: a 1000-byte file holds 400 bytes at offset 600 but not at 601.
    return bytes <= fileSize && offset <= fileSize - bytes;
}

} // namespace

bool DataCanBeInFile(TIFF* tif)
{
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    if (compression != COMPRESSION_NONE)
        return true;
    const uint64_t fileSize = TIFFGetSizeProc(tif)(TIFFClientdata(tif));
    uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    if (TIFFIsTiled(tif)) {
        uint32_t tileWidth = 0, tileHeight = 0;
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight);
        const uint64_t bytes = TIFFTileSize64(tif);
        // Tiles without dimensions or size are not judged here.
        if (tileWidth == 0 || tileHeight == 0 || bytes == 0)
            return true;
        // Stepping by min(tile size, what remains) lands exactly on the width or height, so the
        // coordinates never wrap past them.
        for (uint32_t y = 0; y < height; y += std::min(tileHeight, height - y))
            for (uint32_t x = 0; x < width; x += std::min(tileWidth, width - x))
                if (!Fits(tif, TIFFComputeTile(tif, x, y, 0, 0), bytes, fileSize))
                    return false;
        return true;
    }
    uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    // The defaulted rows per strip can exceed the height; clamped, it makes one strip of all rows.
    rowsPerStrip = std::min(rowsPerStrip, height);
    if (rowsPerStrip == 0)
        return true;
    for (uint32_t y = 0; y < height; y += std::min(rowsPerStrip, height - y)) {
        // The last strip may be shorter, so its bytes are computed for its own rows: height 10
        // with 4 rows per strip checks strips of 4, 4 and 2 rows.
        const uint64_t bytes = TIFFVStripSize64(tif, std::min(rowsPerStrip, height - y));
        if (bytes > 0 && !Fits(tif, TIFFComputeStrip(tif, y, 0), bytes, fileSize))
            return false;
    }
    return true;
}

void FailDataPastTheEnd() { Fail("the TIFF data is damaged or cut short (its rows would end past the end of the file)"); }

} // namespace imexp
