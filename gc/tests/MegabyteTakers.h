// The ways the suite takes megabytes at once, each writing every page and
// giving them back: a picture's pixels from the collecting allocator,
// larger than its threshold; a region's list in a large block; a decoded
// picture's buffer in huge pages.
#pragma once

#include "base/QnHugePages.h"
#include "base/QnLargeBlocks.h"
#include "gc/QnStdAlloc.h"

#include <cstring>

struct MegabyteTaker {
    const char* what;
    void (*take)(size_t bytes);
};

inline const MegabyteTaker kMegabyteTakers[] = {
    {"a picture's pixels from the allocator",
     [](size_t bytes) {
         void* block = QnOperatorNew(bytes, &QnStdAlloc::stdalloc);
         std::memset(block, 1, bytes);
         QnOperatorDelete(block);
     }},
    {"a region's list in a large block",
     [](size_t bytes) {
         const QnLargeBlock block = QnLargeBlockAlloc(bytes);
         std::memset(block.data, 1, block.bytes);
         QnLargeBlockFree(block.data, block.bytes);
         QnLargeBlockRelease();
     }},
    {"a decoded picture's buffer",
     [](size_t bytes) {
         QnHugePageBuffer buffer(bytes);
         std::memset(buffer.Data(), 1, bytes);
     }},
};
