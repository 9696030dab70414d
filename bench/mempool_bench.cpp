// Fixed-size pool blocks against glibc malloc of the same size: 1 000 and
// 100 000 blocks taken and given back, each side's batches in processor
// time, in turns (BestInTurnsPerOperation).
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "MallocFreeWork.h"
#include "base/QnMemPool.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Number of rounds handed to BestInTurnsPerOperation; both sides get the same count, and their
// batches alternate.
constexpr int kRuns = 5;
constexpr size_t kBlock = 64;

// The pool and the pointer vector are made once, outside the timed work, and the work's lambda
// shares them. Each batch takes all count blocks before it gives any back, so the pool holds count
// blocks at its peak, as the malloc side does.
TimedWork PoolAllocFree(size_t count)
{
    auto pool = std::make_shared<QnMemPool>(kBlock);
    auto blocks = std::make_shared<std::vector<void*>>(count);
    return {[pool, blocks] {
        for (void*& p : *blocks)
            p = pool->alloc();
        for (void* p : *blocks)
            pool->free(p);
        KeepMemory();
        return true;
    }};
}

} // namespace

int main()
{
    std::printf("blocks of %zu bytes taken and given back, processor time, best of batches in turns:\n", kBlock);
    for (const size_t count : {size_t(1000), size_t(100000)}) {
        const std::vector<Timing> t =
            BestInTurnsPerOperation(kRuns, {PoolAllocFree(count), MallocFreeWork(count, kBlock)});
        // If either side failed, the program exits with 1, and no ratio for any count after it is
        // reported.
        if (!t[0].ok() || !t[1].ok())
            return 1;
        std::printf("  %7zu blocks: pool %10.2f ns a block, malloc %10.2f ns a block\n", count,
                    t[0].cpuMs * 1e6 / double(count), t[1].cpuMs * 1e6 / double(count));
        // Only the two counts of the loop occur, so every count other than 1 000 is the 100 000
        // case.
        const std::string what = count == 1000 ? "pool / malloc, 1 000 blocks" : "pool / malloc, 100 000 blocks";
        ReportRatioOnly("mempool", what, t[0].cpuMs / t[1].cpuMs);
    }
    return 0;
}
