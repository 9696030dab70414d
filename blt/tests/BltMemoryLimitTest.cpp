// A view filling its tiles inside a control group with a hard memory limit
// and no swap, where the kernel ends the program once the group's charge
// reaches the limit: the tiles go before it does. The group is a fake tree
// that the system's reading follows, the test raising its charge as each
// tile is made, as the kernel would; and, where a process may make one, a
// group the kernel itself keeps.
#include "blt/Blt.h"
#include "BltTestSupport.h"
#include "TestPicture.h"
#include "base/QnBlockChunks.h"
#include "base/QnPhysicalMemory.h"
#include "base/tests/FakeCgroupRoot.h"
#include "base/tests/RealMemoryGroup.h"
#include "gc/QnStdAlloc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

using namespace blttest;

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;
// What the group holds before the view draws, and what it may take more.
constexpr uint64_t kChargeBefore = 100 * kMiB;
constexpr uint64_t kHeadroom = 32 * kMiB;

// What the kernel charges the group for the process's memory: the growth of
// the allocator's heap, or of the process's resident memory (what a
// control group really charges, what the allocators keep included).
struct Charge {
    const char* what;
    uint64_t (*measure)();
};
uint64_t AllocatorHeap() { return QnStdAlloc::stdalloc.Allocated(); }
const Charge kCharges[] = {{"the allocator's heap", AllocatorHeap}, {"resident memory", QnReadResidentBytes}};

// The group's files, its charge moved with the process's memory.
class LimitedGroup {
public:
    explicit LimitedGroup(const Charge& charge) : charge_(charge), start_(charge.measure())
    {
        root_.Write("/proc/self/cgroup", "0::/view\n");
        root_.Write("/proc/self/mountinfo", FakeCgroupRoot::V2Mount());
        root_.Write("/sys/fs/cgroup/view/memory.max", std::to_string(Limit()) + "\n");
        Update();
        QnSetCgroupRoot(root_.Path().c_str());
    }
    ~LimitedGroup() { QnSetCgroupRoot(""); }
    LimitedGroup(const LimitedGroup&) = delete;
    LimitedGroup& operator=(const LimitedGroup&) = delete;

    static uint64_t Limit() { return kChargeBefore + kHeadroom; }
    bool Made() const { return !root_.Path().empty(); }

    void Update()
    {
        const uint64_t now = charge_.measure();
        const uint64_t charged = kChargeBefore + (now > start_ ? now - start_ : 0);
        peak_ = std::max(peak_, charged);
        root_.Write("/sys/fs/cgroup/view/memory.current", std::to_string(charged) + "\n");
    }
    uint64_t Peak() const { return peak_; }

private:
    FakeCgroupRoot root_;
    const Charge& charge_;
    const uint64_t start_;
    uint64_t peak_ = 0;
};

// The picture of the view; the group is charged as each tile is rendered.
class ChargingPicture : public TestPicture {
public:
    static inline LimitedGroup* group = nullptr;

protected:
    friend struct ::QnObjCreator;
    ChargingPicture(int32_t width, int32_t height) : TestPicture(width, height, 0) {}

    PpQnPixBuf Render_I(const QnXFormXY& xf, int flags, const QnPoint& anchor, const QnRect& request, QnRect* got,
                        QnRenderProgress* progress, int rectOnly) override
    {
        PpQnPixBuf pixels = TestPicture::Render_I(xf, flags, anchor, request, got, progress, rectOnly);
        if (group && !rectOnly)
            group->Update();
        return pixels;
    }
};

} // namespace

// The view scrolls over a picture of 64 MB of tiles, twice what the group
// has room for. A reading up to 100 ms old, or memory short only below the
// request itself, would let the charge pass the limit between two
// readings: the kernel would have ended the program with the user's work.
TEST(BltMemoryLimit, TheTilesGoBeforeTheChargeReachesTheLimit)
{
    constexpr int32_t kTile = QnBlt::kDefaultTile;
    constexpr int32_t kViewW = 8 * kTile, kViewH = 6 * kTile;
    constexpr int32_t kPictureW = 48 * kTile, kPictureH = 30 * kTile;
    for (const Charge& charge : kCharges) {
        // Under the sanitizers freed blocks wait in quarantine: resident
        // memory would not show the tiles go.
        if (!kQnBlockChunksOn && charge.measure == QnReadResidentBytes)
            continue;
        SCOPED_TRACE(charge.what);
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
        auto picture = QnCreate<ChargingPicture>(kPictureW, kPictureH);
        QnBlt blt;
        MemoryDC dc(kViewW, kViewH, kBackground);
        LimitedGroup group(charge);
        ASSERT_TRUE(group.Made());
        ChargingPicture::group = &group;
        for (int32_t y = 0; y < kPictureH; y += kViewH)
            for (int32_t x = 0; x < kPictureW; x += kViewW)
                blt.Draw(dc, WholeDevice(dc), PpQnRenderObj(picture), x, y, QnXFormXY(), QnXFormXY(), 0, nullptr);
        ChargingPicture::group = nullptr;
        // Every tile was made, and not all of them stayed.
        constexpr int32_t kTiles = (kPictureW / kTile) * (kPictureH / kTile);
        EXPECT_GE(picture->requests.size(), size_t(kTiles));
        EXPECT_LT(blt.CachedTiles(), kTiles) << "no tile went";
        EXPECT_LT(group.Peak(), LimitedGroup::Limit())
            << "the charge reached the limit: " << (group.Peak() - kChargeBefore) / kMiB << " MB of "
            << kHeadroom / kMiB;
    }
}

// The same view in a group whose limit the kernel keeps (root only, where
// memory groups can be made): the process joins it and scrolls over twice
// the tiles its room holds. Past the limit the kernel would end it; it
// ends by itself, having let tiles go.
TEST(BltMemoryLimit, AViewInAKernelsLimitedGroupLetsTilesGoAndLives)
{
    if (!kQnBlockChunksOn)
        GTEST_SKIP() << "freed blocks wait in the sanitizers' quarantine";
    RealMemoryGroup group;
    if (!group.Limit(kHeadroom + 16 * kMiB))
        GTEST_SKIP() << "no memory control group can be made here";
    const RealMemoryGroup::Outcome outcome = group.RunInside([] {
        constexpr int32_t kTile = QnBlt::kDefaultTile;
        constexpr int32_t kViewW = 8 * kTile, kViewH = 6 * kTile;
        constexpr int32_t kPictureW = 48 * kTile, kPictureH = 30 * kTile;
        auto picture = QnCreate<ChargingPicture>(kPictureW, kPictureH);
        QnBlt blt;
        MemoryDC dc(kViewW, kViewH, kBackground);
        for (int32_t y = 0; y < kPictureH; y += kViewH)
            for (int32_t x = 0; x < kPictureW; x += kViewW)
                blt.Draw(dc, WholeDevice(dc), PpQnRenderObj(picture), x, y, QnXFormXY(), QnXFormXY(), 0, nullptr);
        constexpr int32_t kTiles = (kPictureW / kTile) * (kPictureH / kTile);
        return blt.CachedTiles() < kTiles ? 0 : 4;
    });
    ASSERT_FALSE(outcome.killed) << "the kernel ended the view (signal " << outcome.signal << ")";
    EXPECT_NE(outcome.status, RealMemoryGroup::kCouldNotJoin) << "the view could not join the group";
    EXPECT_NE(outcome.status, 4) << "no tile went";
    EXPECT_EQ(outcome.status, 0);
}
