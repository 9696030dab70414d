#include "base/QnLargeBlocks.h"

#include "base/QnHugePages.h"
#include "base/QnKeptBlocks.h"
#include "base/QnMakeRoom.h"

#include <new>

namespace {

// Long enough for a user's next step on the same selection, short enough
// that a program at rest soon holds no more than it uses.
constexpr auto kIdle = std::chrono::seconds(5);

// Only fresh memory asks for room: a kept block taken again is the
// process's already, and what extends one is what it lacks.
void* MapFresh(size_t bytes)
{
    QnMakeRoomFor(bytes);
    return QnMapHugePages(bytes);
}

void* ExtendWithFresh(void* block, size_t bytes, size_t newBytes)
{
    if (newBytes > bytes)
        QnMakeRoomFor(newBytes - bytes);
    return QnRemapHugePages(block, bytes, newBytes);
}

QnKeptBlocks& Blocks()
{
    // Never destroyed: blocks may outlive static destructors, and the
    // watcher thread sleeps in it until the process ends.
    static auto* blocks = new QnKeptBlocks(kQnLargeBlockMin, kQnLargeBlockReserve, kIdle,
                                           {MapFresh, QnUnmapHugePages, ExtendWithFresh, QnKeptBlocks::Clock::now});
    return *blocks;
}

} // namespace

QnLargeBlock QnLargeBlockAlloc(size_t bytes)
{
    const QnKeptBlocks::Block block = Blocks().Alloc(bytes);
    if (!block.data)
        throw std::bad_alloc();
    return {block.data, block.bytes};
}

size_t QnLargeBlockShrink(void* data, size_t bytes, size_t newBytes)
{
    return Blocks().Shrink(data, bytes, newBytes);
}

void QnLargeBlockFree(void* data, size_t bytes) { Blocks().Free(data, bytes); }

size_t QnLargeBlocksKept() { return Blocks().KeptBytes(); }

void QnLargeBlockRelease() { Blocks().Release(); }

QnKeptBlocks& QnLargeBlockKeeper() { return Blocks(); }
