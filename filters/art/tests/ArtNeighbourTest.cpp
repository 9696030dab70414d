// The ring filters of OVARTG.8bf (Emboss, Engrave, Facetted glass, Scatter,
// Graphic pen, Hand drawing, Buttonize, Relief, Strokes, Note paper) run
// under the scripted host on 24-bit and grey pictures, every pixel against
// the filter's rule worked out here from the picture in the ring's
// coordinates.
#include "ArtFilterFixture.h"
#include "ArtPictures.h"

#include "filters/frame/tests/PaintedPictures.h"

#include "platform/WinRand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Picture = std::vector<int32_t>; // W x H x N samples of the area

struct Ref {
    const AreaView& a;
    const ArtParams& p;
    const FilterRecord& record;

    int32_t W() const { return a.W(); }
    int32_t H() const { return a.H(); }
    int32_t N() const { return a.N(); }
    Picture Blank() const { return Picture(size_t(W() * H() * N()), 0); }
    int32_t& At(Picture& out, int32_t x, int32_t y, int32_t k) const { return out[size_t((y * W() + x) * N() + k)]; }
};

Picture Emboss(const Ref& r)
{
    const double angle = r.p.Param(1) * 0.01745327777777778;
    const int32_t c = int32_t(std::cos(angle) * 4096), s = int32_t(std::sin(angle) * 4096);
    Picture out = r.Blank();
    for (int32_t y = 0; y < r.H(); ++y)
        for (int32_t x = 0; x < r.W(); ++x)
            for (int32_t k = 0; k < r.N(); ++k) {
                const auto R = [&](int32_t row, int32_t j) { return r.a.Ring(row, j, y, 3, 3, k); };
                const int32_t v = c * (R(1, x + 2) - R(1, x)) + s * (R(2, x + 1) - R(0, x + 1));
                r.At(out, x, y, k) = Clamp255(v / 4096 + r.record.foreColor[k]);
            }
    return out;
}

Picture Engrave(const Ref& r)
{
    Picture out = r.Blank();
    std::vector<int32_t> level(size_t(r.W()));
    for (int32_t y = 0; y < r.H(); ++y)
        for (int32_t x = r.W() - 1; x >= 0; --x) {
            const int32_t f = r.a.Mean(r.a.RingColumn(x, 1), y);
            int32_t v;
            if (y == 0) {
                v = f > 128 ? 255 : 0;
                level[size_t(x)] = f;
            } else {
                const int32_t e = x > 0 ? level[size_t(x - 1)] : f;
                const bool edge = std::abs(f - e) > r.p.Param(1);
                v = edge ? 0 : 255;
                level[size_t(x)] = edge ? f : e;
            }
            for (int32_t k = 0; k < r.N(); ++k)
                r.At(out, x, y, k) = v;
        }
    return out;
}

Picture FacettedGlass(const Ref& r)
{
    // Each cell of s columns (aligned to the record's left edge) shows
    // ring columns x + e, e the place in the cell; the ring row follows
    // the image row.
    const int32_t s = r.p.Param(1), left = r.record.filterRect.left, top = r.record.filterRect.top;
    Picture out = r.Blank();
    for (int32_t y = 0; y < r.H(); ++y)
        for (int32_t x = 0; x < r.W(); ++x)
            for (int32_t k = 0; k < r.N(); ++k)
                r.At(out, x, y, k) = r.a.Ring((y + top + s / 2) % s, x + (x + left) % s, y, s, s, k);
    return out;
}

Picture Scatter(const Ref& r)
{
    // Each pixel from the s x s square centred on it; beyond the area the
    // square sees the area's edge rows and columns.
    const int32_t s = r.p.Param(1);
    platform::WinRand rand;
    Picture out = r.Blank();
    for (int32_t y = 0; y < r.H(); ++y)
        for (int32_t x = 0; x < r.W(); ++x) {
            const int32_t dx = rand.Next() % s - s / 2;
            const int32_t dy = rand.Next() % s - s / 2;
            for (int32_t k = 0; k < r.N(); ++k)
                r.At(out, x, y, k) = r.a.Px(std::clamp(x + dx, 0, r.W() - 1), std::clamp(y + dy, 0, r.H() - 1), k);
        }
    return out;
}

Picture GraphicPen(const Ref& r)
{
    const double angle = r.p.Param(1) * 0.017444444444444446;
    const int32_t c = int32_t(std::cos(angle) * 4096), s = int32_t(std::sin(angle) * 4096);
    const int32_t m = std::abs(c * 16 / 4096) + 1, n = std::abs(s * 16 / 4096) + 1;
    const int32_t bytes = (r.W() + 2 * m) * r.N();
    platform::WinRand rand;
    // Noise rows, oldest first.
    std::vector<std::vector<int32_t>> ring;
    const auto noise = [&] {
        std::vector<int32_t> row;
        for (int32_t i = 0; i < bytes; ++i)
            row.push_back(rand.Next() % 256);
        return row;
    };
    Picture out = r.Blank();
    for (int32_t y = 0; y < r.H(); ++y) {
        if (y == 0) {
            for (int32_t k = 0; k < n; ++k)
                ring.push_back(noise());
        } else {
            ring.erase(ring.begin());
            ring.push_back({});
        }
        ring.back() = noise();
        for (int32_t x = 0; x < r.W(); ++x)
            for (int32_t k = 0; k < r.N(); ++k) {
                int32_t acc = 0;
                for (int32_t t = 0; t < 16; ++t)
                    acc += ring[size_t(t * s / 4096)][size_t((x + t * c / 4096 + (c < 0 ? m : 0)) * r.N() + k)];
                r.At(out, x, y, k) = acc / 16 < r.a.Px(x, y, k) ? 255 : 0;
            }
    }
    return out;
}

Picture HandDrawing(const Ref& r)
{
    Picture out = r.Blank();
    for (int32_t y = 0; y < r.H(); ++y)
        for (int32_t x = 0; x < r.W(); ++x)
            for (int32_t k = 0; k < r.N(); ++k) {
                int32_t mn = 255, mx = 0;
                for (int32_t row = 0; row < 3; ++row)
                    for (int32_t j = x; j <= x + 2; ++j) {
                        mn = std::min(mn, r.a.Ring(row, j, y, 3, 3, k));
                        mx = std::max(mx, r.a.Ring(row, j, y, 3, 3, k));
                    }
                const int32_t h = mn / 2, centre = r.a.Ring(1, x + 1, y, 3, 3, k);
                r.At(out, x, y, k) = mx == 0 ? 255 : (centre - h) * 255 / (mx - h);
            }
    return out;
}

Picture Buttonize(const Ref& r)
{
    const int32_t b = r.p.Param(1);
    const bool pressed = r.p.Param(2) != 0;
    Picture out = r.Blank();
    for (int32_t y = 0; y < r.H(); ++y)
        for (int32_t x = 0; x < r.W(); ++x) {
            const int32_t d[4] = {y, r.H() - 1 - y, x, r.W() - 1 - x}; // top, bottom, left, right
            int32_t offset = 0;
            if (*std::min_element(d, d + 4) <= b) {
                const int32_t m = *std::min_element(d, d + 4);
                int32_t side = 0;
                for (int32_t i = 0; i < 4; ++i)
                    if (d[i] == m)
                        side = i;
                const int32_t across = side == 0 ? d[2] : side == 1 ? d[3] : side == 2 ? d[0] : d[1];
                const bool seam = std::abs(across - m) < 2;
                const bool lit = (side == 0 || side == 2) != pressed;
                offset = lit ? (seam ? 150 : 100) : (seam ? -66 : -100);
            }
            for (int32_t k = 0; k < r.N(); ++k)
                r.At(out, x, y, k) = Clamp255(r.a.Px(x, y, k) + offset);
        }
    return out;
}

Picture Relief(const Ref& r)
{
    const int32_t n = 2 * ((r.p.Param(2) + 1) / 2) + 1, half = n / 2;
    const int32_t b = (r.p.Param(1) * 32 - 32) / 99;
    int32_t s = 0;
    for (int32_t d = -half; d <= half; ++d)
        s += d * d;
    Picture out = r.Blank();
    for (int32_t y = 0; y < r.H(); ++y) {
        // The window centred on (x, y): rows and columns beyond the area
        // repeat its edge rows and columns.
        const auto sum = [&](int32_t i, int32_t x) {
            int32_t total = 0;
            for (int32_t k = 0; k < r.N(); ++k)
                total += r.a.Px(std::clamp(x, 0, r.W() - 1), std::clamp(y - half + i, 0, r.H() - 1), k);
            return total;
        };
        for (int32_t x = 0; x < r.W(); ++x) {
            int64_t gx = 0, gy = 0;
            for (int32_t d = -half; d <= half; ++d)
                gx += d * sum(half, x + d);
            for (int32_t i = 0; i < n; ++i)
                gy += (i - half) * sum(i, x);
            gx = gx * 16 / s;
            gy = gy * 16 / s;
            const double q = double(gx * gx + gy * gy + 256);
            const int32_t g = std::min(std::abs(int32_t(128 * (std::log10(25600.0 / q + 1) + (b - 4) / 16.0))), 255);
            int32_t m = 0;
            for (int32_t k = 0; k < r.N(); ++k)
                m = std::max(m, r.a.Px(x, y, k));
            for (int32_t k = 0; k < r.N(); ++k) {
                const int32_t c = r.a.Px(x, y, k);
                r.At(out, x, y, k) = Clamp255((c * g + (m + 1) / 2 + g / 2) / (m + 1));
            }
        }
    }
    return out;
}

Picture Strokes(const Ref& r)
{
    Picture out = r.Blank();
    const auto mean = [&](const std::vector<int32_t>& px) {
        int32_t sum = 0;
        for (int32_t v : px)
            sum += v;
        return sum / r.N();
    };
    for (int32_t y = 0; y < r.H(); ++y)
        for (int32_t x = 0; x < r.W(); ++x) {
            std::vector<int32_t> cur, prev;
            for (int32_t k = 0; k < r.N(); ++k) {
                cur.push_back(r.a.Px(y == 0 ? x : r.a.RingColumn(x + 1, 2), y, k));
                if (y > 0 && x > 0)
                    prev.push_back(r.At(out, x - 1, y - 1, k));
            }
            if (prev.empty())
                prev = cur;
            const bool similar = y > 0 && std::abs(mean(cur) - mean(prev)) < r.p.Param(1);
            for (int32_t k = 0; k < r.N(); ++k)
                r.At(out, x, y, k) = similar ? prev[size_t(k)] : cur[size_t(k)];
        }
    return out;
}

Picture NotePaper(const Ref& r)
{
    const int32_t levels = (r.p.Param(1) * 30 - 30) / 99 + 2, q = 255 / levels;
    const int32_t gain = 2 * ((r.p.Param(3) * 32 - 32) / 99), depth = (r.p.Param(2) * 16 - 16) / 99 + 3;
    platform::WinRand rand;
    Picture out = r.Blank();
    for (int32_t y = 0; y < r.H(); ++y) {
        // Levels of the row above at ring columns 0 .. W + 2.
        std::vector<int32_t> level, stepped;
        for (int32_t j = 0; j < r.W() + 3; ++j) {
            const int32_t b = ((((q + r.a.Mean(r.a.RingColumn(j, 2), std::max(y - 1, 0))) / q * q) >> 1) + 127) & 0xFF;
            level.push_back(b < 127 ? 255 : b);
            stepped.push_back(b < 127 ? 250 : b);
        }
        const auto L = [&](int32_t j) { return level[size_t(std::max(j, 0))]; };
        std::vector<int32_t> row(size_t(r.W()));
        int32_t previous = stepped[0];
        for (int32_t x = 0; x < r.W(); ++x) {
            const int32_t a = stepped[size_t(x + 1)] - (gain > 0 ? rand.Next() / 8000 : 0);
            const bool rises = L(x) - L(x - 1) > 8 || L(x + 1) - L(x) > 8 || L(x + 2) - L(x + 1) > 8;
            row[size_t(x)] = a - previous > 8 && rises ? 0 : previous & 0xFF;
            previous = a;
        }
        bool run = false;
        int32_t t = 0, shade = 0, count = 0;
        for (int32_t x = r.W() - 1; x >= 0; --x) {
            const int32_t value = row[size_t(x)], left = x > 0 ? row[size_t(x - 1)] : value;
            if (value == 0) {
                run = true;
                t = left;
                shade = 0;
                count = 5;
            } else if (run && count > 0 && value - t > 8) {
                run = false;
            }
            int32_t v;
            if (run && shade < 127) {
                shade += ((t * 24 - shade * 24) / depth) >> 3;
                --count;
                v = shade;
            } else {
                v = value + (value - left) * gain;
                if (v < 0 || v > 255)
                    v = 255;
            }
            row[size_t(x)] = v;
        }
        for (int32_t x = 0; x < r.W(); ++x)
            for (int32_t k = 0; k < r.N(); ++k)
                r.At(out, x, y, k) = row[size_t(x)];
    }
    return out;
}

using Rule = Picture (*)(const Ref&);

struct Case {
    const char* entry;
    Rule rule;
    std::initializer_list<int32_t> params;
    int16_t planes;
    bool deferred; // run as under the editor: rows delivered by Continue
    Rect filterRect;
    int32_t ringMargin, ringSize; // stored in the block by the run; -1: not stored
};

class ArtNeighbourRun : public ArtFilterFixture {
protected:
    using Output = PreviewAndResult;
    // The dialog opens with the section's values (also in the block) and
    // shows the preview, the whole area 1:1; OK filters the picture. A
    // filter without a section (Hand drawing) filters at once.
    Output RunWithPreview(const char* entry, const char* section, std::initializer_list<int32_t> params,
                          ScriptedHost::Options options, const Painting& paint)
    {
        auto host = HostWithDialog(entry, section, params, options, paint);
        filterDialog = [](ArtFilterDialog& d) { d.GetDlgItem(10006)->grab(); };
        return RunShowingPreview(*host);
    }
};

TEST_F(ArtNeighbourRun, FiltersMatchTheirRulesAtEveryPixel)
{
    const Rect whole{0, 0, 0, 0};
    const Rect inner{3, 4, 25, 28}; // top, left, bottom, right
    const Case cases[] = {
        {"ENTRYPOINT3", Emboss, {0}, 3, false, whole, -1, -1},
        {"ENTRYPOINT3", Emboss, {135}, 1, true, inner, -1, -1},
        {"ENTRYPOINT3", Emboss, {290}, 3, true, whole, -1, -1},
        {"ENTRYPOINT4", Engrave, {50}, 3, false, whole, -1, -1},
        {"ENTRYPOINT4", Engrave, {12}, 1, true, inner, -1, -1},
        {"ENTRYPOINT5", FacettedGlass, {15}, 3, false, inner, 15, 15},
        {"ENTRYPOINT5", FacettedGlass, {4}, 1, true, inner, 4, 4},
        {"ENTRYPOINT5", FacettedGlass, {1}, 3, false, whole, 1, 1},
        {"ENTRYPOINT14", Scatter, {10}, 3, false, whole, 10, 10},
        {"ENTRYPOINT14", Scatter, {1}, 3, false, whole, 1, 1}, // the picture as it is
        {"ENTRYPOINT14", Scatter, {3}, 1, true, inner, 3, 3},
        {"ENTRYPOINT6", GraphicPen, {45}, 3, false, whole, -1, -1},
        {"ENTRYPOINT6", GraphicPen, {0}, 1, true, inner, -1, -1},
        {"ENTRYPOINT6", GraphicPen, {150}, 3, true, whole, -1, -1},
        {"ENTRYPOINT7", HandDrawing, {}, 3, false, whole, -1, -1},
        {"ENTRYPOINT7", HandDrawing, {}, 1, true, inner, -1, -1},
        {"ENTRYPOINT16", Buttonize, {10, 0}, 3, false, whole, 11, 11},
        {"ENTRYPOINT16", Buttonize, {3, 1}, 1, true, inner, 4, 4},
        {"ENTRYPOINT16", Buttonize, {30, 0}, 3, false, whole, 31, 31},
        {"ENTRYPOINT13", Relief, {50, 10}, 3, false, whole, -1, -1},
        {"ENTRYPOINT13", Relief, {100, 2}, 1, true, inner, -1, -1},
        {"ENTRYPOINT13", Relief, {1, 1}, 3, true, whole, -1, -1},
        {"ENTRYPOINT15", Strokes, {50}, 3, false, whole, -1, -1},
        {"ENTRYPOINT15", Strokes, {8}, 1, true, inner, -1, -1},
        {"ENTRYPOINT9", NotePaper, {50, 10, 10}, 3, false, whole, -1, -1},
        {"ENTRYPOINT9", NotePaper, {100, 100, 1}, 1, true, inner, -1, -1},
        {"ENTRYPOINT9", NotePaper, {1, 40, 100}, 3, false, whole, -1, -1},
    };
    RememberHost(0, PI_FOURCC('8', 'B', 'I', 'M'));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.entry << " planes " << c.planes << (c.deferred ? " deferred" : ""));
        ScriptedHost::Options options;
        options.hostSig = PI_FOURCC('8', 'B', 'I', 'M');
        options.hasAdvanceState = !c.deferred; // without it the rows come by Continue
        options.planes = c.planes;
        options.width = 31;
        options.height = 27;
        options.filterRect = c.filterRect;
        options.foreColor[0] = 90;
        options.foreColor[1] = 20;
        options.foreColor[2] = 200;
        auto host = MakeHost(options, c.entry);
        PaintInput(*host, uint32_t(c.planes * 7 + c.filterRect.top));
        ArtParams params{};
        if (c.params.size() > 0) {
            PrepareBlock(*host, c.params);
            params = Params(*host);
        }
        ASSERT_EQ(host->Run(false), 0);
        const AreaView area{*host, host->FilterRect()};
        const Ref ref{area, params, host->record};
        const Picture want = c.rule(ref);
        ExpectPicture(*host, host->FilterRect(), [&](int32_t x, int32_t y, int32_t k) {
            return want[size_t((y * area.W() + x) * area.N() + k)];
        });
        if (c.ringMargin >= 0) {
            EXPECT_EQ(Params(*host).ringMargin, c.ringMargin);
            EXPECT_EQ(Params(*host).ringSize, c.ringSize);
        }
        if (c.deferred) {
            EXPECT_GT(host->continues, area.H() - 1);
        }
    }
    EXPECT_TRUE(filterTitles.empty());
}

} // namespace

// A flat picture with one bright line across it, a column or a row: what a
// filter makes of it differs from what it makes of the flat picture only
// within the filter's reach of the line, and right at the line.
struct LinePicture {
    bool row; // a bright row instead of a column
    int32_t at;

    uint8_t Value(int32_t x, int32_t y) const { return (row ? y : x) == at ? 200 : 60; }
};

// Where the line picture's output differs from the flat picture's: one
// flag per column (per row for a row), over an area of w x h pixels of n
// planes.
std::vector<bool> ChangedLines(const std::vector<uint8_t>& flat, const std::vector<uint8_t>& line, int32_t w,
                               int32_t h, int32_t n, bool row)
{
    std::vector<bool> changed(size_t(row ? h : w), false);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t k = 0; k < n; ++k) {
                const size_t i = size_t((y * w + x) * n + k);
                if (flat[i] != line[i])
                    changed[size_t(row ? y : x)] = true;
            }
    return changed;
}

TEST_F(ArtNeighbourRun, ButtonizeAndReliefKeepThePictureInPlace)
{
    struct Case {
        const char* entry;
        const char* section;
        int32_t param1, param2;
        int32_t width, height;
        int16_t planes;
        LinePicture line;
        int32_t reach;  // lines either side of the line that may change too
        int32_t marked; // the distance from the line at which it shows
    };
    const Case cases[] = {
        // Buttonize lights or darkens the line itself.
        {"ENTRYPOINT16", "Buttonz", 10, 0, 40, 30, 3, {false, 17}, 0, 0},
        {"ENTRYPOINT16", "Buttonz", 100, 1, 24, 20, 1, {false, 9}, 0, 0}, // the border covers the whole area
        {"ENTRYPOINT16", "Buttonz", 5, 0, 40, 30, 3, {true, 12}, 0, 0},
        // Relief finds slopes within half a window of the line: right
        // beside it for small windows; the widest window (101 pixels),
        // unsaturated at the lowest brightness, needs the line well inside
        // it before the slope shows.
        {"ENTRYPOINT13", "Relief", 50, 10, 60, 30, 3, {false, 23}, 5, 1},
        {"ENTRYPOINT13", "Relief", 1, 100, 120, 16, 3, {false, 60}, 50, 40},
        {"ENTRYPOINT13", "Relief", 50, 4, 30, 40, 1, {true, 17}, 2, 1},
    };
    RememberHost(0, PI_FOURCC('8', 'B', 'I', 'M'));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.entry << " " << c.param1 << "," << c.param2 << " at " << c.line.at
                                          << (c.line.row ? " row" : " column"));
        ScriptedHost::Options options;
        options.width = c.width;
        options.height = c.height;
        options.planes = c.planes;
        const auto run = [&](bool withLine) {
            return RunWithPreview(c.entry, c.section, {c.param1, c.param2}, options,
                                  [&](int32_t x, int32_t y, int32_t) { return withLine ? c.line.Value(x, y) : uint8_t(60); });
        };
        const Output flat = run(false), line = run(true);
        ASSERT_EQ(flat.preview.size(), size_t(c.width * c.height * c.planes));
        ASSERT_EQ(line.preview.size(), flat.preview.size());
        for (const bool preview : {true, false}) {
            SCOPED_TRACE(preview ? "preview" : "result");
            const std::vector<bool> changed =
                ChangedLines(preview ? flat.preview : flat.result, preview ? line.preview : line.result, c.width,
                             c.height, c.planes, c.line.row);
            for (int32_t i = 0; i < int32_t(changed.size()); ++i) {
                if (std::abs(i - c.line.at) > c.reach) {
                    EXPECT_FALSE(changed[size_t(i)]) << "line " << i << " changed";
                }
            }
            EXPECT_TRUE(changed[size_t(c.line.at - c.marked)]);
            EXPECT_TRUE(changed[size_t(c.line.at + c.marked)]);
        }
    }
}

TEST_F(ArtNeighbourRun, ReliefOfAMirroredPictureIsTheMirroredRelief)
{
    // A flat bright band along the right and bottom edges of a textured
    // picture: the band's edge pixels have flat neighbours beyond the
    // picture as much as the opposite edges have, and the narrow and the
    // widest windows reach past the band.
    const struct {
        int32_t smoothness;
        int16_t planes;
    } cases[] = {{1, 3}, {10, 3}, {10, 1}, {40, 3}, {100, 1}};
    constexpr int32_t w = 150, h = 44;
    const Painting picture = [](int32_t x, int32_t y, int32_t k) {
        if (x >= w - 16 || y >= h - 12)
            return uint8_t(210);
        return Texture(x, y, k);
    };
    RememberHost(0, PI_FOURCC('8', 'B', 'I', 'M'));
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "smoothness " << c.smoothness << " planes " << c.planes);
        const ScriptedHost::Options options = PictureOf(w, h, c.planes);
        ExpectMirrored(
            [&](const Painting& paint) {
                return RunWithPreview("ENTRYPOINT13", "Relief", {50, c.smoothness}, options, paint);
            },
            picture, w, h, c.planes);
    }
}

TEST_F(ArtNeighbourRun, AFlatBandAlongTheRightOrLeftEdgeStaysFlatUpToTheBorder)
{
    // A textured picture with a flat dark band along its right edge, and
    // its mirror image: the band's pixels whose columns all lie in the band
    // or beyond the picture must come out alike up to the border. Each band is narrower
    // than two ring margins: columns past the row's end that repeated a
    // pixel from before the band would show as an edge along the border.
    // (Engrave and Note paper read no column right of the pixel's own and
    // their reach spans any such band; Buttonize and Graphic pen read the
    // image in place.)
    struct Case {
        const char* entry;
        const char* section; // none: no dialog, no preview
        std::initializer_list<int32_t> params;
        int16_t planes;
        int32_t band;
        int32_t left, right; // the columns pixel x reads: x - left .. x + right
    };
    const Case cases[] = {
        {"ENTRYPOINT3", "Emboss", {0}, 3, 5, 3, -1},
        {"ENTRYPOINT3", "Emboss", {135}, 1, 5, 3, -1},
        {"ENTRYPOINT7", nullptr, {}, 3, 5, 3, -1},
        {"ENTRYPOINT5", "FGlass", {4}, 3, 7, 4, -1},
        {"ENTRYPOINT14", "Scat", {3}, 1, 5, 1, 1},
        {"ENTRYPOINT15", "Strokes", {8}, 3, 3, 1, 0}, // the first row is copied in place
        {"ENTRYPOINT13", "Relief", {50, 10}, 3, 16, 5, 5},
        {"ENTRYPOINT13", "Relief", {50, 2}, 1, 5, 1, 1},
    };
    constexpr int32_t w = 40, h = 24;
    RememberHost(0, PI_FOURCC('8', 'B', 'I', 'M'));
    for (const Case& c : cases) {
        for (const bool rightEdge : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.entry << " planes " << c.planes << " band along the "
                                              << (rightEdge ? "right" : "left") << " edge");
            const Painting picture = [&](int32_t x, int32_t y, int32_t k) {
                if ((rightEdge ? w - 1 - x : x) < c.band)
                    return uint8_t(5);
                return Texture(x, y, k);
            };
            const Output out = RunWithPreview(c.entry, c.section, c.params, PictureOf(w, h, c.planes), picture);
            // From the border to the innermost column that sees only the band.
            const int32_t border = rightEdge ? w - 1 : 0;
            const int32_t inner = rightEdge ? w - c.band + c.left : c.band - 1 - c.right;
            const auto expectFlat = [&](const std::vector<uint8_t>& pixels, const char* what) {
                ASSERT_EQ(pixels.size(), size_t(w * h * c.planes)) << what;
                int32_t differ = 0, firstX = -1, firstY = -1;
                for (int32_t y = 0; y < h; ++y)
                    for (int32_t x = std::min(border, inner); x <= std::max(border, inner); ++x)
                        for (int32_t k = 0; k < c.planes; ++k)
                            if (pixels[size_t((y * w + x) * c.planes + k)] !=
                                pixels[size_t((y * w + border) * c.planes + k)]) {
                                if (differ++ == 0)
                                    firstX = x, firstY = y;
                                break;
                            }
                EXPECT_EQ(differ, 0) << what << ": first at " << firstX << "," << firstY;
            };
            expectFlat(out.result, "result");
            if (c.section)
                expectFlat(out.preview, "preview");
        }
    }
}

// An entry run through its dialog's section with these settings.
struct DialogCase {
    const char* entry;
    const char* section;
    std::initializer_list<int32_t> params;
    int16_t planes;
};

TEST_F(ArtNeighbourRun, ThePreviewOfAPictureOneCropHoldsIsTheResult)
{
    // The preview runs over the whole picture, its top row standing for the
    // rows above it as the result's does; a filter with a ring larger than
    // the picture (Facetted glass at 100) or reading rows far back at
    // random (Scatter) sees nothing else above it.
    const DialogCase cases[] = {
        {"ENTRYPOINT5", "FGlass", {15}, 3},       {"ENTRYPOINT5", "FGlass", {100}, 1},
        {"ENTRYPOINT14", "Scat", {10}, 3},        {"ENTRYPOINT14", "Scat", {100}, 3},
        {"ENTRYPOINT3", "Emboss", {0}, 3},        {"ENTRYPOINT3", "Emboss", {135}, 1},
        {"ENTRYPOINT9", "NoteP", {50, 10, 10}, 3}, {"ENTRYPOINT4", "Engrave", {50}, 3},
        {"ENTRYPOINT6", "GrPen", {45}, 3},        {"ENTRYPOINT15", "Strokes", {50}, 1},
        {"ENTRYPOINT16", "Buttonz", {10, 0}, 3},  {"ENTRYPOINT13", "Relief", {50, 10}, 3},
    };
    constexpr int32_t w = 64, h = 48;
    RememberHost(0, PI_FOURCC('8', 'B', 'I', 'M'));
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.section << " " << *c.params.begin() << " planes " << c.planes);
        ExpectPreviewIsResult(RunWithPreview(c.entry, c.section, c.params, PictureOf(w, h, c.planes), Texture), w, h,
                              c.planes);
    }
}

TEST_F(ArtNeighbourRun, ScatterKeepsABrightBandAlongEveryEdge)
{
    // A bright band 60 pixels deep along one edge of a dark picture
    // 300 x 40 (40 x 300 for the top and bottom edges): scattered, the band
    // keeps about as many bright pixels as it has, along every edge alike.
    enum class Edge { Left, Right, Top, Bottom };
    constexpr int32_t kLong = 300, kShort = 40, kBand = 60;
    RememberHost(0, PI_FOURCC('8', 'B', 'I', 'M'));
    for (const int32_t strength : {10, 50, 100})
        for (const Edge edge : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom}) {
            SCOPED_TRACE(::testing::Message() << "strength " << strength << " edge " << int(edge));
            const bool across = edge == Edge::Left || edge == Edge::Right;
            ScriptedHost::Options options = PictureOf(across ? kLong : kShort, across ? kShort : kLong, 1);
            options.hostSig = PI_FOURCC('8', 'B', 'I', 'M');
            auto host = MakeHost(options, "ENTRYPOINT14");
            Paint(*host, [&](int32_t x, int32_t y, int32_t) {
                const int32_t depth = edge == Edge::Left ? x : edge == Edge::Right ? kLong - 1 - x
                                                          : edge == Edge::Top  ? y
                                                                               : kLong - 1 - y;
                return uint8_t(depth < kBand ? 230 : 20);
            });
            PrepareBlock(*host, {strength});
            ASSERT_EQ(host->Run(false), 0);
            int32_t bright = 0;
            for (int32_t y = 0; y < host->Height(); ++y)
                for (int32_t x = 0; x < host->Width(); ++x)
                    bright += host->Out(x, y, 0) == 230;
            EXPECT_NEAR(bright, kBand * kShort, kBand * kShort / 20);
        }
}
