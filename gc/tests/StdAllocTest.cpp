// The collecting allocator: its totals and threshold, when it collects, and
// how it drops caches when physical memory runs short.
#include "GcTestNode.h"
#include "MegabyteTakers.h"
#include "ResidentCache.h"

#include "base/QnBlockChunks.h"
#include "base/QnHugePages.h"
#include "base/QnLargeBlocks.h"
#include "base/QnPageBlocks.h"
#include "base/QnSmallBlocks.h"
#include "base/tests/FakeCgroupRoot.h"
#include "base/tests/MemoryReadingScope.h"

#include <cstring>
#include <limits>
#include <new>
#include <optional>

// Huge requests must fail with null here, not stop the sanitizer.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
extern "C" const char* __tsan_default_options() { return "allocator_may_return_null=1"; }

namespace {

// A block of total bytes (header included) from allocator.
void* Block(QnStdAlloc& allocator, size_t total) { return QnOperatorNew(total - QnBlockHeaderSize, &allocator); }

// Memory stays short until the test's caches have lost this many.
int dropsUntilMemorySuffices = 0;

int DroppedCaches()
{
    int n = 0;
    for (const std::string& event : TestNode::Log())
        n += event.rfind("delete c", 0) == 0;
    return n;
}

uint64_t ShortUntilEnoughDropped()
{
    return DroppedCaches() >= dropsUntilMemorySuffices ? MemoryReadingScope::Plenty() : 0;
}

// A locked owner of eight caches c0..c7, c7 the most recently used.
struct CacheOwner {
    PpTestNode owner = MakeNode("owner");
    CacheOwner()
    {
        for (int i = 0; i < 8; ++i)
            owner->discardable.push_back(MakeNode(std::string(1, 'c').append(std::to_string(i))).Get());
    }
};

std::vector<std::string> Deletions()
{
    std::vector<std::string> names;
    for (const std::string& event : TestNode::Log())
        if (event.rfind("delete ", 0) == 0)
            names.push_back(event.substr(7));
    return names;
}

} // namespace

using StdAlloc = GcTest;

TEST_F(StdAlloc, ThresholdGrowsPastUsageAndShrinksBelowAQuarter)
{
    struct Step {
        const char* what;
        int alloc;   // total bytes of a new block, or 0
        int release; // index of a block to free, or -1
        uint64_t allocated;
        uint64_t threshold;
    };
    const std::vector<Step> steps{
        {"fits under the threshold", 1000, -1, 1000, 1000},
        {"passes it: doubled usage", 100, -1, 1100, 2200},
        {"still under", 500, -1, 1600, 2200},
        {"free: usage above a quarter", 0, 2, 1100, 2200},
        {"free: usage below a quarter", 0, 0, 100, 200},
        {"free the last", 0, 1, 0, 0},
        {"from zero", 64, -1, 64, 128},
    };
    QnStdAlloc allocator(1000);
    std::vector<void*> blocks;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.alloc)
            blocks.push_back(Block(allocator, s.alloc));
        else
            QnOperatorDelete(std::exchange(blocks[s.release], nullptr));
        EXPECT_EQ(allocator.Allocated(), s.allocated);
        EXPECT_EQ(allocator.Threshold(), s.threshold);
    }
    for (void* block : blocks)
        QnOperatorDelete(block);
}

TEST_F(StdAlloc, CollectsWhenARequestPassesTheThresholdUnlessItIsLargerThanIt)
{
    QnStdAlloc allocator(1000);
    void* first = Block(allocator, 900);
    TestNode* garbage = MakeNode("garbage").Get();
    void* second = Block(allocator, 200); // 1100 > 1000: collect first
    EXPECT_FALSE(TestNode::IsAlive(garbage));
    ASSERT_EQ(allocator.Threshold(), 2200u);

    garbage = MakeNode("garbage").Get();
    void* large = Block(allocator, 3000); // larger than the threshold: no collection
    EXPECT_TRUE(TestNode::IsAlive(garbage));
    EXPECT_EQ(allocator.Allocated(), 4100u);
    EXPECT_EQ(allocator.Threshold(), 8200u);
    for (void* block : {first, second, large})
        QnOperatorDelete(block);
}

TEST_F(StdAlloc, AFailedRequestDropsEveryCacheAndTriesOnce)
{
    QnStdAlloc allocator(1000);
    CacheOwner caches;
    EXPECT_EQ(QnOperatorNew(std::numeric_limits<size_t>::max() / 2, &allocator), nullptr);
    EXPECT_EQ(DroppedCaches(), 8);
    EXPECT_EQ(allocator.Allocated(), 0u);
}

TEST_F(StdAlloc, MemoryShortForASmallRequestDropsTheLeastRecentlyUsedCacheFirst)
{
    // The request fits well under the threshold: one cache at a time.
    QnStdAlloc allocator(uint64_t(1) << 20);
    CacheOwner caches;
    dropsUntilMemorySuffices = 1;
    MemoryReadingScope scope(ShortUntilEnoughDropped);
    void* block = Block(allocator, 64);
    EXPECT_EQ(Deletions(), std::vector<std::string>{"c0"});
    QnOperatorDelete(block);
}

namespace {

// How many caches had gone at each reading of memory.
std::vector<size_t> droppedAtReadings;
uint64_t StaysShortCounting()
{
    droppedAtReadings.push_back(size_t(DroppedCaches()));
    return 0;
}

} // namespace

// Memory that stays short whatever goes: the least recently used cache
// first, then, as no step gives anything back, twice as many at each step,
// least recently used first, until none is left.
TEST_F(StdAlloc, MemoryThatStaysShortDropsTwiceAsManyAtEachStepLeastRecentlyUsedFirst)
{
    QnStdAlloc allocator(uint64_t(1) << 20);
    CacheOwner caches;
    MemoryReadingScope scope(StaysShortCounting);
    void* block = Block(allocator, 64);
    EXPECT_TRUE(caches.owner->discardable.empty());
    // How many had gone by the reading after each step; each step's
    // caches, least recently used first.
    std::vector<size_t> steps;
    for (size_t dropped : droppedAtReadings)
        if (dropped > 0 && (steps.empty() || dropped > steps.back()))
            steps.push_back(dropped);
    EXPECT_EQ(steps, (std::vector<size_t>{1, 3, 7, 8}));
    std::vector<std::string> deletions = Deletions();
    for (size_t i = 0, from = 0; i < steps.size() && steps.back() == deletions.size(); from = steps[i++])
        std::sort(deletions.begin() + ptrdiff_t(from), deletions.begin() + ptrdiff_t(steps[i]));
    EXPECT_EQ(deletions, (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7"}));
    QnOperatorDelete(block);
}

namespace {

// A node that owns a block of a given allocator, freed with it.
class BlockNode : public TestNode {
public:
    BlockNode(QnStdAlloc* allocator, size_t total) : TestNode("block"), block_(Block(*allocator, total)) {}

protected:
    ~BlockNode() override { QnOperatorDelete(block_); }

private:
    void* block_;
};

} // namespace

// A collection that frees little leaves the heap room to grow by what
// survived before the next one: a heap that keeps most of what it allocates
// is then walked about once per doubling, not every few allocations.
TEST_F(StdAlloc, ACollectionThatFreesLittleRaisesTheThreshold)
{
    QnStdAlloc allocator(1000);
    void* kept = Block(allocator, 600);
    TestNode* garbage = QnCreate<BlockNode>(&allocator, size_t(300)).Get(); // 900 allocated
    void* more = Block(allocator, 200); // 1100 > 1000: collect, 600 survive
    EXPECT_FALSE(TestNode::IsAlive(garbage));
    EXPECT_EQ(allocator.Allocated(), 800u);
    EXPECT_EQ(allocator.Threshold(), 1600u); // twice the survivors and the request

    garbage = QnCreate<BlockNode>(&allocator, size_t(700)).Get(); // 1500
    void* last = Block(allocator, 200); // 1700 > 1600: collect, 800 survive
    EXPECT_FALSE(TestNode::IsAlive(garbage));
    EXPECT_EQ(allocator.Threshold(), 2000u);
    for (void* block : {kept, more, last})
        QnOperatorDelete(block);
}

namespace {

// Counts the collections: each marks a locked node once.
class CountingNode : public TestNode {
public:
    static inline int collections = 0;

protected:
    void MarkFixedObjects(Visitor visit) override
    {
        ++collections;
        TestNode::MarkFixedObjects(visit);
    }
};

uint64_t stuckReading = 0;
uint64_t StuckReading() { return stuckReading; }

} // namespace

// Memory that reads short after collections dropped every cache is not
// collected for again at each allocation: only once the reading has moved
// by an eighth of the heap (at least 64 KB), or the heap has doubled.
TEST_F(StdAlloc, MemoryThatCollectionsLeftShortIsCollectedForAgainOnlyOnceTheReadingOrTheHeapChanged)
{
    constexpr size_t kMiB = 1 << 20;
    struct Step {
        const char* what;
        uint64_t reading; // all short of the request of 1 MB
        size_t grow;      // bytes the heap keeps from before the request on
        bool collects;
    };
    const std::vector<Step> steps{
        {"short: collections", 0, 0, true},
        {"read alike", 0, 0, false},
        {"read a little higher", 4096, 0, false},
        {"read higher by more than an eighth of the heap", 600 << 10, 0, true},
        {"read alike again", 600 << 10, 0, false},
        {"read lower by as much", 0, 0, true},
        {"the heap grew by half", 0, 2 * kMiB, false},
        {"the heap doubled", 0, 2 * kMiB, true},
        {"read alike, heap alike", 0, 0, false},
    };
    // A heap of 4 MB under a threshold that no request here passes.
    QnStdAlloc allocator(uint64_t(1) << 26);
    std::vector<void*> kept{Block(allocator, 4 * kMiB)};
    CacheOwner caches;
    PpTestNode counter = QnCreate<CountingNode>();
    MemoryReadingScope scope(StuckReading);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        stuckReading = step.reading;
        if (step.grow)
            kept.push_back(Block(allocator, step.grow));
        const int before = CountingNode::collections;
        QnOperatorDelete(Block(allocator, kMiB));
        EXPECT_EQ(CountingNode::collections > before, step.collects);
    }
    EXPECT_TRUE(caches.owner->discardable.empty());
    for (void* block : kept)
        QnOperatorDelete(block);
}

// Inside a control group with a hard limit (the group a fake tree that the
// system's reading follows, its charge raised by the heap's growth as the
// kernel would), a heap that fills the group within one reading's 100 ms
// is read afresh as it grows: the caches go before the charge reaches the
// limit, while the reserve is still free.
TEST_F(StdAlloc, AHeapGrowingUnderAGroupsLimitIsReadAfreshAndDropsCachesBeforeTheLimit)
{
    constexpr uint64_t kChargeBefore = uint64_t(100) << 20;
    constexpr uint64_t kRoom = QnStdAlloc::kMemoryReserve + (uint64_t(8) << 20);
    constexpr size_t kBlock = size_t(64) << 10;
    FakeCgroupRoot root;
    ASSERT_FALSE(root.Path().empty());
    root.Write("/proc/self/cgroup", "0::/app\n");
    root.Write("/proc/self/mountinfo", FakeCgroupRoot::V2Mount());
    root.Write("/sys/fs/cgroup/app/memory.max", std::to_string(kChargeBefore + kRoom) + "\n");
    const auto charge = [&](uint64_t grown) {
        root.Write("/sys/fs/cgroup/app/memory.current", std::to_string(kChargeBefore + grown) + "\n");
    };
    charge(0);
    QnSetCgroupRoot(root.Path().c_str());
    // Only the reading collects: the threshold is far off.
    QnStdAlloc allocator(uint64_t(1) << 30);
    CacheOwner caches;
    std::vector<void*> blocks;
    uint64_t grown = 0;
    while (grown < kRoom && caches.owner->discardable.size() == 8) {
        blocks.push_back(Block(allocator, kBlock));
        grown += kBlock;
        charge(grown);
    }
    QnSetCgroupRoot("");
    EXPECT_LT(caches.owner->discardable.size(), 8u) << "the heap filled the group and every cache stayed";
    EXPECT_LE(grown, kRoom - QnStdAlloc::kMemoryReserve + QnStdAlloc::kReadAfterBytes + kBlock);
    for (void* block : blocks)
        QnOperatorDelete(block);
}

namespace {

// The memory a test grants the process: a cap on what it holds (0: none),
// shown by the reading as the cap less what is held. Through the provider
// hook, what is held is the caches' bytes; through the system's reading,
// the budget caps the process's resident memory, read as the system reads
// it, what the allocators keep included.
struct MemoryGrant {
    const char* what;
    QnPhysicalMemoryProvider provider;
    uint64_t (*held)();
    void (*cap)(uint64_t bytes);
    const CacheMemory& memory;
};

uint64_t hookCap = 0;
uint64_t HookReading()
{
    if (hookCap == 0)
        return MemoryReadingScope::Plenty();
    return hookCap > ResidentCache::held ? hookCap - ResidentCache::held : 0;
}

uint64_t CachesHeld() { return ResidentCache::held; }
void HookCap(uint64_t bytes) { hookCap = bytes; }

const MemoryGrant kGrants[] = {
    {"provider hook", HookReading, CachesHeld, HookCap, kMapped},
    {"system reading under a budget", nullptr, QnReadResidentBytes, QnSetMemoryBudget, kMapped},
    {"system reading under a budget", nullptr, QnReadResidentBytes, QnSetMemoryBudget, kTileBlocks},
    {"system reading under a budget", nullptr, QnReadResidentBytes, QnSetMemoryBudget, kNodeBlocks},
};
const MemoryGrant kHeapGrant{"system reading under a budget", nullptr, QnReadResidentBytes, QnSetMemoryBudget,
                             kHeapBlocks};

// Under the sanitizers the small blocks are malloc's, and what malloc frees
// waits in their quarantine: the process's resident memory cannot show a
// cache of them go. Under the thread sanitizer each page written has its
// shadow resident too, given back with it: the resident memory shows a
// cache go with several times its bytes.
#if defined(__SANITIZE_THREAD__)
constexpr bool kShadowResident = true;
#else
constexpr bool kShadowResident = false;
#endif
bool ResidentMemoryShowsCachesGo(const MemoryGrant& grant)
{
    if (grant.provider)
        return true;
    return !kShadowResident &&
           (kQnBlockChunksOn || (&grant.memory != &kNodeBlocks && &grant.memory != &kHeapBlocks));
}

} // namespace

// A shortage is read afresh between the collections that relieve it, so
// that they drop no more caches than it needs; and one that collections
// could not relieve is forgotten as soon as memory reads plenty again, so
// that a later one is relieved even at the same reading. Before each
// request the view has its tiles back: all the caches.
TEST_F(StdAlloc, AShortageDropsWhatItNeedsAndIsForgottenOnceMemoryComesBack)
{
    // Short until two caches have gone (by 1.25 caches: blocks of the two
    // that share chunks with others stay); short whatever goes; not short;
    // enough for a node but short for the request, when a node is taken
    // instead of the request (the caches are not put back for it).
    enum Reading { Short, Stuck, Plenty, NodeOnly };
    struct Case {
        const char* what;
        std::vector<Reading> readings;
        size_t left; // caches after the last
    };
    constexpr size_t kCaches = 8;
    constexpr size_t kRequest = size_t(1) << 20;
    const std::vector<Case> cases{
        {"short", {Short}, kCaches - 2},
        {"short twice", {Short, Short}, kCaches - 2},
        {"short past relief, plenty, short at the same reading", {Stuck, Plenty, Short}, kCaches - 2},
        {"short past relief twice at the same reading: not collected again", {Stuck, Stuck}, kCaches},
        {"short past relief, a node that fits, short at the same reading: not collected again",
         {Stuck, NodeOnly, Stuck},
         kCaches},
    };
    for (const MemoryGrant& grant : kGrants) {
        if (!ResidentMemoryShowsCachesGo(grant))
            continue;
        MemoryReadingScope scope(grant.provider);
        ResidentCache::memory = &grant.memory;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(grant.what) + ", caches in " + grant.memory.what + ": " + c.what);
            {
                // A heap of 4 MB keeps the threshold above the request.
                QnStdAlloc allocator(uint64_t(1) << 26);
                void* heap = Block(allocator, size_t(4) << 20);
                PpTestNode owner = MakeNode("owner");
                for (Reading reading : c.readings) {
                    while (reading != NodeOnly && owner->discardable.size() < kCaches)
                        owner->discardable.push_back(QnCreate<ResidentCache>().Get());
                    // What the caches of the case before left for reuse
                    // would relieve the shortage by itself.
                    QnReturnFreedMemory();
                    const uint64_t held = grant.held();
                    const uint64_t needed = held + QnStdAlloc::kMemoryReserve;
                    grant.cap(reading == Plenty     ? 0
                              : reading == Stuck    ? 1
                              : reading == NodeOnly ? needed + kRequest / 2
                                                    : needed + kRequest - ResidentCache::kBytes * 5 / 4);
                    QnOperatorDelete(Block(allocator, reading == NodeOnly ? 64 : kRequest));
                    grant.cap(0);
                }
                EXPECT_EQ(owner->discardable.size(), c.left);
                QnOperatorDelete(heap);
            }
            QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
        }
    }
}

// A shortage that collections left for one large request (a picture's pixel
// block) does not hold the ladder off the small ones once memory has read
// enough for them since: a later shortage for them is a new one, and the
// view painted since gives up its tiles. The shortage may have left memory
// above the reserve, or below it, as a large request usually does.
TEST_F(StdAlloc, AShortageLeftForALargeRequestLetsALaterOneForSmallRequestsDropCaches)
{
    constexpr size_t kCaches = 8;
    constexpr uint64_t kMiB = uint64_t(1) << 20;
    constexpr uint64_t kReserve = QnStdAlloc::kMemoryReserve;
    // Memory free: what the shortage left for 8 MB, then back at a reading
    // plenty for all but that request, then fallen short for small ones.
    struct Case {
        const char* what;
        uint64_t left, back, fallen;
    };
    const Case cases[] = {
        {"left above the reserve", kReserve + kMiB, kReserve + 6 * kMiB, kReserve - (64 << 10)},
        {"left below the reserve", 8 * kMiB, kReserve + 4 * kMiB, 0},
    };
    for (const MemoryGrant& grant : kGrants) {
        if (&grant.memory != &kMapped)
            continue;
        MemoryReadingScope scope(grant.provider);
        ResidentCache::memory = &kMapped;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(grant.what) + ", " + c.what);
            {
                // A heap of 128 MB: the readings move by less than an eighth
                // of it, and it does not double.
                QnStdAlloc allocator(uint64_t(1) << 30);
                void* heap = Block(allocator, size_t(128) << 20);
                PpTestNode owner = MakeNode("owner");
                // 8 MB asked for, and no cache to drop: left short.
                grant.cap(grant.held() + c.left);
                QnOperatorDelete(Block(allocator, size_t(8) << 20));
                grant.cap(0);
                // The view painted again; memory back.
                while (owner->discardable.size() < kCaches)
                    owner->discardable.push_back(QnCreate<ResidentCache>().Get());
                grant.cap(grant.held() + c.back);
                QnOperatorDelete(Block(allocator, 64));
                ASSERT_EQ(owner->discardable.size(), kCaches);
                // Then memory falls short under many small allocations.
                grant.cap(grant.held() + c.fallen);
                for (int i = 0; i < 10000; ++i)
                    QnOperatorDelete(Block(allocator, 64));
                grant.cap(0);
                EXPECT_LT(owner->discardable.size(), kCaches) << "every tile kept";
                QnOperatorDelete(heap);
            }
            QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
        }
    }
}

namespace {

constexpr size_t kMiB = size_t(1) << 20;

// Eight caches of 8 MB under a locked owner; the grant then reads memory
// short for request by a cache and a half, or not at all.
struct CachesAndAShortage {
    PpTestNode owner = MakeNode("owner");
    const MemoryGrant& grant;

    CachesAndAShortage(const MemoryGrant& g, uint64_t request, bool shortOfMemory) : grant(g)
    {
        while (owner->discardable.size() < 8)
            owner->discardable.push_back(QnCreate<ResidentCache>().Get());
        QnReturnFreedMemory();
        if (shortOfMemory)
            ShortFor(request);
    }
    void ShortFor(uint64_t request)
    {
        grant.cap(grant.held() + QnStdAlloc::kMemoryReserve + request - ResidentCache::kBytes * 3 / 2);
    }
    ~CachesAndAShortage()
    {
        grant.cap(0);
        owner = PpTestNode();
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    }
    size_t Left() const { return owner->discardable.size(); }
};

} // namespace

// Megabytes taken at once (a picture's pixels from the allocator, larger
// than its threshold and not collected for for the threshold's sake; a
// region's list or a decoded picture outside the collector) ask first
// whether memory is short for them: caches go when it is, none when it is
// not. Otherwise the kernel ends the program under a hard limit, caches
// full.
TEST_F(StdAlloc, MegabytesTakenWhileMemoryReadsShortForThemDropCaches)
{
    constexpr size_t kRequest = 24 * kMiB;
    ASSERT_LT(QnStdAlloc::stdalloc.Threshold(), kRequest);
    for (const MemoryGrant& grant : kGrants) {
        if (&grant.memory != &kMapped || !ResidentMemoryShowsCachesGo(grant))
            continue;
        MemoryReadingScope scope(grant.provider);
        ResidentCache::memory = &kMapped;
        for (const MegabyteTaker& taker : kMegabyteTakers) {
            for (const bool shortOfMemory : {false, true}) {
                SCOPED_TRACE(std::string(grant.what) + ", " + taker.what +
                             (shortOfMemory ? ", memory short" : ", memory plenty"));
                CachesAndAShortage caches(grant, kRequest, shortOfMemory);
                taker.take(kRequest);
                if (shortOfMemory)
                    EXPECT_LE(caches.Left(), 6u) << "memory stayed short for the request";
                else
                    EXPECT_EQ(caches.Left(), 8u);
            }
        }
    }
}

// A large block taken again from those kept for reuse is the process's
// memory already: it asks for no room, and no cache goes.
TEST_F(StdAlloc, AKeptLargeBlockTakenAgainDropsNoCache)
{
    constexpr size_t kRequest = 24 * kMiB;
    MemoryReadingScope scope(kGrants[0].provider);
    ResidentCache::memory = &kMapped;
    CachesAndAShortage caches(kGrants[0], kRequest, false);
    const QnLargeBlock first = QnLargeBlockAlloc(kRequest);
    QnLargeBlockFree(first.data, first.bytes);
    ASSERT_GE(QnLargeBlocksKept(), kRequest);
    caches.ShortFor(kRequest);
    const QnLargeBlock again = QnLargeBlockAlloc(kRequest);
    EXPECT_EQ(caches.Left(), 8u);
    QnLargeBlockFree(again.data, again.bytes);
    QnLargeBlockRelease();
}

namespace {

// A shortage drops about what memory lacks, the least recently used caches
// first: each step gives back to the system what it freed (malloc's heap,
// emptied chunks, kept blocks) and reads again, and the next step is sized
// by what the caches of the step before gave back. Sixteen caches of 2 MB,
// memory 2 to 24 MB short for a small request (beyond the reserve, memory
// reads nothing free): one to twelve go (a few more or one fewer where
// caches share chunks), not every one. The shortages come one after
// another to one allocator, or each to an allocator of its own, whose
// first it is (firstShortage).
void ExpectShortagesDropAboutWhatMemoryLacks(bool firstShortage)
{
    constexpr size_t kCaches = 16;
    constexpr size_t kCacheBytes = 2 * kMiB;
    ResidentCache::bytes = kCacheBytes;
    std::vector<MemoryGrant> grants(std::begin(kGrants), std::end(kGrants));
    grants.push_back(kHeapGrant);
    for (const MemoryGrant& grant : grants) {
        if (!ResidentMemoryShowsCachesGo(grant))
            continue;
        MemoryReadingScope scope(grant.provider);
        ResidentCache::memory = &grant.memory;
        // Only the reading collects: the threshold is far off.
        std::optional<QnStdAlloc> allocator(std::in_place, uint64_t(1) << 30);
        PpTestNode owner = MakeNode("owner");
        for (const size_t shortBy : {2 * kMiB, 3 * kMiB, 8 * kMiB, 12 * kMiB, 24 * kMiB}) {
            SCOPED_TRACE(std::string(grant.what) + ", caches in " + grant.memory.what + ", short by " +
                         std::to_string(shortBy / kMiB) + " MB" + (firstShortage ? ", the first" : ""));
            if (firstShortage) {
                allocator.reset();
                allocator.emplace(uint64_t(1) << 30);
            }
            while (owner->discardable.size() < kCaches)
                owner->discardable.push_back(QnCreate<ResidentCache>().Get());
            QnReturnFreedMemory();
            grant.cap(grant.held() + QnStdAlloc::kMemoryReserve + 64 - shortBy);
            QnOperatorDelete(Block(*allocator, 64));
            grant.cap(0);
            // A cache holds a little more than its bytes where its
            // blocks come with malloc's words or chunks' heads; tiles
            // come back a chunk of 31 at a time, so a step's gain is
            // known to a chunk, and two steps may each take one more.
            const size_t lacking = (shortBy + kCacheBytes - 1) / kCacheBytes;
            const size_t more = &grant.memory == &kTileBlocks ? 2 : 1;
            EXPECT_LE(owner->discardable.size(), kCaches - lacking + 1) << "fewer went than memory lacked";
            EXPECT_GE(owner->discardable.size(), kCaches - lacking - more) << "more went than memory lacked";
        }
        owner = PpTestNode();
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    }
}

} // namespace

TEST_F(StdAlloc, ShortagesOneAfterAnotherDropAboutWhatMemoryLacks) { ExpectShortagesDropAboutWhatMemoryLacks(false); }

TEST_F(StdAlloc, AFirstShortageDropsAboutWhatMemoryLacks) { ExpectShortagesDropAboutWhatMemoryLacks(true); }
