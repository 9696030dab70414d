#include "bench/InProcessTiming.h"

#include <gtest/gtest.h>

namespace {

TimedWork Succeeds() { return {[] { return true; }}; }

TEST(BestInTurnsPerOperation, AnOperationThatFailsIsNotMeasuredAndTheOthersAre)
{
    int calls = 0;
    // Fails from its tenth call on, after some runs went well.
    const TimedWork failsLater{[&calls] { return ++calls < 10; }};
    const TimedWork failsAtOnce{[] { return false; }};
    const std::vector<Timing> t = BestInTurnsPerOperation(2, {Succeeds(), failsLater, TimedWork{}, failsAtOnce});
    ASSERT_EQ(t.size(), 4u);
    EXPECT_TRUE(t[0].ok());
    EXPECT_FALSE(t[1].ok());
    EXPECT_FALSE(t[2].ok()); // no work: its library missing
    EXPECT_FALSE(t[3].ok());
}

// What prepare sets up holds through a batch: every operation runs between
// its side's prepare and finish, none of another side's in between.
TEST(BestInTurnsPerOperation, EveryOperationRunsInsideItsSidesPrepareAndFinish)
{
    int open = 0, prepares = 0, finishes = 0, outside = 0, mixed = 0;
    const TimedWork wrapped{[&] {
                                outside += open != 1;
                                return true;
                            },
                            [&] { ++open, ++prepares; },
                            [&] { --open, ++finishes; }};
    const TimedWork other{[&] {
        mixed += open != 0;
        return true;
    }};
    const std::vector<Timing> t = BestInTurnsPerOperation(2, {wrapped, other});
    EXPECT_TRUE(t[0].ok() && t[1].ok());
    EXPECT_GT(prepares, 2);
    EXPECT_EQ(prepares, finishes);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(mixed, 0);
}

} // namespace
