// Megabytes taken outside the collector ask for room first, for the fresh
// memory they take: a block kept for reuse is the process's already.
#include "base/QnHugePages.h"
#include "base/QnLargeBlocks.h"
#include "base/QnMakeRoom.h"
#include "base/tests/RecordingRoomMaker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr size_t kMiB = size_t(1) << 20;

std::vector<uint64_t>& asked = RecordingRoomMaker::Asked();

} // namespace

TEST(MakeRoom, ABufferOfMegabytesAsksForItsSizeASmallOneDoesNot)
{
    RecordingRoomMaker maker;
    {
        // One byte under the threshold at which a buffer asks for room.
        QnHugePageBuffer small(kQnMakeRoomFromBytes - 1);
        EXPECT_TRUE(asked.empty());
    }
    QnHugePageBuffer large(3 * kMiB);
    EXPECT_EQ(asked, std::vector<uint64_t>{3 * kMiB});
}

TEST(MakeRoom, ALargeBlockAsksForTheFreshMemoryItTakes)
{
    // Nothing kept from earlier tests, so the 6 MiB block below is mapped fresh and must ask for
    // all of it.
    QnLargeBlockRelease();
    RecordingRoomMaker maker;
    const QnLargeBlock fresh = QnLargeBlockAlloc(6 * kMiB);
    EXPECT_EQ(asked, std::vector<uint64_t>{6 * kMiB});
    QnLargeBlockFree(fresh.data, fresh.bytes);

    // Cleared before each step so each expectation sees only the requests of its own allocation.
    asked.clear();
    // The kept 6 MiB block holds 5 MiB and is under twice the size, so it is reused without
    // asking.
    const QnLargeBlock again = QnLargeBlockAlloc(5 * kMiB);
    EXPECT_TRUE(asked.empty()) << "a kept block taken again asked for room";
    QnLargeBlockFree(again.data, again.bytes);

    asked.clear();
    // The kept 6 MiB block is extended in place to 10 MiB: only the 4 MiB it lacks is fresh.
    const QnLargeBlock longer = QnLargeBlockAlloc(10 * kMiB);
    EXPECT_EQ(asked, std::vector<uint64_t>{4 * kMiB}) << "a kept block extended asks for what it lacks";
    QnLargeBlockFree(longer.data, longer.bytes);
    QnLargeBlockRelease();
}
