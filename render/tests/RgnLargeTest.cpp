// Regions of a few hundred thousand rectangles, the selections of a noisy
// photograph, whose lists are megabytes and live in the kept large blocks:
// every operation against the pixels it must give, twice over, so that the
// second round runs in the blocks the first gave back; and a round of
// operations repeated on such regions takes no fresh memory.
#include "render/Rgn.h"

#include "RgnReference.h"
#include "base/QnKeptBlocks.h"
#include "base/QnLargeBlocks.h"
#include "base/QnPhysicalMemory.h"
#include "base/tests/Eventually.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

using namespace rgntest;

namespace {

constexpr int kWidth = 1200, kHeight = 800;

// A picture's worth of pixels, each in or out.
struct Pixels {
    std::vector<uint8_t> on = std::vector<uint8_t>(size_t(kWidth) * kHeight);

    bool operator()(int x, int y) const { return on[size_t(y) * kWidth + size_t(x)] != 0; }
    uint8_t& at(int x, int y) { return on[size_t(y) * kWidth + size_t(x)]; }
};

// Each pixel in with the given chance: about kWidth * chance * (1 - chance)
// runs a row.
Pixels Noise(unsigned seed, double chance)
{
    std::mt19937 gen(seed);
    std::bernoulli_distribution in(chance);
    Pixels p;
    for (uint8_t& v : p.on)
        v = in(gen);
    return p;
}

Pixels Rectangle(const QnRect& r)
{
    Pixels p;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            p.at(x, y) = 1;
    return p;
}

Pixels Combine(const Pixels& a, const Pixels& b, const std::function<bool(bool, bool)>& op)
{
    Pixels p;
    for (size_t i = 0; i < p.on.size(); ++i)
        p.on[i] = op(a.on[i] != 0, b.on[i] != 0);
    return p;
}

// The region as a selection tool makes it: each row's runs.
QnRgn RegionOf(const Pixels& p)
{
    std::vector<QnRect> runs;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth;) {
            if (!p(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < kWidth && p(x, y))
                ++x;
            runs.push_back(QnRect{start, y, x, y + 1});
        }
    return QnRgn::FromDisjointRects(std::move(runs));
}

void ExpectPixels(const QnRgn& rgn, const Pixels& p, const char* what)
{
    SCOPED_TRACE(what);
    const std::vector<QnRect> expected = CanonicalListOfPixels(0, 0, kWidth, kHeight, p);
    ASSERT_EQ(rgn.count(), expected.size());
    EXPECT_TRUE(ListOf(rgn) == expected);
}

struct LargeCase {
    const char* name;
    Pixels a, b;
};

std::vector<LargeCase> LargeCases()
{
    const Pixels noise = Noise(1, 0.5);
    std::vector<LargeCase> cases;
    // Unions and exclusive ors of about 2.4 * 10^5 rectangles each;
    // intersections that grow past a large block's size.
    cases.push_back({"two noises", noise, Noise(2, 0.5)});
    // The union is the first operand: far less than the room asked for it.
    cases.push_back({"noise and most of it", noise, Combine(noise, Noise(3, 0.9), std::logical_and<bool>())});
    // An intersection and a difference of few rectangles, from large lists.
    cases.push_back({"noise and a sparse noise", noise, Noise(4, 0.01)});
    cases.push_back({"noise and a rectangle within it", noise, Rectangle(QnRect{100, 50, 1100, 700})});
    return cases;
}

} // namespace

TEST(QnRgnLarge, OperationsMatchThePixelsAndRepeatAlike)
{
    const std::vector<LargeCase> cases = LargeCases();
    for (int round = 0; round < 2; ++round) {
        for (const LargeCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", round " << round);
            const QnRgn a = RegionOf(c.a), b = RegionOf(c.b);
            ExpectPixels(a, c.a, "a");
            ASSERT_GT(a.count(), size_t(200'000));
            ExpectPixels(a + b, Combine(c.a, c.b, std::logical_or<bool>()), "union");
            ExpectPixels(a * b, Combine(c.a, c.b, std::logical_and<bool>()), "intersection");
            ExpectPixels(a - b, Combine(c.a, c.b, [](bool x, bool y) { return x && !y; }), "difference");
            ExpectPixels(a ^ b, Combine(c.a, c.b, std::not_equal_to<bool>()), "exclusive or");
            // A result as the next operand, and kept in place.
            QnRgn chained = a + b;
            chained *= a;
            ExpectPixels(chained, c.a, "(a + b) * a");
            chained -= QnRect{0, 0, kWidth, kHeight / 2};
            ExpectPixels(chained, Combine(c.a, Rectangle(QnRect{0, kHeight / 2, kWidth, kHeight}),
                                          std::logical_and<bool>()),
                         "less the upper half");
            const QnRgn copy = a;
            EXPECT_TRUE(copy == a);
            if (testing::Test::HasFailure())
                return;
        }
    }
}

TEST(QnRgnLarge, RepeatedOperationsTakeNoFreshMemory)
{
    if (!QnLargeBlockSize(size_t(2) << 20))
        GTEST_SKIP() << "large blocks are off under the sanitizers";
    // Selections of rows of 1 000 runs: two of 1.1 * 10^6 rectangles, whose
    // union asks for room beyond glibc's largest mapping threshold, and one
    // of 2.2 * 10^6 given out of order, whose sorting needs as much.
    const auto runs = [](unsigned seed, int rows) {
        std::mt19937 gen(seed);
        std::uniform_int_distribution<int> step(1, 6);
        std::vector<QnRect> rects;
        for (int y = 0; y < rows; ++y)
            for (int x = step(gen), n = 0; n < 1000; ++n, x += 8)
                rects.push_back(QnRect{x, y, x + step(gen), y + 1});
        return rects;
    };
    const QnRgn a = QnRgn::FromDisjointRects(runs(1, 1100)), b = QnRgn::FromDisjointRects(runs(2, 1100));
    std::vector<QnRect> backwards = runs(3, 2200);
    const QnRgn c = QnRgn::FromDisjointRects(backwards);
    std::reverse(backwards.begin(), backwards.end());
    // The lists handed over are copied before the faults are counted.
    std::vector<std::vector<QnRect>> unsorted(4, backwards);
    size_t next = 0;

    struct Operation {
        const char* name;
        std::function<QnRgn()> make;
        const QnRgn& expected;
    };
    const QnRgn sum = a + b, product = a * b;
    const Operation operations[] = {
        {"union", [&] { return a + b; }, sum},
        {"intersection", [&] { return a * b; }, product},
        {"sorting and banding", [&] { return QnRgn::FromDisjointRects(std::move(unsorted[next++])); }, c},
    };
    const auto faults = [] {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_minflt;
    };
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        // Two to warm up: the first result is still held while the second
        // is made.
        QnRgn result = op.make();
        result = op.make();
        const long before = faults();
        result = op.make();
        result = op.make();
        // Fresh memory would take a fault for each 4 KB page or 2 MB huge
        // page of the 17 to 35 MB each list holds.
        EXPECT_LT(faults() - before, 4);
        EXPECT_TRUE(result == op.expected);
    }
}

namespace {

// The clock the large blocks are timed by in the test below; the blocks'
// watcher thread reads it too.
std::atomic<QnKeptBlocks::Clock::time_point> restClock{QnKeptBlocks::Clock::time_point{}};
QnKeptBlocks::Clock::time_point RestClock() { return restClock.load(); }

} // namespace

// The program rests after a large operation: once the rest period has passed
// (a few seconds, on a clock the test moves), the blocks that the lists
// kept for reuse go back to the system with no further call, and resident
// memory with them.
TEST(QnRgnLarge, AtRestTheBlocksOfLargeListsGoBack)
{
    if (!QnLargeBlockSize(kQnLargeBlockMin))
        GTEST_SKIP() << "large blocks are off under the sanitizers";
    QnKeptBlocks& keeper = QnLargeBlockKeeper();
    QnLargeBlockRelease();
    keeper.SetClock(RestClock);
    {
        const QnRgn a = RegionOf(Noise(1, 0.5)), b = RegionOf(Noise(2, 0.5));
        EXPECT_TRUE(a + b);
    }
    const size_t kept = QnLargeBlocksKept();
    ASSERT_GE(kept, kQnLargeBlockMin);
    const uint64_t resident = QnReadResidentBytes();
    restClock = restClock.load() + std::chrono::seconds(10);
    keeper.SetClock(RestClock);
    EXPECT_TRUE(Eventually([] { return QnLargeBlocksKept() == 0; }));
    EXPECT_LE(QnReadResidentBytes() + kept / 2, resident);
    keeper.SetClock(QnKeptBlocks::Clock::now);
}
