#include "base/QnHugePages.h"
#include "base/QnKeptBlocks.h"
#include "base/QnLargeBlocks.h"
#include "base/QnMemAlloc.h"
#include "base/tests/Eventually.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A child forked from the threads of a test starts a thread of its own.
extern "C" const char* __tsan_default_options() { return "die_after_fork=0"; }

namespace {

constexpr size_t kMB = size_t(1) << 20;
constexpr size_t kGranule = 2 * kMB;
constexpr auto kIdle = std::chrono::seconds(5);

// Atomic: the blocks' watcher thread reads it too.
std::atomic<QnKeptBlocks::Clock::time_point> gNow;

QnKeptBlocks::Clock::time_point FakeNow() { return gNow.load(); }

// Blocks mapped as the program maps them, on a clock the test moves.
QnKeptBlocks MakeBlocks(size_t keepBytes)
{
    return QnKeptBlocks(kGranule, keepBytes, kIdle, {QnMapHugePages, QnUnmapHugePages, QnRemapHugePages, FakeNow});
}

void Fill(const QnKeptBlocks::Block& b, uint8_t value) { std::memset(b.data, value, b.bytes); }

bool Holds(const void* data, size_t bytes, uint8_t value)
{
    const auto* p = static_cast<const uint8_t*>(data);
    return std::all_of(p, p + bytes, [&](uint8_t v) { return v == value; });
}

// Bytes given back to the system by blocks that count them.
std::atomic<size_t> gUnmapped{0};

void CountingUnmap(void* at, size_t bytes)
{
    gUnmapped += bytes;
    QnUnmapHugePages(at, bytes);
}

} // namespace

// Which kept block a request takes: the smallest that holds it, unless it is
// more than twice the size; else the largest smaller one, extended with its
// bytes in place; else a fresh one.
TEST(KeptBlocks, ARequestTakesTheNearestKeptBlock)
{
    struct Case {
        const char* name;
        std::vector<size_t> keptMB;
        size_t askMB;
        int taken; // index into keptMB, or -1 for a fresh block
        size_t givenMB;
    };
    const Case cases[] = {
        {"one that holds it", {4}, 3, 0, 4},
        {"twice the size", {4}, 2, 0, 4},
        {"far larger: left", {16}, 2, -1, 2},
        {"the smallest that holds it", {2, 8, 4, 6}, 4, 2, 4},
        {"the largest smaller one, extended", {2, 6, 4}, 10, 1, 10},
        {"none kept", {}, 5, -1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QnKeptBlocks blocks = MakeBlocks(64 * kMB);
        std::vector<void*> kept;
        for (size_t i = 0; i < c.keptMB.size(); ++i) {
            const QnKeptBlocks::Block b = blocks.Alloc(c.keptMB[i] * kMB);
            ASSERT_NE(b.data, nullptr);
            Fill(b, uint8_t(i + 1));
            kept.push_back(b.data);
        }
        for (size_t i = 0; i < kept.size(); ++i)
            blocks.Free(kept[i], c.keptMB[i] * kMB);

        const QnKeptBlocks::Block got = blocks.Alloc(c.askMB * kMB);
        ASSERT_NE(got.data, nullptr);
        EXPECT_EQ(got.bytes, c.givenMB * kMB);
        if (c.taken >= 0) {
            // Its pages came along: they hold what was written to them.
            const size_t keptBytes = c.keptMB[size_t(c.taken)] * kMB;
            EXPECT_TRUE(Holds(got.data, keptBytes, uint8_t(c.taken + 1)));
            if (got.bytes == keptBytes) {
                EXPECT_EQ(got.data, kept[size_t(c.taken)]);
            }
        } else {
            EXPECT_TRUE(Holds(got.data, got.bytes, 0));
        }
        std::memset(got.data, 0x77, got.bytes);
        blocks.Free(got.data, got.bytes);
        blocks.Release();
        EXPECT_EQ(blocks.KeptBytes(), 0u);
    }
}

TEST(KeptBlocks, KeptMemoryIsBoundedAndGoesBackWhenIdle)
{
    QnKeptBlocks blocks = MakeBlocks(8 * kMB);
    gNow = QnKeptBlocks::Clock::time_point{};
    // One larger than the bound is never kept.
    const QnKeptBlocks::Block large = blocks.Alloc(10 * kMB);
    blocks.Free(large.data, large.bytes);
    EXPECT_EQ(blocks.KeptBytes(), 0u);

    // Three of 4 MB and one of 2 MB freed a second apart: beyond the bound
    // the oldest go back.
    std::vector<QnKeptBlocks::Block> held;
    for (const size_t mb : {4, 4, 4, 2})
        held.push_back(blocks.Alloc(mb * kMB));
    const QnKeptBlocks::Block late = blocks.Alloc(2 * kMB);
    for (const QnKeptBlocks::Block& b : held) {
        gNow = gNow.load() + std::chrono::seconds(1);
        blocks.Free(b.data, b.bytes);
    }
    EXPECT_EQ(blocks.KeptBytes(), 6 * kMB);

    // A block idle too long goes at the next call, a younger one stays ...
    gNow = QnKeptBlocks::Clock::time_point{} + std::chrono::seconds(3) + kIdle;
    blocks.Free(late.data, late.bytes);
    EXPECT_EQ(blocks.KeptBytes(), 4 * kMB);
    // ... until it has been idle as long.
    gNow = gNow.load() + kIdle;
    const QnKeptBlocks::Block next = blocks.Alloc(2 * kMB);
    EXPECT_EQ(blocks.KeptBytes(), 0u);
    blocks.Free(next.data, next.bytes);
    blocks.Release();
}

// A program that stops asking for blocks gets back what it kept without
// another call: the watcher sleeps until the oldest block has waited the
// idle time, and with nothing kept until a block is. The second round finds
// the watcher asleep with nothing kept.
TEST(KeptBlocks, AtRestTheKeptBlocksGoBackWithoutAnotherCall)
{
    QnKeptBlocks blocks(kGranule, 64 * kMB, std::chrono::milliseconds(20),
                        {QnMapHugePages, CountingUnmap, QnRemapHugePages, QnKeptBlocks::Clock::now});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        gUnmapped = 0;
        const QnKeptBlocks::Block a = blocks.Alloc(4 * kMB), b = blocks.Alloc(2 * kMB);
        ASSERT_TRUE(a.data && b.data);
        Fill(a, 1);
        Fill(b, 2);
        blocks.Free(a.data, a.bytes);
        blocks.Free(b.data, b.bytes);
        EXPECT_TRUE(Eventually([&] { return blocks.KeptBytes() == 0; }));
        EXPECT_EQ(gUnmapped.load(), 6 * kMB);
    }
}

TEST(KeptBlocks, AShrunkBlockKeepsItsHead)
{
    QnKeptBlocks blocks = MakeBlocks(64 * kMB);
    const QnKeptBlocks::Block b = blocks.Alloc(12 * kMB);
    Fill(b, 9);
    const size_t bytes = blocks.Shrink(b.data, b.bytes, 3 * kMB);
    EXPECT_EQ(bytes, 4 * kMB);
    EXPECT_TRUE(Holds(b.data, bytes, 9));
    EXPECT_EQ(blocks.Shrink(b.data, bytes, 8 * kMB), bytes);
    blocks.Free(b.data, bytes);
    EXPECT_EQ(blocks.KeptBytes(), 4 * kMB);
    blocks.Release();
}

namespace {

// Four threads take blocks, write marks across them and give them back:
// the marks each thread found changed. A block handed to two threads at
// once would show the other's.
template <typename Take, typename Give>
std::vector<int> BrokenMarks(Take take, Give give)
{
    std::vector<std::thread> threads;
    std::vector<int> broken(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &broken, &take, &give] {
            std::mt19937 gen{unsigned(t)};
            std::uniform_int_distribution<size_t> size(2 * kMB, 9 * kMB);
            for (int i = 0; i < 60; ++i) {
                const auto b = take(size(gen));
                auto* p = static_cast<uint8_t*>(b.data);
                const uint8_t mark = uint8_t(t * 60 + i);
                for (size_t at = 0; at < b.bytes; at += 4096)
                    p[at] = mark;
                std::this_thread::yield();
                for (size_t at = 0; at < b.bytes; at += 4096)
                    broken[size_t(t)] += p[at] != mark;
                give(b.data, b.bytes);
            }
        });
    for (std::thread& t : threads)
        t.join();
    return broken;
}

} // namespace

// Regions are made and dropped on the GUI thread and on render workers:
// blocks taken and given back from several threads at once never overlap.
TEST(KeptBlocks, ThreadsShareTheBlocks)
{
    if (!QnLargeBlockSize(kGranule))
        GTEST_SKIP() << "large blocks are off under the sanitizers";
    EXPECT_EQ(BrokenMarks(QnLargeBlockAlloc, QnLargeBlockFree), std::vector<int>(4, 0));
    EXPECT_LE(QnLargeBlocksKept(), kQnLargeBlockReserve);
    QnLargeBlockRelease();
    EXPECT_EQ(QnLargeBlocksKept(), 0u);
}

// The same while the watcher gives back blocks as soon as they are kept
// (also under the sanitizers: these blocks are mapped whatever the build).
TEST(KeptBlocks, ThreadsShareTheBlocksWithTheWatcher)
{
    QnKeptBlocks blocks(kGranule, 16 * kMB, std::chrono::microseconds(100),
                        {QnMapHugePages, QnUnmapHugePages, QnRemapHugePages, QnKeptBlocks::Clock::now});
    const auto take = [&](size_t bytes) {
        const QnKeptBlocks::Block b = blocks.Alloc(bytes);
        if (!b.data)
            throw std::bad_alloc();
        return b;
    };
    const auto give = [&](void* data, size_t bytes) { blocks.Free(data, bytes); };
    EXPECT_EQ(BrokenMarks(take, give), std::vector<int>(4, 0));
    EXPECT_TRUE(Eventually([&] { return blocks.KeptBytes() == 0; }));
}

// The kept blocks are the process's resident memory in every reading of free
// memory: one who gives back freed memory because it is short gives them
// back too, also without asking malloc.
TEST(KeptBlocks, GoBackWithTheOtherFreedMemory)
{
    if (!QnLargeBlockSize(kGranule))
        GTEST_SKIP() << "large blocks are off under the sanitizers";
    const QnLargeBlock b = QnLargeBlockAlloc(3 * kMB);
    std::memset(b.data, 1, b.bytes);
    QnLargeBlockFree(b.data, b.bytes);
    ASSERT_GT(QnLargeBlocksKept(), 0u);
    QnReturnFreedMemory(false);
    EXPECT_EQ(QnLargeBlocksKept(), 0u);
}

namespace {

// Runs child in a forked child, which ends with its result; the child's
// status, or -1 when a signal ended it (the alarm of a child that hung).
template <typename Child>
int InForkedChild(Child child)
{
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(60);
        _exit(child());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// A child forked without exec (a program that runs a helper, a test) while
// the parent's watcher runs, and with blocks kept: it gives its parent's
// copies back, and the blocks it keeps itself go back when it rests, by a
// watcher of its own.
TEST(KeptBlocks, AForkedChildGivesItsKeptBlocksBackAtRest)
{
    QnKeptBlocks blocks(kGranule, 64 * kMB, std::chrono::milliseconds(300),
                        {QnMapHugePages, QnUnmapHugePages, QnRemapHugePages, QnKeptBlocks::Clock::now});
    const QnKeptBlocks::Block first = blocks.Alloc(4 * kMB);
    blocks.Free(first.data, first.bytes);
    ASSERT_TRUE(Eventually([&] { return blocks.KeptBytes() == 0; })) << "no watcher in the parent";
    const QnKeptBlocks::Block inherited = blocks.Alloc(6 * kMB);
    blocks.Free(inherited.data, inherited.bytes);
    const int status = InForkedChild([&blocks] {
        const bool parentsStayed = blocks.KeptBytes() != 0;
        blocks.Release();
        const QnKeptBlocks::Block own = blocks.Alloc(4 * kMB);
        Fill(own, 3);
        blocks.Free(own.data, own.bytes);
        const bool ownStayed = !Eventually([&] { return blocks.KeptBytes() == 0; });
        return (parentsStayed ? 1 : 0) | (ownStayed ? 2 : 0);
    });
    ASSERT_GE(status, 0) << "the child ended by a signal";
    EXPECT_FALSE(status & 1) << "the parent's kept blocks stayed in the child";
    EXPECT_FALSE(status & 2) << "the child's kept blocks stayed at rest";
}

namespace {

// A giving back that waits, inside the lock, until the test lets it go on.
std::atomic<bool> stallUnmaps{false}, unmapStalled{false}, letUnmapGo{false};

void StallingUnmap(void* at, size_t bytes)
{
    if (stallUnmaps.exchange(false)) {
        unmapStalled = true;
        while (!letUnmapGo)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QnUnmapHugePages(at, bytes);
}

} // namespace

// A fork taken while the watcher gives blocks back, its lock held: the fork
// waits for the lock, and the child takes a block as any program would.
// Without that, the child's lock stays held by a thread it does not have,
// and its next block waits for ever (the child's alarm ends it).
TEST(KeptBlocks, AForkTakenWhileTheWatcherGivesBlocksBackLeavesTheChildSound)
{
    QnKeptBlocks blocks(kGranule, 64 * kMB, std::chrono::milliseconds(1),
                        {QnMapHugePages, StallingUnmap, QnRemapHugePages, QnKeptBlocks::Clock::now});
    stallUnmaps = true;
    const QnKeptBlocks::Block b = blocks.Alloc(2 * kMB);
    blocks.Free(b.data, b.bytes);
    ASSERT_TRUE(Eventually([] { return unmapStalled.load(); })) << "the watcher gave nothing back";
    std::atomic<bool> forking{false};
    int status = -3;
    std::thread forker([&] {
        forking = true;
        status = InForkedChild([&blocks] {
            const QnKeptBlocks::Block taken = blocks.Alloc(2 * kMB);
            blocks.Free(taken.data, taken.bytes);
            return taken.data ? 0 : 1;
        });
    });
    // The fork is under way while the watcher holds the lock; it goes on
    // once the watcher is let go.
    while (!forking)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    letUnmapGo = true;
    forker.join();
    EXPECT_NE(status, -1) << "the child's block waited for ever";
    EXPECT_EQ(status, 0);
}
