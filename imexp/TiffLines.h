// The stored lines of a TIFF picture, whether its file keeps them in
// strips or in tiles, each handed through a conversion to the picture's
// rows: one decoding for every layout, so that a picture reads the same
// however it was cut up.
#pragma once

#include "imexp/OrientedTarget.h"
#include "imexp/TiffHandle.h"

#include <functional>

namespace imexp {

// Turns one stored line, as libtiff decodes it, into a row of the picture.
using LineConversion = std::function<void(const uint8_t* in, uint8_t* out)>;

// Whether the tiles of a tiled file can be put side by side into lines:
// every tile column starts on a whole byte of the line, and a tile holds
// its rows and nothing more.
bool TilesMakeLines(TIFF* tif);

// Hands every stored line (scanline bytes) through convert to lines, in
// order from the first.
void ReadTiffLines(TiffHandle& tiff, tmsize_t scanline, OrientedTarget& lines, const LineConversion& convert);

} // namespace imexp
