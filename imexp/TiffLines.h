// The stored lines of a TIFF picture, whether its file keeps them in
// strips or in tiles, a pixel's samples together or each sample in a plane
// of its own, each handed through a conversion to the picture's rows: one
// decoding for every layout, so that a picture reads the same however it
// was cut up.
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

// The bytes of one stored line as it is handed over, every sample of a
// pixel together (as a file keeping them so stores them) also where the
// file keeps each sample in a plane of its own; 0 where lines cannot be
// made (planes of samples of 3, 5, 6, 7 or 12 bits, say).
tmsize_t StoredLineBytes(TIFF* tif);

// Refuses, as a kind not supported, strips or tiles whose buffers would
// pass the largest block the handle allows: asked before the picture is
// begun, so that a header refused has cost nothing.
void CheckLineBuffers(TiffHandle& tiff);

// Hands every stored line (of StoredLineBytes) through convert to lines, in
// order from the first.
void ReadTiffLines(TiffHandle& tiff, OrientedTarget& lines, const LineConversion& convert);

} // namespace imexp
