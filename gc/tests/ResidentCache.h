// Caches that hold memory the process really has resident, written at
// once and freed with the cache, so that a reading of free memory (the
// system's, or a test's hook counting what they hold) sees them come and go.
#pragma once

#include "GcTestNode.h"

#include "base/QnHugePages.h"
#include "base/QnMemAlloc.h"
#include "base/QnPageBlocks.h"
#include "base/QnSmallBlocks.h"

#include <cstring>
#include <new>
#include <vector>

// Where a cache's memory comes from: mappings of 2 MB (a decoded picture),
// the page-sized blocks of the tiles, malloc's blocks of a size it keeps in
// its heap (a screen tile of 32-bit pixels), or the small blocks of the
// language's nodes. The allocators keep the chunks that freed blocks empty,
// and malloc the blocks freed, for reuse.
struct CacheMemory {
    const char* what;
    size_t block;
    void* (*alloc)(size_t bytes);
    void (*free)(void* block, size_t bytes);
};
inline const CacheMemory kMapped{"mappings", size_t(2) << 20, QnMapHugePages, QnUnmapHugePages};
inline const CacheMemory kTileBlocks{"tile blocks", size_t(64) << 10, QnPageBlockAlloc, QnPageBlockFree};
inline const CacheMemory kHeapBlocks{"malloc's blocks", size_t(96) << 10, [](size_t bytes) { return QnAlloc(bytes); },
                                     [](void* block, size_t) { QnFree(block); }};
inline const CacheMemory kNodeBlocks{"node blocks", 512, QnSmallBlockAlloc, QnSmallBlockFree};

class ResidentCache : public TestNode {
public:
    static constexpr size_t kBytes = size_t(8) << 20;
    static inline const CacheMemory* memory = &kMapped;
    static inline size_t bytes = kBytes; // of the caches made next
    static inline uint64_t held = 0;     // bytes of the caches alive

    ResidentCache() : TestNode("c"), memory_(*memory), bytes_(bytes)
    {
        blocks_.reserve(bytes_ / memory_.block);
        for (size_t i = 0; i < bytes_ / memory_.block; ++i) {
            void* block = memory_.alloc(memory_.block);
            if (!block)
                throw std::bad_alloc();
            std::memset(block, 1, memory_.block);
            blocks_.push_back(block);
        }
        held += bytes_;
    }

protected:
    ~ResidentCache() override
    {
        for (void* block : blocks_)
            memory_.free(block, memory_.block);
        held -= bytes_;
    }

private:
    const CacheMemory& memory_;
    const size_t bytes_;
    std::vector<void*> blocks_;
};
