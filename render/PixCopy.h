// The pixel loops that move pixels between buffers: whole rectangles (the
// fill's pieces), rows of nearest samples (the stretch) and the short rows
// of a picture put together from tiles.
#pragma once

#include "render/PixBuf.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Copies the pixels of part, which lies in both buffers' rectangles, from
// src to the same place in dst.
void QnCopyPixels(QnPixBuf& dst, const QnPixBuf& src, const QnRect& part, int32_t bytesPerPixel);

// One row of nearest samples: pixel i of dst is the pixel at byte offset
// offsets[i] of srcRow, for count pixels of bytesPerPixel bytes.
void QnSampleRow(uint8_t* dst, const uint8_t* srcRow, const int32_t* offsets, int32_t count,
                 int32_t bytesPerPixel);

// A piece of a band of lines: bytes of each line from src to dst, where
// the first line starts; the source's next line is srcStride further on.
struct QnBandPiece {
    uint8_t* dst;
    const uint8_t* src;
    ptrdiff_t srcStride;
    size_t bytes;
};

// Copies lines lines of the pieces, one line of all the pieces at a time,
// in their order: where pieces meet, a later one covers an earlier one. The
// destination's lines are dstStride apart; no piece's source overlaps it.
//
// Made for a screen put together from tiles, whose rows are a few hundred
// bytes long: a tile's row seldom starts on a cache line of the screen,
// and a general copy of that length stores across a line boundary with
// nearly every store. Rows are copied here with stores at aligned places
// between the first and the last, so that only those two may straddle a
// line; long rows go to memcpy.
void QnCopyBand(std::span<const QnBandPiece> pieces, ptrdiff_t dstStride, int32_t lines);
