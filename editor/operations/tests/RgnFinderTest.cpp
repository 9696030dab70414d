// The colour-range finder against a plain breadth-first 4-connected flood
// fill on random grey and colour pictures, seeds and ranges, and on noisy
// pictures whose areas fray into many runs, seeded at their edges; and the
// cases the fill must not get wrong: diagonals, a seed out of range, the
// rows turned over from the DIB's bottom-up order.
#include "editor/operations/RgnFinder.h"

#include "base/QnLargeBlocks.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstring>
#include <deque>
#include <random>
#include <vector>

namespace {

using platform::BITMAPINFOHEADER;
using platform::COLORREF;
using platform::MakeColorRef;

// A packed 24-bit DIB; pixel (x, y) is in DIB coordinates (y from the bottom).
struct Dib {
    Dib(int32_t w, int32_t h) : width(w), height(h), stride((size_t(w) * 3 + 3) / 4 * 4), bytes(40 + stride * h, 0xEE)
    {
        BITMAPINFOHEADER header;
        header.biWidth = w;
        header.biHeight = h;
        std::memcpy(bytes.data(), &header, sizeof header);
    }
    uint8_t* At(int32_t x, int32_t y) { return bytes.data() + 40 + size_t(y) * stride + size_t(x) * 3; }
    void Set(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b)
    {
        At(x, y)[0] = b, At(x, y)[1] = g, At(x, y)[2] = r;
    }
    const BITMAPINFOHEADER* Header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data()); }

    int32_t width, height;
    size_t stride;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> BruteForceFill(Dib& dib, int32_t sx, int32_t sy, COLORREF low, COLORREF high)
{
    auto inside = [&](int32_t x, int32_t y) {
        const uint8_t* p = dib.At(x, y);
        const uint8_t rgb[3] = {p[2], p[1], p[0]};
        for (int c = 0; c < 3; ++c)
            if (rgb[c] < (low >> (8 * c) & 0xFF) || rgb[c] > (high >> (8 * c) & 0xFF))
                return false;
        return true;
    };
    std::vector<uint8_t> mask(size_t(dib.width) * dib.height, 0);
    if (!inside(sx, sy))
        return mask;
    std::deque<std::pair<int32_t, int32_t>> queue{{sx, sy}};
    mask[size_t(sy) * dib.width + sx] = 255;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        const int32_t next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= dib.width || n[1] >= dib.height)
                continue;
            uint8_t& m = mask[size_t(n[1]) * dib.width + n[0]];
            if (!m && inside(n[0], n[1])) {
                m = 255;
                queue.push_back({n[0], n[1]});
            }
        }
    }
    return mask;
}

void ExpectRegionIsMask(const QnRgn& region, const std::vector<uint8_t>& mask, int32_t w, int32_t h)
{
    int64_t count = 0;
    for (const QnRect& r : region.rects())
        count += r.Width() * r.Height();
    int64_t marked = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const bool inMask = mask[size_t(h - 1 - y) * w + x] == 255; // region rows run top-down
            marked += inMask;
            ASSERT_EQ(!region.from_point(QnPoint{x, y}).IsEmpty(), inMask) << x << "," << y;
        }
    }
    EXPECT_EQ(count, marked);
}

// The region of the mask's rows as runs, put together the plain way.
QnRgn RegionOfMask(const std::vector<uint8_t>& mask, int32_t w, int32_t h)
{
    std::vector<QnRect> runs;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = &mask[size_t(h - 1 - y) * w];
        for (int32_t x = 0; x < w;) {
            const int32_t start = x;
            while (x < w && row[x])
                ++x;
            if (x > start)
                runs.push_back(QnRect{start, y, x, y + 1});
            x += x == start;
        }
    }
    return QnRgn::FromDisjointRects(std::move(runs));
}

TEST(RgnFinder, MatchesBruteForceFillOnRandomPictures)
{
    std::mt19937 gen(2024);
    for (int round = 0; round < 400; ++round) {
        const bool grey = round % 2 == 0;
        // Up to a few 64-pixel words a row, so that runs cross words.
        std::uniform_int_distribution<int> side(1, 150);
        Dib dib(side(gen), side(gen));
        // Few levels, so that areas are large and winding.
        const int levels = std::uniform_int_distribution<int>(2, 6)(gen);
        std::uniform_int_distribution<int> level(0, levels - 1);
        for (int32_t y = 0; y < dib.height; ++y) {
            for (int32_t x = 0; x < dib.width; ++x) {
                const uint8_t r = uint8_t(level(gen) * 250 / levels);
                if (grey)
                    dib.Set(x, y, r, r, r);
                else
                    dib.Set(x, y, r, uint8_t(level(gen) * 250 / levels), uint8_t(level(gen) * 250 / levels));
            }
        }
        const int32_t sx = std::uniform_int_distribution<int>(0, dib.width - 1)(gen);
        const int32_t sy = std::uniform_int_distribution<int>(0, dib.height - 1)(gen);
        const uint8_t* seed = dib.At(sx, sy);
        const int tolerance = std::uniform_int_distribution<int>(0, 120)(gen);
        auto lo = [&](int v) { return uint8_t(std::max(0, v - tolerance)); };
        auto hi = [&](int v) { return uint8_t(std::min(255, v + tolerance)); };
        const COLORREF low = MakeColorRef(lo(seed[2]), lo(seed[1]), lo(seed[0]));
        const COLORREF high = MakeColorRef(hi(seed[2]), hi(seed[1]), hi(seed[0]));

        SCOPED_TRACE(testing::Message() << "round " << round);
        CRgnFinder finder;
        finder.FindRegion(dib.Header(), sx, sy, low, high);
        const std::vector<uint8_t> expected = BruteForceFill(dib, sx, sy, low, high);
        QnRgn region;
        finder.GetRegion(&region);
        ExpectRegionIsMask(region, expected, dib.width, dib.height);
    }
}

// Noise as in a photograph's sky: each pixel in range with probability p,
// so that the area from the seed frays into many runs a row (from p 0.6 on
// it spans the picture, with holes), seeded at the corners, the middle of
// each edge and the middle. Widths on and about the 64 pixels of a word.
TEST(RgnFinder, MatchesBruteForceFillOnNoisyPictures)
{
    const COLORREF low = MakeColorRef(90, 110, 70), high = MakeColorRef(150, 170, 130);
    struct Case {
        int32_t width, height;
        double p;
    };
    const Case cases[] = {{64, 64, 0.75}, {63, 40, 0.9},   {65, 40, 0.6},    {128, 3, 0.75},   {1, 90, 0.9},
                          {90, 1, 0.75},  {129, 97, 0.55}, {300, 200, 0.6},  {301, 200, 0.75}, {640, 480, 0.9},
                          {200, 150, 1}};
    std::mt19937 gen(62);
    for (const Case& c : cases) {
        Dib dib(c.width, c.height);
        std::bernoulli_distribution in(c.p);
        std::uniform_int_distribution<int> spread(0, 60), any(0, 255);
        for (int32_t y = 0; y < c.height; ++y) {
            for (int32_t x = 0; x < c.width; ++x) {
                if (in(gen)) {
                    dib.Set(x, y, uint8_t(90 + spread(gen)), uint8_t(110 + spread(gen)), uint8_t(70 + spread(gen)));
                } else {
                    // Out of range in one channel, chosen at random; near the range's edge now and then.
                    uint8_t rgb[3] = {uint8_t(90 + spread(gen)), uint8_t(110 + spread(gen)), uint8_t(70 + spread(gen))};
                    const int channel = any(gen) % 3, lowEnd[3] = {90, 110, 70};
                    const int v = any(gen);
                    rgb[channel] = uint8_t(v < lowEnd[channel] || v > lowEnd[channel] + 60 ? v
                                           : v % 2                                        ? lowEnd[channel] - 1
                                                                                          : lowEnd[channel] + 61);
                    dib.Set(x, y, rgb[0], rgb[1], rgb[2]);
                }
            }
        }
        const int32_t xs[3] = {0, c.width / 2, c.width - 1}, ys[3] = {0, c.height / 2, c.height - 1};
        for (const int32_t sx : xs) {
            for (const int32_t sy : ys) {
                SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", p " << c.p << ", seed " << sx
                                                << "," << sy);
                CRgnFinder finder;
                finder.FindRegion(dib.Header(), sx, sy, low, high);
                QnRgn region;
                finder.GetRegion(&region);
                const QnRgn expected = RegionOfMask(BruteForceFill(dib, sx, sy, low, high), c.width, c.height);
                ASSERT_TRUE(region == expected) << region.count() << " rectangles, expected " << expected.count();
                EXPECT_EQ(region.box(), expected.box());
            }
        }
    }
}

TEST(RgnFinder, UniformPictureIsFoundWhole)
{
    Dib dib(13, 7);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 13; ++x)
            dib.Set(x, y, 10, 20, 30);
    CRgnFinder finder;
    finder.FindRegion(dib.Header(), 6, 3, MakeColorRef(10, 20, 30), MakeColorRef(10, 20, 30));
    QnRgn region;
    finder.GetRegion(&region);
    EXPECT_TRUE(region == QnRgn(QnRect{0, 0, 13, 7}));
    EXPECT_EQ(region.box(), (QnRect{0, 0, 13, 7}));
}

TEST(RgnFinder, DiagonalsAreNotFollowedAndRowsTurnOver)
{
    Dib dib(5, 5);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x)
            dib.Set(x, y, x == y ? 255 : 0, 0, 0);
    CRgnFinder finder;
    finder.FindRegion(dib.Header(), 0, 0, MakeColorRef(200, 0, 0), MakeColorRef(255, 0, 0));
    QnRgn region;
    finder.GetRegion(&region);
    // The DIB's bottom row is the picture's last.
    EXPECT_TRUE(region == QnRgn(QnRect{0, 4, 1, 5}));

    CRgnFinder outside;
    outside.FindRegion(dib.Header(), 1, 0, MakeColorRef(200, 0, 0), MakeColorRef(255, 0, 0));
    outside.GetRegion(&region);
    EXPECT_EQ(region.count(), 0u);
    outside.FindRegion(dib.Header(), 9, 0, MakeColorRef(0, 0, 0), MakeColorRef(255, 255, 255));
    outside.GetRegion(&region);
    EXPECT_EQ(region.count(), 0u);
    // A range turned over holds nothing, not everything.
    outside.FindRegion(dib.Header(), 0, 0, MakeColorRef(255, 0, 0), MakeColorRef(200, 255, 255));
    outside.GetRegion(&region);
    EXPECT_EQ(region.count(), 0u);
}

// A noisy photograph's fill pushes millions of seeds, and its masks are
// megabytes: a fill after another takes them from the memory the last one
// left for reuse. On fresh memory each 4 KB page of them took a fault, in
// every fill (some 8 800 at 24 megapixels).
TEST(RgnFinder, AFillAfterAnotherTakesNoFreshMemory)
{
    if (!QnLargeBlockSize(size_t(2) << 20))
        GTEST_SKIP() << "large blocks are off under the sanitizers";
    // Rows of 8 192 pixels: masks of 2 MB.
    Dib dib(8192, 2048);
    std::mt19937 gen(70);
    std::bernoulli_distribution in(0.75);
    for (int32_t y = 0; y < dib.height; ++y)
        for (int32_t x = 0; x < dib.width; ++x)
            dib.Set(x, y, in(gen) ? 100 : 200, 100, 100);
    int32_t sx = dib.width / 2;
    while (dib.At(sx, dib.height / 2)[2] != 100)
        ++sx;
    const auto faults = [] {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_minflt;
    };
    const COLORREF low = MakeColorRef(90, 90, 90), high = MakeColorRef(110, 110, 110);
    {
        CRgnFinder first;
        first.FindRegion(dib.Header(), sx, dib.height / 2, low, high);
    }
    const long before = faults();
    CRgnFinder second;
    second.FindRegion(dib.Header(), sx, dib.height / 2, low, high);
    EXPECT_LT(faults() - before, 16);
}

} // namespace
