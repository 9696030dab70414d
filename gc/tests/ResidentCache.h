// Caches that hold memory the process really has resident, written at
// once and freed with the cache, so that a reading of free memory (the
// system's, or a test's hook counting what they hold) sees them come and go.
#pragma once

#include "GcTestNode.h"

#include "base/QnHugePages.h"
#include "base/QnPageBlocks.h"
#include "base/QnSmallBlocks.h"

#include <cstring>
#include <new>
#include <vector>

// Where a cache's memory comes from: one mapping (a decoded picture), the
// page-sized blocks of the tiles, or the small blocks of the language's
// nodes. The allocators keep the chunks that freed blocks empty for reuse.
struct CacheMemory {
    const char* what;
    size_t block;
    void* (*alloc)(size_t bytes);
    void (*free)(void* block, size_t bytes);
};
inline const CacheMemory kMapped{"a mapping", size_t(8) << 20, QnMapHugePages, QnUnmapHugePages};
inline const CacheMemory kTileBlocks{"tile blocks", size_t(64) << 10, QnPageBlockAlloc, QnPageBlockFree};
inline const CacheMemory kNodeBlocks{"node blocks", 512, QnSmallBlockAlloc, QnSmallBlockFree};

class ResidentCache : public TestNode {
public:
    static constexpr size_t kBytes = size_t(8) << 20;
    static inline const CacheMemory* memory = &kMapped;
    static inline uint64_t held = 0; // bytes of the caches alive

    ResidentCache() : TestNode("c"), memory_(*memory)
    {
        blocks_.reserve(kBytes / memory_.block);
        for (size_t i = 0; i < kBytes / memory_.block; ++i) {
            void* block = memory_.alloc(memory_.block);
            if (!block)
                throw std::bad_alloc();
            std::memset(block, 1, memory_.block);
            blocks_.push_back(block);
        }
        held += kBytes;
    }

protected:
    ~ResidentCache() override
    {
        for (void* block : blocks_)
            memory_.free(block, memory_.block);
        held -= kBytes;
    }

private:
    const CacheMemory& memory_;
    std::vector<void*> blocks_;
};
