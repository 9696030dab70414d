// Blocks of megabytes for lists that reach that size now and then and are
// made again soon (the rectangles of a region of a noisy photograph's colour
// range, its unions and intersections): mapped in 2 MB huge pages and kept
// for reuse when freed (QnKeptBlocks), so that one operation after another
// touches memory already there instead of taking a fault on every page. At
// most kQnLargeBlockReserve waits; a block not taken again within seconds
// goes back, by the next call or by the kept blocks' watcher thread when
// the program rests.
#pragma once

#include "base/QnBlockChunks.h"
#include "base/QnMakeRoom.h"

#include <cstddef>
#include <new>

class QnKeptBlocks;

// The most memory that freed blocks keep for reuse.
constexpr size_t kQnLargeBlockReserve = size_t(64) << 20;
// The smallest block served: a huge page.
constexpr size_t kQnLargeBlockMin = size_t(2) << 20;

// Whether blocks of bytes come from here: from 2 MB on, and none under the
// sanitizers, which watch only malloc's blocks. Inline: every rectangle
// list asks at each allocation and free, most of them of one rectangle.
inline bool QnLargeBlockSize(size_t bytes) { return kQnBlockChunksOn && bytes >= kQnLargeBlockMin; }

struct QnLargeBlock {
    void* data;
    size_t bytes; // what the block holds: at least what was asked
};

// A block of at least bytes (QnLargeBlockSize(bytes) must hold); raises
// std::bad_alloc when the system has no memory left.
QnLargeBlock QnLargeBlockAlloc(size_t bytes);
// A block of QnLargeBlockAlloc cut in place to hold newBytes (from 2 MB
// on), its tail given back: the bytes it holds now.
size_t QnLargeBlockShrink(void* data, size_t bytes, size_t newBytes);
// Returns a block of QnLargeBlockAlloc; bytes is the size it holds.
void QnLargeBlockFree(void* data, size_t bytes);

// The memory of a list that grows (a region's rectangles, a fill's seeds):
// a large block from kQnLargeBlockMin on, below it (and under the
// sanitizers) the heap's, whose megabytes ask for room as a large block's
// fresh memory does. Raises std::bad_alloc when the system has no memory
// left. A block of bytes is freed with the bytes it holds: the size tells
// where it came from.
inline QnLargeBlock QnListBlockAlloc(size_t bytes)
{
    if (QnLargeBlockSize(bytes))
        return QnLargeBlockAlloc(bytes);
    QnMakeRoomFor(bytes);
    return {::operator new(bytes), bytes};
}
inline void QnListBlockFree(void* data, size_t bytes)
{
    if (QnLargeBlockSize(bytes))
        QnLargeBlockFree(data, bytes);
    else
        ::operator delete(data);
}
// Bytes of the blocks waiting for reuse (for tests and statistics).
size_t QnLargeBlocksKept();
// Gives the blocks waiting for reuse back to the system.
void QnLargeBlockRelease();
// The kept blocks behind these calls (tests set their clock).
QnKeptBlocks& QnLargeBlockKeeper();
