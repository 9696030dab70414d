// The window filters keep the picture where it is, in the preview as in the
// result: the preview of a picture one crop holds is the result, a
// picture's mirror image comes out as the mirror image of its result, and
// what a window makes of a line lies around the line, up to the picture's
// far edges.
#include "PhotoFixture.h"

#include "filters/photo/CleanBkgnd.h"
#include "filters/photo/Focus.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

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

// An entry run through its dialog with Param1 on a picture of planes.
struct Setting {
    const char* entry;
    const char* section;
    int32_t p1;
    int16_t planes;
};

TEST_F(PhotoWindowPlace, ThePreviewOfAPictureOneCropHoldsIsTheResult)
{
    // The preview's window sees the picture's edge rows repeated beyond it,
    // as the result's does, and is centred on the row it writes.
    const Setting cases[] = {
        {"ENTRYPOINT5", "Focus", 1, 3},       {"ENTRYPOINT5", "Focus", 4, 1},  {"ENTRYPOINT5", "Focus", 9, 3},
        {"ENTRYPOINT1", "CleanBkgnd", 3, 3}, {"ENTRYPOINT1", "CleanBkgnd", 8, 1}, {"ENTRYPOINT1", "CleanBkgnd", 30, 3},
        {"ENTRYPOINT", "Mosaic", 15, 3},
    };
    constexpr int32_t w = 64, h = 48;
    RememberHost(0, kPhotoshop);
    for (const Setting& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.section << " " << c.p1 << " planes " << c.planes);
        ExpectPreviewIsResult(RunWithPreview(c.entry, c.section, c.p1, PictureOf(w, h, c.planes), Texture), w, h,
                              c.planes);
    }
}

struct TourCase {
    const char* name;
    const char* entry;
    const char* section;
    int32_t p1;
    int16_t planes;
    Painting picture;
};

void PrintTo(const TourCase& c, std::ostream* out) { *out << c.name; }

class PhotoCropTour : public PhotoWindowPlace, public ::testing::WithParamInterface<TourCase> {};

TEST_P(PhotoCropTour, ShowsTheResultAtEveryPlace)
{
    // Wherever the hand takes the crop in one dialog, its preview is the
    // result at its place, up to its sides: Mosaic's cells are fixed to
    // the picture, and a window reaches past the crop.
    const TourCase& c = GetParam();
    constexpr int32_t w = 301, h = 203;
    RememberHost(0, kPhotoshop);
    auto host = HostWithDialog(c.entry, c.section, c.p1, PictureOf(w, h, c.planes), c.picture);
    const CropTour tour = RunWithCropTour(*host, filterDialog);
    ExpectTourShowsTheResult(tour, kCropTour, w, h, c.planes);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, PhotoCropTour,
    ::testing::Values(TourCase{"Mosaic_15_rgb", "ENTRYPOINT", "Mosaic", 15, 3, Texture},
                      TourCase{"Mosaic_7_grey", "ENTRYPOINT", "Mosaic", 7, 1, Texture},
                      TourCase{"Mosaic_32_rgb", "ENTRYPOINT", "Mosaic", 32, 3, Texture},
                      TourCase{"Mosaic_100_rgb_photo", "ENTRYPOINT", "Mosaic", 100, 3, Photo},
                      TourCase{"Mosaic_50_grey_photo", "ENTRYPOINT", "Mosaic", 50, 1, Photo},
                      TourCase{"Focus_sharpest_rgb_photo", "ENTRYPOINT5", "Focus", 1, 3, Photo},
                      TourCase{"Focus_softest_grey_photo", "ENTRYPOINT5", "Focus", 9, 1, Photo},
                      TourCase{"CleanBkgnd_30_grey_photo", "ENTRYPOINT1", "CleanBkgnd", 30, 1, Photo},
                      TourCase{"CleanBkgnd_4_rgb", "ENTRYPOINT1", "CleanBkgnd", 4, 3, Texture},
                      TourCase{"BrCont_rgb_photo", "ENTRYPOINT2", "BrCont", 300, 3, Photo}),
    [](const auto& info) { return std::string(info.param.name); });

struct Shape {
    const char* name;
    int32_t width, height;
    int16_t planes;
};

void PrintTo(const Shape& s, std::ostream* out) { *out << s.name; }

struct ShapeFilter {
    const char* name;
    const char* entry;
    const char* section;
    int32_t p1;
};

void PrintTo(const ShapeFilter& f, std::ostream* out) { *out << f.name; }

class PhotoCropShapes : public PhotoWindowPlace,
                        public ::testing::WithParamInterface<std::tuple<Shape, ShapeFilter>> {};

TEST_P(PhotoCropShapes, ShowTheResultAtEveryPlace)
{
    // Pictures a crop holds whole in one direction or both, a row or a
    // column alone, and odd sizes a crop tours by a few pixels.
    const auto& [s, f] = GetParam();
    RememberHost(0, kPhotoshop);
    auto host = HostWithDialog(f.entry, f.section, f.p1, PictureOf(s.width, s.height, s.planes), Photo);
    const CropTour tour = RunWithCropTour(*host, filterDialog);
    ExpectTourShowsTheResult(tour, kCropTour, s.width, s.height, s.planes);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PhotoCropShapes,
    ::testing::Combine(::testing::Values(Shape{"column_1x301_grey", 1, 301, 1}, Shape{"row_301x1_rgb", 301, 1, 3},
                                         Shape{"square_2x2_grey", 2, 2, 1}, Shape{"odd_5x7_rgb", 5, 7, 3},
                                         Shape{"odd_191x183_grey", 191, 183, 1},
                                         Shape{"odd_183x197_rgb", 183, 197, 3}),
                       ::testing::Values(ShapeFilter{"Mosaic_15", "ENTRYPOINT", "Mosaic", 15},
                                         ShapeFilter{"Focus_sharpen", "ENTRYPOINT5", "Focus", 2},
                                         ShapeFilter{"Focus_blur", "ENTRYPOINT5", "Focus", 8},
                                         ShapeFilter{"CleanBkgnd_5", "ENTRYPOINT1", "CleanBkgnd", 5})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

TEST_F(PhotoWindowPlace, ACentredCropOnAHostThatDefersIsTheResultAtItsPlace)
{
    // The editor delivers the rows by Continue: what the crop reads around
    // it comes with the crop at Start, in a filter area that leaves part of
    // the picture out on every side.
    const Setting cases[] = {{"ENTRYPOINT", "Mosaic", 100, 3},
                             {"ENTRYPOINT", "Mosaic", 15, 1},
                             {"ENTRYPOINT5", "Focus", 9, 3},
                             {"ENTRYPOINT1", "CleanBkgnd", 30, 1}};
    constexpr int32_t w = 301, h = 230;
    constexpr CropMove kCentre[] = {{"centre", 0, 0}};
    RememberHost(5, kPhotoshop);
    for (const Setting& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.section << " " << c.p1 << " planes " << c.planes);
        ScriptedHost::Options options = PictureOf(w, h, c.planes);
        options.hasAdvanceState = false;
        options.filterRect = Rect{9, 14, 215, 290};
        auto host = HostWithDialog(c.entry, c.section, c.p1, options, Photo);
        const CropTour tour = RunWithCropTour(*host, filterDialog, kCentre);
        ExpectTourShowsTheResult(tour, kCentre, w, h, c.planes);
    }
    EXPECT_TRUE(messages.empty());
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
