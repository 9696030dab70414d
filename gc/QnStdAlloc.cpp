#include "gc/QnStdAlloc.h"

#include "base/QnMakeRoom.h"
#include "base/QnPageBlocks.h"
#include "base/QnPhysicalMemory.h"
#include "base/QnSmallBlocks.h"
#include "gc/QnCollector.h"
#include "gc/QnGcSection.h"
#include "gc/QnObj.h"

#include <algorithm>
#include <limits>

QnStdAlloc QnStdAlloc::stdalloc(QnStdAlloc::kInitialThreshold);

// A cache (the target of a discardable link: a reduct, an entry of a
// sharing table, a loaded data object, a screen tile) may go at any
// collection; code that needs one across an allocation locks or protects
// it. Past the threshold the caches are weighed (QnCollector::
// RunWithCacheBudget); when memory is short they go least recently used
// first, then all (RelieveMemoryPressure). Why a budget rather than every
// cache kept until memory runs short: the sharing tables hold each node an
// evaluation ever shared, so the heap would grow with every intermediate
// result (a naive Fibonacci of 25 peaked at 652 MB; with the budget, 6 MB
// and faster, its heap within the processor's caches). Counted per owner,
// an evaluation's growing caches go while a view's tiles and a loaded
// picture stay; the budget grows with the live data.

namespace {

uint64_t SaturatingDouble(uint64_t v)
{
    return v > std::numeric_limits<uint64_t>::max() / 2 ? std::numeric_limits<uint64_t>::max() : 2 * v;
}

// The free memory that a request of n bytes needs for memory not to read
// short: the request and the reserve.
uint64_t Needed(uint64_t n)
{
    return n > std::numeric_limits<uint64_t>::max() - QnStdAlloc::kMemoryReserve ? std::numeric_limits<uint64_t>::max()
                                                                                 : n + QnStdAlloc::kMemoryReserve;
}

// Between the collections of a shortage memory is read afresh, once what
// they freed has gone back to the system: a cached reading still shows the
// shortage that the collection before relieved, and memory the allocators
// keep for reuse still counts as the process's (a screen tile freed to
// malloc stays in its heap until the heap is trimmed). Trimming walks
// malloc's whole heap, a millisecond or so besides what the pages given
// back cost: at each step of a shortage only.
uint64_t AvailableAfterCollecting()
{
    QnReturnFreedMemory(true);
    return QnGetPhysicalMemoryAvailableNow64();
}

// Small objects and tile-sized blocks come from chunks of their size
// class; the size recorded in the block's header sends each back to where
// it came from.
void* RawAlloc(size_t bytes)
{
    if (QnSmallBlockSize(bytes))
        return QnSmallBlockAlloc(bytes);
    return QnPageBlockSize(bytes) ? QnPageBlockAlloc(bytes) : QnAlloc(bytes);
}

void RawFree(void* block, uint64_t bytes)
{
    if (QnSmallBlockSize(bytes))
        QnSmallBlockFree(block, bytes);
    else if (QnPageBlockSize(bytes))
        QnPageBlockFree(block, bytes);
    else
        QnFree(block);
}

// Memory of megabytes taken outside the allocator (QnMakeRoom.h) makes room
// through the allocator of the collectable objects, whose caches go. Made
// after the allocator and undone before it goes.
struct RoomMakerRegistration {
    RoomMakerRegistration()
    {
        QnSetRoomMaker([](uint64_t bytes) { QnStdAlloc::stdalloc.MakeRoomOutside(bytes); });
    }
    ~RoomMakerRegistration() { QnSetRoomMaker(nullptr); }
} roomMakerRegistration;

} // namespace

QnStdAlloc::QnStdAlloc(uint64_t threshold) : threshold_(threshold) {}

QnStdAlloc::~QnStdAlloc() = default;

void* QnStdAlloc::alloc(size_t size)
{
    const uint64_t n = size;
    // A request larger than the threshold is not worth a collection for the
    // threshold's sake; memory short for it is (a picture's pixels, larger
    // than all that is held, where dropping the caches leaves room).
    MakeRoomFor(n, n <= Threshold());
    // Room for the header even when called directly with less.
    const size_t bytes = std::max(size, QnBlockHeaderSize);
    void* block = RawAlloc(bytes);
    if (!block) {
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
        block = RawAlloc(bytes);
        if (!block)
            return nullptr;
    }
    // QnOperatorNew writes the same header; writing the size here keeps
    // free() right for a block taken from alloc() directly.
    static_cast<QnBlockHeader*>(block)->size = n;
    Account(n);
    return block;
}

void QnStdAlloc::free(void* block)
{
    if (!block)
        return;
    const uint64_t n = QnBlockSize(block);
    RawFree(block, std::max<uint64_t>(n, QnBlockHeaderSize));
    const uint64_t now = allocated_.fetch_sub(n, std::memory_order_relaxed) - n;
    // Shrink only when usage fell well below the threshold, so that a heap
    // that breathes around one size does not collect on every swing.
    if (now <= std::numeric_limits<uint64_t>::max() / 4 && 4 * now < Threshold())
        threshold_.store(SaturatingDouble(now), std::memory_order_relaxed);
}

void QnStdAlloc::Account(uint64_t n)
{
    const uint64_t now = allocated_.fetch_add(n, std::memory_order_relaxed) + n;
    if (now > Threshold())
        threshold_.store(SaturatingDouble(now), std::memory_order_relaxed);
}

uint64_t QnStdAlloc::Reading(uint64_t n)
{
    const uint64_t heap = Allocated();
    const uint64_t at = readAt_.load(std::memory_order_relaxed);
    if (heap < at)
        readAt_.store(heap, std::memory_order_relaxed);
    // A request that alone grows the heap by as much is read afresh too.
    if (n < kReadAfterBytes && heap + n < std::min(heap, at) + kReadAfterBytes)
        return QnGetPhysicalMemoryAvailable64();
    readAt_.store(heap, std::memory_order_relaxed);
    return QnGetPhysicalMemoryAvailableNow64();
}

bool QnStdAlloc::ShortOfMemoryFor(uint64_t n, uint64_t reading)
{
    const bool recorded = unrelieved_.load(std::memory_order_relaxed);
    if (reading >= Needed(n)) {
        if (recorded) {
            // Memory has come back once it covers the request that was left
            // short: a shortage later, at whatever reading, is a new one
            // that collections may relieve. One that covers only smaller
            // requests is the end of the record for those.
            if (reading >= Needed(unrelievedRequest_.load(std::memory_order_relaxed)))
                unrelieved_.store(false, std::memory_order_relaxed);
            else if (reading > unrelievedBest_.load(std::memory_order_relaxed))
                unrelievedBest_.store(reading, std::memory_order_relaxed);
        }
        return false;
    }
    if (!recorded)
        return true;
    // Memory has fallen below what this request needs since a reading that
    // covered it, the collections' own or one after: a new shortage, and
    // the caches made since (a view painted again) may relieve it. Each
    // such one leaves a record of its own, which does not cover its
    // request, so memory that stays short is not collected for again.
    if (unrelievedBest_.load(std::memory_order_relaxed) >= Needed(n))
        return true;
    // Collections free only what became garbage or cache since, and the
    // shortage may have eased or grown elsewhere: a heap twice as large, or
    // a reading moved by an eighth of the heap, and they may help again.
    // Both scale with the heap, as the work of the collections does.
    const uint64_t was = unrelievedReading_.load(std::memory_order_relaxed);
    const uint64_t heap = unrelievedHeap_.load(std::memory_order_relaxed);
    const uint64_t slack = std::max<uint64_t>(heap / 8, kInitialThreshold);
    return Allocated() >= std::max(SaturatingDouble(heap), heap + slack) ||
           (reading > was ? reading - was : was - reading) >= slack;
}

void QnStdAlloc::MakeRoomOutside(uint64_t bytes)
{
    if (!ShortOfMemoryFor(bytes, Reading(bytes)))
        return;
    // Not waited for: a thread that holds the section (an evaluation) may
    // be waiting for the one that asks (a picture read ahead).
    if (!QnGcSection::TryEnter())
        return;
    if (!QnCollector::running)
        RelieveShortage(bytes, Allocated());
    QnGcSection::Leave();
}

void QnStdAlloc::MakeRoomFor(uint64_t n, bool forThreshold)
{
    if ((!forThreshold || Allocated() + n <= Threshold()) && !ShortOfMemoryFor(n, Reading(n)))
        return;
    // The whole decision runs under the collector's section, which every
    // collection takes anyway: one section, so no order between two.
    QnGcSectionLock lock;
    // A block that a collection's destructor or notice asks for: no
    // collection can run now.
    if (QnCollector::running)
        return;
    const uint64_t before = Allocated();
    if (forThreshold && (before + n > Threshold() || ShortOfMemoryFor(n, QnGetPhysicalMemoryAvailable64()))) {
        // An owner's caches go too once they outgrow the live data: results
        // that nothing reaches any more would otherwise stay until memory
        // runs short, and the heap would grow with every intermediate result
        // ever computed. Protected objects keep what they reach.
        QnCollector::RunWithCacheBudget(QnObj::DF_FIX_PROTECTED, kMinCachedObjects);
        // A collection that freed less than half leaves the heap room to
        // grow by what survived before the next one; otherwise a growing
        // heap is walked whole every few allocations.
        const uint64_t survived = Allocated();
        if (survived + n > Threshold() / 2)
            threshold_.store(std::max(Threshold(), SaturatingDouble(survived + n)), std::memory_order_relaxed);
        // One that dropped caches may have freed most of the heap, and the
        // frees pulled the threshold down with them: the heap may grow back
        // to where it was, or it would be collected again at every doubling
        // on the way up.
        if (before > Threshold())
            threshold_.store(before, std::memory_order_relaxed);
    }
    // What the collection freed shows only in a fresh reading; one is taken
    // only when the cached one reads short.
    if (!ShortOfMemoryFor(n, QnGetPhysicalMemoryAvailable64()))
        return;
    RelieveShortage(n, before);
}

void QnStdAlloc::RelieveShortage(uint64_t n, uint64_t heapBefore)
{
    // What the allocators keep of what was freed before is given back
    // first: it may be all that memory lacks, and the steps are sized from
    // this reading.
    uint64_t reading = AvailableAfterCollecting();
    if (!ShortOfMemoryFor(n, reading))
        return;
    reading = RelieveMemoryPressure(n, reading);
    // Memory that still reads short after the ladder: climbing it again at
    // every allocation would only collect a heap with nothing more to give.
    unrelieved_.store(reading < Needed(n), std::memory_order_relaxed);
    unrelievedReading_.store(reading, std::memory_order_relaxed);
    unrelievedBest_.store(reading, std::memory_order_relaxed);
    unrelievedHeap_.store(heapBefore, std::memory_order_relaxed);
    unrelievedRequest_.store(n, std::memory_order_relaxed);
}

// Drops caches, least recently used first, in steps sized to what memory
// lacks, until it suffices; then, if it still does not, all of them. What
// a step frees goes back to the system before memory is read again (malloc
// keeps the blocks freed to it, the chunks their emptied pages), and the
// next step is sized by what each cache of the step before gave back: the
// first drops one. After a step that showed nothing come back (the caches'
// blocks share chunks with others that stay, or memory still reads nothing
// free, which hides how far short it is) the next drops twice as many;
// after one that came up from nothing free, whose gain is more than the
// reading shows, the next drops one again to measure. Returns the reading
// it leaves.
uint64_t QnStdAlloc::RelieveMemoryPressure(uint64_t n, uint64_t reading)
{
    if (QnObj::num <= 0)
        return reading;
    const uint64_t needed = Needed(n);
    constexpr int kSteps = 5;
    int32_t k = 1;
    for (int step = 1;; ++step) {
        const uint64_t readingBefore = reading;
        int32_t deleted = 0, dropped = 0;
        QnObj::CollectGarbage(QnObj::DF_FIX_PROTECTED, k, &deleted, &dropped);
        // Nothing went: no cache is left, nor anything else to free.
        if (deleted == 0)
            return reading;
        reading = AvailableAfterCollecting();
        if (reading >= needed)
            return reading;
        if (step == kSteps)
            return DropEveryCache();
        if (dropped == 0)
            continue;
        const uint64_t each = reading > readingBefore ? (reading - readingBefore) / uint64_t(dropped) : 0;
        const uint64_t next = each == 0           ? 2 * uint64_t(k)
                              : readingBefore == 0 ? 1
                                                   : (needed - reading + each - 1) / each;
        k = int32_t(std::clamp<uint64_t>(next, 1, std::numeric_limits<int32_t>::max()));
    }
}

uint64_t QnStdAlloc::DropEveryCache()
{
    QnObj::CollectGarbage(QnObj::DF_FIX_PROTECTED, -1);
    return AvailableAfterCollecting();
}
