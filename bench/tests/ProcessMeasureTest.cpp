#include "bench/ProcessMeasure.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A command that succeeds once, then fails at every later run: the marker
// file it leaves says it has already run.
struct FailsAfterFirstRun {
    std::filesystem::path marker;
    FailsAfterFirstRun()
    {
        const char* tmp = std::getenv("TMPDIR");
        marker = std::filesystem::path(tmp ? tmp : "/tmp") / ("fails_after_first_" + std::to_string(getpid()));
        std::filesystem::remove(marker);
    }
    ~FailsAfterFirstRun() { std::filesystem::remove(marker); }
    std::vector<std::string> Command() const
    {
        return {"sh", "-c", "test ! -e \"$0\" && : > \"$0\"", marker.string()};
    }
};

const std::vector<std::string> kSucceeds{"true"};
const std::vector<std::string> kFails{"false"};

TEST(RunAllInTurns, ACommandThatFailsItsWarmUpLeavesTheOthersMeasured)
{
    const TurnsMeasure turns = RunAllInTurns({kSucceeds, kFails, kSucceeds}, 3);
    EXPECT_TRUE(turns.measures[0].ok);
    EXPECT_FALSE(turns.measures[1].ok);
    EXPECT_TRUE(turns.measures[2].ok);
    EXPECT_EQ(turns.runMs[0].size(), 3u);
    EXPECT_TRUE(turns.runMs[1].empty());
    EXPECT_EQ(turns.runMs[2].size(), 3u);
    // The processor times of the same runs, for ratios paired turn by turn.
    EXPECT_EQ(turns.runCpuMs[0].size(), 3u);
    EXPECT_TRUE(turns.runCpuMs[1].empty());
    EXPECT_EQ(turns.runCpuMs[2].size(), 3u);
}

TEST(RunAllInTurns, ACommandThatFailsALaterRunIsNotOkAndTheOthersGoOn)
{
    const FailsAfterFirstRun flaky;
    // The flaky command passes its warm-up and fails its first counted run.
    const TurnsMeasure turns = RunAllInTurns({kSucceeds, flaky.Command(), kSucceeds}, 3);
    EXPECT_TRUE(turns.measures[0].ok);
    EXPECT_FALSE(turns.measures[1].ok);
    EXPECT_TRUE(turns.runMs[1].empty());
    EXPECT_TRUE(turns.runCpuMs[1].empty());
    EXPECT_TRUE(turns.measures[2].ok);
    EXPECT_EQ(turns.runMs[2].size(), 3u);
}

TEST(RunInTurns, OneSideFailingLeavesNeitherSideOk)
{
    for (const bool failingFirst : {true, false}) {
        const FailsAfterFirstRun flaky;
        const PairedMeasure paired =
            failingFirst ? RunInTurns(flaky.Command(), kSucceeds, 3) : RunInTurns(kSucceeds, flaky.Command(), 3);
        EXPECT_FALSE(paired.a.ok) << failingFirst;
        EXPECT_FALSE(paired.b.ok) << failingFirst;
        EXPECT_LT(paired.medianRatio, 0) << failingFirst;
    }
    const PairedMeasure both = RunInTurns(kSucceeds, kSucceeds, 3);
    EXPECT_TRUE(both.a.ok && both.b.ok);
    EXPECT_GT(both.medianRatio, 0);
}

// A side that waits for what it does itself (here it sleeps: a disk's
// flushes take no processor time either) is not flattered by its figure:
// against a side that only computes, briefly, processor time alone would
// make it many times faster.
TEST(WorseOfTimeRatios, ASideThatWaitsIsTimedByItsWaitsToo)
{
    const std::vector<std::string> waits{"sleep", "2"};
    const std::vector<std::string> computes{"sh", "-c", "i=0; while [ $i -lt 20000 ]; do i=$((i+1)); done"};
    const TurnsMeasure turns = RunAllInTurns({waits, computes}, 3);
    ASSERT_TRUE(turns.measures[0].ok && turns.measures[1].ok);
    EXPECT_LT(MedianOfRatios(turns.runCpuMs[0], turns.runCpuMs[1]), 1);
    EXPECT_GT(WorseOfTimeRatios(turns, 0, 1), 1);
}

} // namespace
