// The window filters keep the picture where it is, in the preview as in the
// result: the preview of a picture one crop holds is the result, a
// picture's mirror image comes out as the mirror image of its result, and
// what a window makes of a line lies around the line, up to the picture's
// far edges.
#include "PhotoFixture.h"

#include "filters/photo/CleanBkgnd.h"
#include "filters/photo/Focus.h"

#include <algorithm>

namespace {

constexpr uint32_t kPhotoshop = PI_FOURCC('8', 'B', 'I', 'M');

// Samples 20 .. 179 that are flat nowhere, with steps a window smooths and
// steps CleanBkgnd keeps.
uint8_t Texture(int32_t x, int32_t y, int32_t k)
{
    const int32_t v = (x * 37 + y * 11 + k * 50 + (x * y) % 7 * 9) % 160 + 20;
    return uint8_t((x + y) % 9 == 0 ? 199 - v : v);
}

struct WindowFilter {
    const char* entry;
    const char* section;
    bool focus; // else CleanBkgnd
};
constexpr WindowFilter kFocus{"ENTRYPOINT5", "Focus", true};
constexpr WindowFilter kClean{"ENTRYPOINT1", "CleanBkgnd", false};

using PhotoWindowPlace = PhotoFixture;

TEST_F(PhotoWindowPlace, ThePreviewOfAPictureOneCropHoldsIsTheResult)
{
    // The preview's window sees the picture's edge rows repeated beyond it,
    // as the result's does, and is centred on the row it writes.
    struct Case {
        const char* entry;
        const char* section;
        int32_t p1;
        int16_t planes;
    };
    const Case cases[] = {
        {"ENTRYPOINT5", "Focus", 1, 3},       {"ENTRYPOINT5", "Focus", 4, 1},  {"ENTRYPOINT5", "Focus", 9, 3},
        {"ENTRYPOINT1", "CleanBkgnd", 3, 3}, {"ENTRYPOINT1", "CleanBkgnd", 8, 1}, {"ENTRYPOINT1", "CleanBkgnd", 30, 3},
        {"ENTRYPOINT", "Mosaic", 15, 3},
    };
    constexpr int32_t w = 64, h = 48;
    RememberHost(0, kPhotoshop);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.section << " " << c.p1 << " planes " << c.planes);
        ExpectPreviewIsResult(RunWithPreview(c.entry, c.section, c.p1, PictureOf(w, h, c.planes), Texture), w, h,
                              c.planes);
    }
}

TEST_F(PhotoWindowPlace, ACropsPreviewShowsTheMosaicCellsWhereTheResultHasThem)
{
    // Mosaic's cells are fixed to the picture: wherever the hand takes the
    // crop, its preview is the result at its place (but for the cells its
    // sides cut inside the picture).
    struct Case {
        int32_t size;
        int16_t planes;
    };
    constexpr Case cases[] = {{15, 3}, {7, 1}, {32, 3}};
    constexpr int32_t w = 301, h = 203, border = 32;
    RememberHost(0, kPhotoshop);
    for (const Case& c : cases)
        for (const CropMove& move : kCropMoves) {
            SCOPED_TRACE(::testing::Message() << "Mosaic " << c.size << " planes " << c.planes << ", crop at the "
                                              << move.name);
            const CropPreviewAndResult out =
                RunWithCropMoved("ENTRYPOINT", "Mosaic", c.size, PictureOf(w, h, c.planes), Texture, move);
            ASSERT_EQ(out.preview.size(), size_t(180 * 180 * c.planes));
            const PixelMismatch m = CropMismatch(out, w, h, c.planes, border);
            EXPECT_EQ(m.count, 0) << m;
        }
}

TEST_F(PhotoWindowPlace, AMirroredPictureComesOutAsTheMirroredResult)
{
    // Flat bands along the right and bottom edges, wider than half the
    // widest window: the band's edge pixels see the band beyond the picture
    // as the opposite edges see theirs. (CleanBkgnd's windows of an even
    // side cannot be centred, so only odd ones are mirrored.)
    struct Case {
        WindowFilter filter;
        int32_t p1;
        int16_t planes;
    };
    std::vector<Case> cases;
    for (int32_t p1 = 1; p1 <= 9; ++p1)
        cases.push_back({kFocus, p1, int16_t(p1 % 2 ? 3 : 1)});
    for (const int32_t size : {1, 3, 5, 15, 29})
        cases.push_back({kClean, size, int16_t(size % 4 == 1 ? 1 : 3)});
    constexpr int32_t w = 90, h = 44;
    const Painting picture = [](int32_t x, int32_t y, int32_t k) {
        if (x >= w - 16 || y >= h - 15)
            return uint8_t(200);
        return Texture(x, y, k);
    };
    RememberHost(0, kPhotoshop);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.filter.section << " " << c.p1 << " planes " << c.planes);
        ExpectMirrored(
            [&](const Painting& paint) {
                return RunWithPreview(c.filter.entry, c.filter.section, c.p1, PictureOf(w, h, c.planes), paint);
            },
            picture, w, h, c.planes);
    }
}

// A flat picture with one line across it, a row or a column.
struct Line {
    bool row;
    int32_t at;
    uint8_t value;

    uint8_t Value(int32_t x, int32_t y) const { return (row ? y : x) == at ? value : uint8_t(60); }
};

TEST_F(PhotoWindowPlace, WhatAWindowMakesOfALineLiesAroundTheLine)
{
    // A window of side n centred on the pixel it writes reaches n / 2 rows
    // (columns) up (left) and (n - 1) / 2 down (right): the pixels whose
    // window holds the line are those from (n - 1) / 2 before it to n / 2
    // after it, up to the picture's edge, and no others. CleanBkgnd counts
    // a line only within its threshold of the flat picture, so its line is
    // a faint one.
    struct Case {
        WindowFilter filter;
        int32_t p1;
        int16_t planes;
    };
    const Case cases[] = {{kClean, 3, 3}, {kClean, 5, 1}, {kClean, 30, 3},
                          {kFocus, 1, 3}, {kFocus, 4, 1}, {kFocus, 9, 3}};
    constexpr int32_t w = 52, h = 48;
    RememberHost(0, kPhotoshop);
    for (const Case& c : cases) {
        const int32_t n = c.filter.focus ? FocusTable(c.p1).window : CleanBkgndSize(c.p1);
        const auto run = [&](const Painting& paint) {
            return RunWithPreview(c.filter.entry, c.filter.section, c.p1, PictureOf(w, h, c.planes), paint);
        };
        const PreviewAndResult flat = run([](int32_t, int32_t, int32_t) { return uint8_t(60); });
        const std::pair<bool, int32_t> places[] = {{true, h - 8}, {true, h - 2}, {false, w - 8}, {false, w - 1}};
        for (const auto& [row, at] : places) {
            const Line drawn{row, at, uint8_t(c.filter.focus ? 200 : 90)};
            SCOPED_TRACE(::testing::Message() << c.filter.section << " " << c.p1 << ", a line on "
                                              << (drawn.row ? "row " : "column ") << drawn.at);
            const PreviewAndResult lined =
                run([&](int32_t x, int32_t y, int32_t) { return drawn.Value(x, y); });
            const int32_t lines = drawn.row ? h : w;
            for (const bool preview : {true, false}) {
                const std::vector<uint8_t>& a = preview ? flat.preview : flat.result;
                const std::vector<uint8_t>& b = preview ? lined.preview : lined.result;
                ASSERT_EQ(a.size(), size_t(w * h * c.planes));
                ASSERT_EQ(b.size(), a.size());
                std::vector<bool> changed(size_t(lines), false);
                for (size_t i = 0; i < a.size(); ++i)
                    if (a[i] != b[i]) {
                        const int32_t pixel = int32_t(i) / c.planes;
                        changed[size_t(drawn.row ? pixel / w : pixel % w)] = true;
                    }
                for (int32_t i = 0; i < lines; ++i) {
                    const bool reached = i >= drawn.at - (n - 1) / 2 && i <= drawn.at + n / 2;
                    EXPECT_EQ(changed[size_t(i)], reached)
                        << (preview ? "preview" : "result") << ", " << (drawn.row ? "row " : "column ") << i;
                }
            }
        }
    }
}

} // namespace
