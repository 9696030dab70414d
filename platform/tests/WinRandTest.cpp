/*
 * Checks that WinRand gives a fixed sequence for each seed and keeps separate state per instance.
 * It also checks that Skip(n) lands where n calls of Next would, and that TickClock reports an
 * installed source until the previous one is put back.
 */
#include "platform/TickClock.h"
#include "platform/WinRand.h"

#include <gtest/gtest.h>

using platform::TickClock;
using platform::WinRand;

TEST(WinRand, GivesTheSystemsSequenceForASeed)
{
    WinRand rand;
    // A default-constructed generator starts as seed 1 does, as the reseed to 1 below shows.
    const int32_t fromOne[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int32_t expected : fromOne)
        EXPECT_EQ(rand.Next(), expected);

    // Instances are independent, and seeding starts the sequence again.
    WinRand other(12345);
    const int32_t first = other.Next();
    rand.Seed(12345);
    EXPECT_EQ(rand.Next(), first);
    rand.Seed(1);
    EXPECT_EQ(rand.Next(), 41);
}

TEST(WinRand, SkippingIsAsManyCallsOfNext)
{
    // Zero must change nothing, and 65537 goes past 2^16 calls.
    for (const uint64_t count : {uint64_t(0), uint64_t(1), uint64_t(2), uint64_t(7), uint64_t(1000), uint64_t(65537)}) {
        SCOPED_TRACE(count);
        WinRand called(12345), skipped(12345);
        for (uint64_t i = 0; i < count; ++i)
            called.Next();
        skipped.Skip(count);
        // Two successive values are compared, so the whole state must match and not just the next
        // output.
        EXPECT_EQ(skipped.Next(), called.Next());
        EXPECT_EQ(skipped.Next(), called.Next());
    }
}

TEST(TickClock, ATestClockReplacesTheSystemsUntilRemoved)
{
    const uint32_t a = TickClock::Now();
    const uint32_t b = TickClock::Now();
    // The unsigned difference stays right if the counter wraps between the two reads.
    EXPECT_LE(uint32_t(b - a), 1000u);

    // SetSource returns the source it replaces; null means the system clock was in use.
    auto previous = TickClock::SetSource([]() -> uint32_t { return 0xFFFFFFF0u; });
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(TickClock::Now(), 0xFFFFFFF0u);
    TickClock::SetSource(previous);
    EXPECT_LE(uint32_t(TickClock::Now() - a), 60000u);
}
