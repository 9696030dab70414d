// The collecting allocator: the memory of every collectable object of every
// library. Its running total against a moving threshold, and the machine's
// free physical memory, decide when it starts a collection.
#pragma once

#include "base/QnMemAlloc.h"
#include "base/QnPhysicalMemory.h"

#include <atomic>
#include <cstdint>

class QnStdAlloc : public QnMemAlloc {
public:
    // The allocator of collectable objects; QnObj::operator new uses it.
    static QnStdAlloc stdalloc;
    static constexpr uint64_t kInitialThreshold = 0x10000;
    // The collections that the threshold starts keep the caches while they
    // hold no more objects than the live data, or than this many, and past
    // that each owner's caches while they do. Small enough that a
    // computation with little live data (a deep recursion on numbers) works
    // in a heap that stays in the processor's caches.
    static constexpr int32_t kMinCachedObjects = 1 << 13;
    // Memory reads short for a request while less than the request and the
    // reserve is free: the caches must go before the kernel ends the
    // program under a hard limit (QnPhysicalMemory.h).
    static constexpr uint64_t kMemoryReserve = kQnMemoryReserve;
    // The heap grown by this much since the allocator last read memory, it
    // reads afresh instead of taking a reading up to 100 ms old: filling a
    // view's tiles takes far more than the reserve in 100 ms. A reading
    // costs some ten microseconds; a megabyte of objects costs far more.
    static constexpr uint64_t kReadAfterBytes = uint64_t(1) << 20;

    explicit QnStdAlloc(uint64_t threshold);
    ~QnStdAlloc() override;
    QnStdAlloc(const QnStdAlloc&) = delete;
    QnStdAlloc& operator=(const QnStdAlloc&) = delete;

    // Bytes of the blocks handed out and not freed, headers included.
    uint64_t Allocated() const { return allocated_.load(std::memory_order_relaxed); }
    uint64_t Threshold() const { return threshold_.load(std::memory_order_relaxed); }

    // Before bytes of memory are taken outside the allocator (QnMakeRoom.h,
    // for stdalloc): when memory reads short for them the caches go, as for
    // a request of the allocator's own.
    void MakeRoomOutside(uint64_t bytes);

protected:
    // Reached through QnOperatorNew and QnOperatorDelete, which pass the whole
    // block with its QnBlockHeader: size and the block's recorded size are
    // what the totals count.
    void* alloc(size_t size) override;
    void free(void* block) override;

private:
    // Collects when the request passes the threshold (forThreshold) or
    // memory reads short for it.
    void MakeRoomFor(uint64_t n, bool forThreshold);
    // Under the collector's section, memory reading short for n: drops
    // caches until it does not, and keeps a record when it still does.
    void RelieveShortage(uint64_t n, uint64_t heapBefore);
    // Free memory: the cached reading, or a fresh one once the heap has
    // grown, or the request n would grow it, by kReadAfterBytes since the
    // allocator last took one.
    uint64_t Reading(uint64_t n);
    // The reading is short for n, and collecting may still relieve it. A
    // reading not short for the request collections left short forgets it;
    // one not short for n is the record's end for requests up to n.
    bool ShortOfMemoryFor(uint64_t n, uint64_t reading);
    // The ladder, from a fresh reading short for n: returns the reading it
    // leaves.
    uint64_t RelieveMemoryPressure(uint64_t n, uint64_t reading);
    uint64_t DropEveryCache();
    void Account(uint64_t n);

    std::atomic<uint64_t> allocated_{0};
    std::atomic<uint64_t> threshold_;
    // The heap when the allocator last read memory afresh, lowered as the
    // heap shrinks: growth from its lowest point may be fresh memory.
    std::atomic<uint64_t> readAt_{0};
    // When collections that dropped every cache left memory reading short,
    // the reading they left, the highest reading since, the heap before
    // them and the request they were for: until either the reading they
    // left or the heap has changed much, or memory has read enough for that
    // request since, memory that reads short for a request that no reading
    // since covered either is not collected for again.
    std::atomic<bool> unrelieved_{false};
    std::atomic<uint64_t> unrelievedReading_{0};
    std::atomic<uint64_t> unrelievedBest_{0};
    std::atomic<uint64_t> unrelievedHeap_{0};
    std::atomic<uint64_t> unrelievedRequest_{0};
};
