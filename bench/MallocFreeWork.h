// The reference of the allocator benchmarks: glibc malloc and free of count
// blocks of bytes each, all taken, then all given back, as TimedWork.
#pragma once

#include "InProcessTiming.h"

#include <cstdlib>
#include <memory>
#include <vector>

inline TimedWork MallocFreeWork(size_t count, size_t bytes)
{
    auto blocks = std::make_shared<std::vector<void*>>(count);
    return {[blocks, bytes] {
        for (void*& p : *blocks)
            p = std::malloc(bytes);
        for (void* p : *blocks)
            std::free(p);
        KeepMemory();
        return true;
    }};
}
