/*
 * Serves blocks of 16 to 512 bytes from one shared QnBlockChunks, built on first use, whose 64 KB
 * chunks are taken from malloc. SIZE_MAX is passed where the page blocks pass their reserve of
 * chunks.
 */
#include "base/QnSmallBlocks.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t kChunk = size_t(64) << 10;
constexpr size_t kGrain = 16;

// Each chunk is aligned to its own size, 64 KB.
void* MapChunk(size_t bytes) { return std::aligned_alloc(bytes, bytes); }

void UnmapChunk(void* chunk, size_t) { std::free(chunk); }

QnBlockChunks& Blocks()
{
    // Never destroyed: blocks may outlive static destructors.
    static auto* blocks =
        new QnBlockChunks(kChunk, kQnSmallBlockMin, kQnSmallBlockMax, kGrain, {MapChunk, UnmapChunk, SIZE_MAX});
    return *blocks;
}

} // namespace

void* QnSmallBlockAlloc(size_t size) { return Blocks().Alloc(size); }

void QnSmallBlockFree(void* block, size_t size) { Blocks().Free(block, size); }

size_t QnSmallBlockChunks() { return Blocks().Chunks(); }

// The count lets QnReturnFreedMemory ask malloc to trim only when chunks actually went back to it.
size_t QnSmallBlockRelease() { return Blocks().ReleaseEmpty(); }
