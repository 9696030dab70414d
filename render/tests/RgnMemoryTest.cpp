// The lists of large regions (selections of a noisy photograph, their
// unions and intersections) are megabytes taken outside the collector: with
// memory short for them, the caches go before they are taken, through a
// test's reading and in a control group whose hard limit the kernel keeps.
#include "render/Rgn.h"

#include "base/QnBlockChunks.h"
#include "base/QnMemAlloc.h"
#include "base/tests/MemoryReadingScope.h"
#include "base/tests/RealMemoryGroup.h"
#include "gc/QnStdAlloc.h"
#include "gc/tests/ResidentCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;

// Squares of one pixel two apart, every other row and column: a list of
// side * side rectangles, as many bands; the second grid's squares sit
// between the first's, so their union is twice as long and their
// intersection empty, while the first and the grid of its squares twice as
// tall meet in all of its squares.
QnRgn Grid(int32_t side, int32_t offset, int32_t height = 1)
{
    std::vector<QnRect> rects;
    rects.reserve(size_t(side) * size_t(side));
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            rects.push_back(QnRect{2 * x + offset, 2 * y + offset, 2 * x + offset + 1, 2 * y + offset + height});
    return QnRgn::FromDisjointRects(std::move(rects));
}

struct Operation {
    const char* what;
    QnRgn (*make)(const QnRgn& a, const QnRgn& b, const QnRgn& tall);
};
const Operation kOperations[] = {
    {"union", [](const QnRgn& a, const QnRgn& b, const QnRgn&) { return a + b; }},
    {"intersection", [](const QnRgn& a, const QnRgn&, const QnRgn& tall) { return a * tall; }},
};

uint64_t cap = 0;
uint64_t CapLessCaches()
{
    if (cap == 0)
        return MemoryReadingScope::Plenty();
    return cap > ResidentCache::held ? cap - ResidentCache::held : 0;
}

} // namespace

TEST(QnRgnMemory, ListsOfMegabytesDropCachesWhenMemoryReadsShortForThem)
{
    // Lists of 4 MB a grid; the union asks for 8 MB at once.
    constexpr int32_t kSide = 512;
    const QnRgn a = Grid(kSide, 0), b = Grid(kSide, 1), tall = Grid(kSide, 0, 2);
    const uint64_t listBytes = uint64_t(a.count()) * sizeof(QnRect);
    MemoryReadingScope scope(CapLessCaches);
    ResidentCache::memory = &kMapped;
    for (const Operation& op : kOperations) {
        for (const bool shortOfMemory : {false, true}) {
            SCOPED_TRACE(std::string(op.what) + (shortOfMemory ? ", memory short" : ", memory plenty"));
            PpTestNode owner = MakeNode("owner");
            while (owner->discardable.size() < 8)
                owner->discardable.push_back(QnCreate<ResidentCache>().Get());
            // The result's list takes fresh memory, not a block kept from
            // the grids' making.
            QnReturnFreedMemory();
            // Enough for lists of a megabyte or two, short for the result's.
            if (shortOfMemory)
                cap = ResidentCache::held + QnStdAlloc::kMemoryReserve + listBytes / 2;
            const QnRgn result = op.make(a, b, tall);
            cap = 0;
            EXPECT_EQ(result.count(), op.make == kOperations[0].make ? 2 * a.count() : a.count());
            if (shortOfMemory)
                EXPECT_LT(owner->discardable.size(), 8u) << "every cache stayed";
            else
                EXPECT_EQ(owner->discardable.size(), 8u);
            owner = PpTestNode();
            QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
        }
    }
}

// The union and the intersection of two selections of 10^6 rectangles
// (16 MB a list, made before) beside 96 MB of caches in a group of 112 MB:
// the result's list would take the group past its limit, and the kernel
// would end the program with the caches full.
TEST(QnRgnMemory, ListsOfMegabytesInAKernelsLimitedGroupDropTheCachesFirst)
{
    if (!kQnBlockChunksOn)
        GTEST_SKIP() << "freed blocks wait in the sanitizers' quarantine";
    constexpr int32_t kSide = 1000;
    const QnRgn a = Grid(kSide, 0), b = Grid(kSide, 1), tall = Grid(kSide, 0, 2);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.what);
        // The child's result takes fresh memory, charged to its group.
        QnReturnFreedMemory();
        RealMemoryGroup group;
        if (!group.Limit(112 * kMiB))
            GTEST_SKIP() << "no memory control group can be made here";
        const RealMemoryGroup::Outcome outcome = group.RunInside([&] {
            ResidentCache::memory = &kMapped;
            PpTestNode owner = MakeNode("owner");
            for (int i = 0; i < 12; ++i)
                owner->discardable.push_back(QnCreate<ResidentCache>().Get());
            const QnRgn result = op.make(a, b, tall);
            return owner->discardable.size() < 12 ? 0 : 4;
        });
        ASSERT_FALSE(outcome.killed) << "the kernel ended the program (signal " << outcome.signal << ")";
        EXPECT_NE(outcome.status, RealMemoryGroup::kCouldNotJoin) << "could not join the group";
        EXPECT_EQ(outcome.status, 0);
    }
}
