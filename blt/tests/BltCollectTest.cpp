#include "blt/Blt.h"
#include "BltTestSupport.h"
#include "TestPicture.h"
#include "base/tests/MemoryReadingScope.h"
#include "lang/testsupport/NaiveFib.h"
#include "render/tests/RecordingProgress.h"

#include <gtest/gtest.h>

using namespace blttest;

namespace {

// A collection that drops caches takes every tile; the next draw makes
// again only the tiles it shows, each rendered whole. A collection that
// keeps caches keeps them.
TEST(BltCollect, DroppingCachesEmptiesTheTilesAndTheNextDrawRebuildsOnlyWhatItShows)
{
    auto picture = MakePicture(600, 400, 0);
    QnBlt blt;
    MemoryDC dc(600, 400, kBackground);
    blt.Draw(dc, WholeDevice(dc), PpQnRenderObj(picture), 0, 0, QnXFormXY(), QnXFormXY(), 0, nullptr);
    EXPECT_EQ(blt.CachedTiles(), 20);

    QnObj::CollectGarbage(QnObj::DF_FIX, -1);
    EXPECT_EQ(blt.CachedTiles(), 20);
    int32_t deleted = 0, dropped = 0;
    QnObj::CollectGarbage(QnObj::DF_DISCARD, -1, &deleted, &dropped);
    EXPECT_EQ(blt.CachedTiles(), 0);
    EXPECT_GE(dropped, 20);

    picture->requests.clear();
    MemoryDC fresh(600, 400, kBackground);
    const QnRgn clip = QnRgn(QnRect{130, 140, 250, 200}) + QnRgn(QnRect{520, 300, 530, 310});
    blt.Draw(fresh, clip, PpQnRenderObj(picture), 0, 0, QnXFormXY(), QnXFormXY(), 0, nullptr);
    EXPECT_EQ(blt.CachedTiles(), 2);
    EXPECT_EQ(picture->requests, (std::vector<QnRect>{{512, 256, 600, 384}, {128, 128, 256, 256}}));
    const Expected expected{PpQnRenderObj(picture), QnXFormXY()};
    EXPECT_EQ(CountWrongPixels(fresh, expected, 0, 0, clip), 0);
}

// The collections an evaluation starts past the allocator's threshold take
// the caches of its own work and leave a view's tiles while memory is not
// short, however few or many the view holds.
TEST(BltCollect, AnEvaluationLeavesTheTilesOfAView)
{
    struct Case {
        int32_t columns, rows; // of tiles
        int32_t fib;
        int32_t fibResult;
    };
    const std::vector<Case> cases{{5, 4, 15, 610}, {20, 10, 15, 610}, {50, 40, 20, 6765}};
    constexpr int32_t kTile = 16;
    MemoryReadingScope plenty(MemoryReadingScope::Plenty);
    for (const Case& c : cases) {
        const int32_t tiles = c.columns * c.rows;
        SCOPED_TRACE(::testing::Message() << tiles << " tiles, fib " << c.fib);
        auto picture = MakePicture(c.columns * kTile, c.rows * kTile, 0);
        QnBlt blt(kTile, kTile);
        MemoryDC dc(c.columns * kTile, c.rows * kTile, kBackground);
        blt.Draw(dc, WholeDevice(dc), PpQnRenderObj(picture), 0, 0, QnXFormXY(), QnXFormXY(), 0, nullptr);
        ASSERT_EQ(blt.CachedTiles(), tiles);

        ASSERT_EQ(QnEvaluateNaiveFib(c.fib), c.fibResult);
        EXPECT_EQ(blt.CachedTiles(), tiles);
        picture->requests.clear();
        blt.Draw(dc, WholeDevice(dc), PpQnRenderObj(picture), 0, 0, QnXFormXY(), QnXFormXY(), 0, nullptr);
        EXPECT_TRUE(picture->requests.empty()) << "the next draw rendered again";
    }
}

// An abort ends the draw quietly. A tile made in that draw and not finished
// stays out of date, so a later draw cannot show its unrendered bits, also
// when the tile was made again after a collection took the old one.
TEST(BltCollect, AnAbortedDrawLeavesTheBlitterUsableAndNewTilesOutOfDate)
{
    auto picture = MakePicture(200, 150);
    const QnXFormXY zoom = Zoom(2, 1);
    const Expected expected{PpQnRenderObj(picture), zoom};
    QnBlt blt;
    MemoryDC dc(400, 300, kBackground);
    const QnRgn all = WholeDevice(dc);

    RecordingProgress early(100);
    early.abortAfter = 0;
    blt.Draw(dc, all, PpQnRenderObj(picture), 0, 0, zoom, QnXFormXY(), 0, &early);
    EXPECT_EQ(blt.InvalidRgn(), QnRgn(QnRect{0, 0, 400, 300}));

    RecordingProgress later(100);
    later.abortAfter = 200; // a few tiles' rows in
    blt.Draw(dc, all, PpQnRenderObj(picture), 0, 0, zoom, QnXFormXY(), 0, &later);
    EXPECT_TRUE(blt.InvalidRgn());
    blt.Draw(dc, all, PpQnRenderObj(picture), 0, 0, zoom, QnXFormXY(), 0, nullptr);
    EXPECT_FALSE(blt.InvalidRgn());
    EXPECT_EQ(CountWrongPixels(dc, expected, 0, 0, all), 0);

    QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    blt.Draw(dc, all, PpQnRenderObj(picture), 0, 0, zoom, QnXFormXY(), 0, &early);
    EXPECT_EQ(blt.InvalidRgn(), QnRgn(QnRect{0, 256, 128, 300})); // the first tile drawn: last row, first column
    MemoryDC fresh(400, 300, kBackground);
    blt.Draw(fresh, all, PpQnRenderObj(picture), 0, 0, zoom, QnXFormXY(), 0, nullptr);
    EXPECT_EQ(CountWrongPixels(fresh, expected, 0, 0, all), 0);
}

// Tiles are shown as they are finished: an abort in the middle of a draw
// leaves every tile it finished on screen.
TEST(BltCollect, AnAbortedDrawShowsTheTilesItFinished)
{
    auto picture = MakePicture(200, 150);
    const QnXFormXY zoom = Zoom(2, 1);
    const Expected expected{PpQnRenderObj(picture), zoom};
    for (const int abortAfter : {150, 400}) {
        SCOPED_TRACE(abortAfter);
        QnBlt blt;
        MemoryDC dc(400, 300, kBackground);
        RecordingProgress progress(100);
        progress.abortAfter = abortAfter;
        blt.Draw(dc, WholeDevice(dc), PpQnRenderObj(picture), 0, 0, zoom, QnXFormXY(), 0, &progress);
        const QnRgn finished = WholeDevice(dc) - blt.InvalidRgn();
        ASSERT_TRUE(finished);
        ASSERT_TRUE(blt.InvalidRgn());
        for (const QnRect& r : finished.rects())
            for (int32_t y = r.top; y < r.bottom; ++y)
                for (int32_t x = r.left; x < r.right; ++x)
                    ASSERT_EQ(dc.DevicePixel(x, y), expected.At(x, y)) << x << "," << y;
    }
}

} // namespace
