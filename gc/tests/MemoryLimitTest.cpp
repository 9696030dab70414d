// Megabytes taken at once inside a control group whose hard limit the
// kernel keeps (root only, where memory groups can be made), with caches
// held that leave too little room for them: the caches go first, and the
// program lives. Without a reading first, the kernel ends it, caches full.
#include "GcTestNode.h"
#include "MegabyteTakers.h"
#include "ResidentCache.h"

#include "base/QnBlockChunks.h"
#include "base/tests/RealMemoryGroup.h"

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;
constexpr uint64_t kLimit = 112 * kMiB;
constexpr size_t kCaches = 7; // 56 MB
constexpr size_t kRequest = 64 * kMiB;

} // namespace

TEST(MemoryLimit, MegabytesTakenBesideCachesInAKernelsLimitedGroupDropTheCachesFirst)
{
    // The picture's pixels are more than all the allocator holds.
    ASSERT_LT(QnStdAlloc::stdalloc.Threshold(), kRequest);
    if (!kQnBlockChunksOn)
        GTEST_SKIP() << "freed blocks wait in the sanitizers' quarantine";
    for (const MegabyteTaker& taker : kMegabyteTakers) {
        SCOPED_TRACE(taker.what);
        RealMemoryGroup group;
        if (!group.Limit(kLimit))
            GTEST_SKIP() << "no memory control group can be made here";
        const RealMemoryGroup::Outcome outcome = group.RunInside([&taker] {
            ResidentCache::memory = &kMapped;
            PpTestNode owner = MakeNode("owner");
            for (size_t i = 0; i < kCaches; ++i)
                owner->discardable.push_back(QnCreate<ResidentCache>().Get());
            taker.take(kRequest);
            return owner->discardable.size() < kCaches ? 0 : 4;
        });
        ASSERT_FALSE(outcome.killed) << "the kernel ended the program (signal " << outcome.signal << ")";
        EXPECT_NE(outcome.status, RealMemoryGroup::kCouldNotJoin) << "could not join the group";
        EXPECT_EQ(outcome.status, 0);
    }
}
