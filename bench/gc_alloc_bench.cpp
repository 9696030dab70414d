// Small blocks from the collecting allocator, and whole small collectable
// objects made and collected, beside glibc malloc and free of the same size.
// Each row's two sides run in batches in processor time, in turns
// (BestInTurnsPerOperation); the allocator with a fixed memory reading is
// shown beside.
#include "BenchResult.h"
#include "GcBenchNode.h"
#include "InProcessTiming.h"
#include "MallocFreeWork.h"

#include "base/QnPhysicalMemory.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr size_t kBlock = sizeof(BenchNode);

TimedWork StdAllocFree(size_t count)
{
    auto blocks = std::make_shared<std::vector<void*>>(count);
    return {[blocks] {
        for (void*& p : *blocks)
            p = QnOperatorNew(kBlock, &QnStdAlloc::stdalloc);
        for (void* p : *blocks)
            QnOperatorDelete(p);
        KeepMemory();
        return true;
    }};
}

// The allocator while memory reads as given during each batch.
TimedWork StdAllocFreeReading(size_t count, QnPhysicalMemoryProvider reading)
{
    TimedWork work = StdAllocFree(count);
    auto previous = std::make_shared<QnPhysicalMemoryProvider>();
    work.prepare = [previous, reading] { *previous = QnSetPhysicalMemoryProvider(reading); };
    work.finish = [previous] { QnSetPhysicalMemoryProvider(*previous); };
    return work;
}

// A fixed reading: what the allocator costs beyond the reading (which
// reads a clock on every allocation).
uint64_t Plenty() { return uint64_t(1) << 40; }
// Memory short of every request (as under a budget below what the process
// holds).
uint64_t Short() { return 0; }

// Create (allocate, construct, lock, register) and let go; the collections
// that the allocator starts and one at the end reclaim them.
TimedWork CreateAndCollect(size_t count)
{
    return {[count] {
        for (size_t i = 0; i < count; ++i)
            KeepValue(QnCreate<BenchNode>().Get());
        QnObj::CollectGarbage();
        return true;
    }};
}

// A chain of 5 000 locked objects that each hold a cache, while the short
// reading's row runs: once collections have dropped every cache and memory
// still reads short, allocations do not collect again.
struct CachesChain {
    CachesChain()
    {
        chain = QnCreate<BenchNode>();
        BenchNode* last = chain.Get();
        for (int i = 0; i < 5000; ++i) {
            last->other = QnCreate<BenchNode>().Get(); // a fixed link until the chain is made
            if (i + 1 < 5000) {
                QnPp<BenchNode> next = QnCreate<BenchNode>();
                last->next = next.Get();
                last = next.Get();
            }
        }
        BenchNode::otherIsCache = true;
    }
    ~CachesChain()
    {
        BenchNode::otherIsCache = false;
        chain.Reset();
        QnObj::CollectGarbage();
    }
    QnPp<BenchNode> chain;
};

// One row: ours against malloc in turns (and beside them, shown, the
// allocator with a fixed reading); false when a side failed.
bool Row(const std::string& what, size_t count, const TimedWork& ours, bool withFixed = false)
{
    std::vector<TimedWork> sides{ours, MallocFreeWork(count, kBlock)};
    if (withFixed)
        sides.push_back(StdAllocFreeReading(count, Plenty));
    const std::vector<Timing> t = BestInTurnsPerOperation(kRuns, sides);
    if (!t[0].ok() || !t[1].ok())
        return false;
    std::printf("  %-58s %8.1f ns a block, malloc %8.1f ns", what.c_str(), t[0].cpuMs * 1e6 / double(count),
                t[1].cpuMs * 1e6 / double(count));
    if (withFixed && t[2].ok())
        std::printf(", with a fixed reading %8.1f ns", t[2].cpuMs * 1e6 / double(count));
    std::printf("\n");
    ReportRatioOnly("gc_alloc", what, t[0].cpuMs / t[1].cpuMs);
    return true;
}

} // namespace

int main()
{
    std::printf("blocks of %zu bytes, processor time, best of batches in turns with malloc's:\n", kBlock);
    bool ok = Row("allocator / malloc, 1 000 blocks", 1000, StdAllocFree(1000), true) &&
              Row("allocator / malloc, 100 000 blocks", 100000, StdAllocFree(100000), true);
    {
        const CachesChain caches;
        ok = ok && Row("allocator / malloc, 100 000 blocks, memory reading short", 100000,
                       StdAllocFreeReading(100000, Short));
    }
    ok = ok && Row("create and collect / malloc, 100 000", 100000, CreateAndCollect(100000));
    return ok ? 0 : 1;
}
