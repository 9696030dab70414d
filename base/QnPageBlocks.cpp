/*
 * Serves blocks of 4 KB to 64 KB from one shared QnBlockChunks, built on first use, whose 2 MB
 * chunks come from QnMapHugePages and go back through QnUnmapHugePages. Every call below goes to
 * that one object, and the reserve reaches it as a count of chunks.
 */
#include "base/QnPageBlocks.h"

#include "base/QnBlockChunks.h"
#include "base/QnHugePages.h"

namespace {

constexpr size_t kChunk = size_t(2) << 20;
constexpr size_t kMin = 4096, kMax = 65536, kGrain = 64;
// The reserve is passed as whole chunks (64 MB / 2 MB = 32), so it must divide evenly.
static_assert(kQnPageBlockReserve % kChunk == 0);

QnBlockChunks& Blocks()
{
    // Never destroyed: blocks may outlive static destructors.
    static auto* blocks = new QnBlockChunks(kChunk, kMin, kMax, kGrain, {QnMapHugePages, QnUnmapHugePages, kQnPageBlockReserve / kChunk});
    return *blocks;
}

} // namespace

bool QnPageBlockSize(size_t size) { return kQnBlockChunksOn && size >= kMin && size <= kMax; }

void* QnPageBlockAlloc(size_t size) { return Blocks().Alloc(size); }

void QnPageBlockFree(void* block, size_t size) { Blocks().Free(block, size); }

size_t QnPageBlockChunks() { return Blocks().Chunks(); }

void QnPageBlockRelease() { Blocks().ReleaseEmpty(); }

void QnPageBlockPrepare(size_t bytes)
{
    // Rounds up to whole chunks: 3 * 2 MB - 100 bytes asks for 3. With chunked blocks off, nothing
    // is prepared.
    if (kQnBlockChunksOn)
        Blocks().Prepare((bytes + kChunk - 1) / kChunk);
}
