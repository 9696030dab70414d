// Wherever the hand takes an art filter's preview crop, it shows the
// result's pixels at its place, up to its sides: cells and tiles the crop
// cuts, windows that reach past it, random numbers fixed to the picture,
// rows that carry a state along them and chains that run down the diagonal
// from the area's top row or left column. Each table row is one dialog in
// which the crop tours the picture.
#include "ArtFilterFixture.h"
#include "ArtPictures.h"

#include "filters/art/frame/PreviewCrop.h"
#include "filters/frame/tests/PaintedPictures.h"
#include "filters/frame/tests/PreviewCropPlace.h"

#include <functional>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Filter {
    const char* entry;
    const char* section;
    std::vector<int32_t> params;
};

void PrintTo(const Filter& f, std::ostream* out) { *out << f.section; }

struct TourCase {
    const char* name;
    Filter filter;
    int16_t planes;
    Painting picture;
};

void PrintTo(const TourCase& c, std::ostream* out) { *out << c.name; }

class ArtCropPlace : public ArtFilterFixture {
protected:
    CropTour RunTour(const Filter& f, const ScriptedHost::Options& options, const Painting& picture,
                     std::span<const CropMove> moves = kCropTour)
    {
        auto host = HostWithDialog(f.entry, f.section, f.params, options, picture);
        return RunWithCropTour(*host, filterDialog, moves);
    }
};

class ArtCropTour : public ArtCropPlace, public ::testing::WithParamInterface<TourCase> {};

TEST_P(ArtCropTour, ShowsTheResultAtEveryPlace)
{
    const TourCase& c = GetParam();
    constexpr int32_t w = 301, h = 203;
    RememberHost(0, PI_FOURCC('8', 'B', 'I', 'M'));
    const CropTour tour = RunTour(c.filter, PictureOf(w, h, c.planes), c.picture);
    ExpectTourShowsTheResult(tour, kCropTour, w, h, c.planes);
    EXPECT_TRUE(messages.empty());
}

const Filter kGlass15{"ENTRYPOINT5", "FGlass", {15}}, kGlass4{"ENTRYPOINT5", "FGlass", {4}};
const Filter kMosaic{"ENTRYPOINT", "3DMosaic", {16, 16, 4, 50, 0}};
const Filter kScatter{"ENTRYPOINT14", "Scat", {10}};
const Filter kPen{"ENTRYPOINT6", "GrPen", {45}};
const Filter kNote{"ENTRYPOINT9", "NoteP", {50, 10, 10}};
const Filter kStrokes{"ENTRYPOINT15", "Strokes", {50}};
const Filter kEngrave{"ENTRYPOINT4", "Engrave", {50}};
const Filter kEmboss{"ENTRYPOINT3", "Emboss", {0}};
const Filter kRelief{"ENTRYPOINT13", "Relief", {50, 10}};
const Filter kButton{"ENTRYPOINT16", "Buttonz", {10, 0}};

INSTANTIATE_TEST_SUITE_P(
    Filters, ArtCropTour,
    ::testing::Values(
        // The cells of Facetted glass and 3D Mosaic are fixed to the
        // picture, and so are the random numbers of 3D Mosaic's defect, of
        // Scatter and of Graphic pen's noise.
        TourCase{"FGlass_15_rgb", kGlass15, 3, Texture}, TourCase{"FGlass_4_grey", kGlass4, 1, Texture},
        TourCase{"FGlass_100_grey_photo", {"ENTRYPOINT5", "FGlass", {100}}, 1, Photo},
        TourCase{"Mosaic3D_16x16_rgb", kMosaic, 3, Texture},
        TourCase{"Mosaic3D_7x11_grey", {"ENTRYPOINT", "3DMosaic", {7, 11, 3, 80, 0}}, 1, Texture},
        TourCase{"Mosaic3D_defect_rgb", {"ENTRYPOINT", "3DMosaic", {16, 16, 4, 50, 60}}, 3, Texture},
        TourCase{"Mosaic3D_defect_grey", {"ENTRYPOINT", "3DMosaic", {7, 11, 6, 80, 100}}, 1, Texture},
        TourCase{"Mosaic3D_32x32_rgb_photo", {"ENTRYPOINT", "3DMosaic", {32, 32, 4, 50, 0}}, 3, Photo},
        TourCase{"Mosaic3D_2x2_grey_photo", {"ENTRYPOINT", "3DMosaic", {2, 2, 1, 100, 100}}, 1, Photo},
        TourCase{"Scat_10_rgb", kScatter, 3, Texture},
        TourCase{"Scat_50_grey", {"ENTRYPOINT14", "Scat", {50}}, 1, Texture},
        TourCase{"Scat_100_rgb_photo", {"ENTRYPOINT14", "Scat", {100}}, 3, Photo},
        TourCase{"GrPen_45_rgb", kPen, 3, Texture},
        TourCase{"GrPen_150_grey", {"ENTRYPOINT6", "GrPen", {150}}, 1, Texture},
        // Windows that reach past the crop's sides.
        TourCase{"Emboss_0_rgb_photo", kEmboss, 3, Photo},
        TourCase{"Emboss_135_grey_photo", {"ENTRYPOINT3", "Emboss", {135}}, 1, Photo},
        TourCase{"Relief_50_10_rgb_photo", kRelief, 3, Photo},
        TourCase{"Relief_1_100_grey_photo", {"ENTRYPOINT13", "Relief", {1, 100}}, 1, Photo},
        // The button's border is the area's, wherever the crop is.
        TourCase{"Buttonz_10_rgb_photo", kButton, 3, Photo},
        TourCase{"Buttonz_100_pressed_grey", {"ENTRYPOINT16", "Buttonz", {100, 1}}, 1, Texture},
        // Chains down the diagonal from the area's top row or left column:
        // on a photograph Strokes' hardly ever break, Engrave's often.
        TourCase{"Strokes_50_rgb_photo", kStrokes, 3, Photo},
        TourCase{"Strokes_50_grey_photo", kStrokes, 1, Photo},
        TourCase{"Strokes_100_rgb_photo", {"ENTRYPOINT15", "Strokes", {100}}, 3, Photo},
        TourCase{"Strokes_8_rgb", {"ENTRYPOINT15", "Strokes", {8}}, 3, Texture},
        TourCase{"Engrave_50_rgb_photo", kEngrave, 3, Photo},
        TourCase{"Engrave_10_grey_photo", {"ENTRYPOINT4", "Engrave", {10}}, 1, Photo},
        TourCase{"Engrave_0_rgb", {"ENTRYPOINT4", "Engrave", {0}}, 3, Texture},
        // Note paper carries its seams and shading along the whole row and
        // reads the row above: stairs and bars with seams and long shading
        // runs.
        TourCase{"NoteP_rgb", kNote, 3, StairsAndBars},
        TourCase{"NoteP_no_grain_rgb", {"ENTRYPOINT9", "NoteP", {50, 10, 1}}, 3, StairsAndBars},
        TourCase{"NoteP_grain_grey", {"ENTRYPOINT9", "NoteP", {50, 10, 100}}, 1, StairsAndBars},
        TourCase{"NoteP_deep_rgb", {"ENTRYPOINT9", "NoteP", {50, 100, 10}}, 3, StairsAndBars},
        // The lowest level's shading never reaches its end: a run goes on
        // to the next seam on its left, from the stripe across the crop.
        TourCase{"NoteP_lowest_grey", {"ENTRYPOINT9", "NoteP", {100, 100, 1}}, 1, StairsAndBars},
        TourCase{"NoteP_lowest_grain_rgb", {"ENTRYPOINT9", "NoteP", {100, 100, 60}}, 3, StairsAndBars},
        TourCase{"NoteP_every_stair_rgb", {"ENTRYPOINT9", "NoteP", {40, 30, 30}}, 3, StairsAndBars},
        TourCase{"NoteP_mean_only_grey", {"ENTRYPOINT9", "NoteP", {1, 60, 60}}, 1, StairsAndBars},
        TourCase{"NoteP_rgb_photo", kNote, 3, Photo}),
    [](const auto& info) { return std::string(info.param.name); });

// Every filter with a preview, at its dialog's first values.
const Filter kEveryFilter[] = {kMosaic, kEmboss, kEngrave, kGlass15, kPen, kNote, kRelief, kScatter, kStrokes, kButton};

struct Shape {
    const char* name;
    int32_t width, height;
    int16_t planes;
};

void PrintTo(const Shape& s, std::ostream* out) { *out << s.name; }

class ArtCropShapes : public ArtCropPlace, public ::testing::WithParamInterface<std::tuple<Shape, Filter>> {};

TEST_P(ArtCropShapes, ShowTheResultAtEveryPlace)
{
    // Pictures a crop holds whole in one direction or both, a row or a
    // column alone, and odd sizes a crop tours by a few pixels.
    const auto& [s, f] = GetParam();
    RememberHost(0, PI_FOURCC('8', 'B', 'I', 'M'));
    const CropTour tour = RunTour(f, PictureOf(s.width, s.height, s.planes), Photo);
    ExpectTourShowsTheResult(tour, kCropTour, s.width, s.height, s.planes);
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Pictures, ArtCropShapes,
                         ::testing::Combine(::testing::Values(Shape{"column_1x301_rgb", 1, 301, 3},
                                                              Shape{"row_301x1_grey", 301, 1, 1},
                                                              Shape{"square_2x2_rgb", 2, 2, 3},
                                                              Shape{"odd_5x7_grey", 5, 7, 1},
                                                              Shape{"odd_191x183_rgb", 191, 183, 3},
                                                              Shape{"odd_183x197_grey", 183, 197, 1}),
                                            ::testing::ValuesIn(kEveryFilter)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).section;
                         });

struct RaisedCase {
    const char* name;
    Filter filter;
    uint32_t slider;
    int32_t raised;
    int16_t planes = 3;
};

void PrintTo(const RaisedCase& c, std::ostream* out) { *out << c.name; }

class ArtCropRaised : public ArtCropPlace, public ::testing::WithParamInterface<RaisedCase> {};

TEST_P(ArtCropRaised, ASettingRaisedInTheDialogFindsWhatItReads)
{
    // The dialog opens at a small reach; the slider then asks for the
    // largest before the crop tours the picture.
    const RaisedCase& c = GetParam();
    constexpr int32_t w = 301, h = 203;
    RememberHost(0, PI_FOURCC('8', 'B', 'I', 'M'));
    auto host = HostWithDialog(c.filter.entry, c.filter.section, c.filter.params, PictureOf(w, h, c.planes), Photo);
    CropTour tour;
    const auto toTour = CropTourHook<ArtFilterDialog>(*host, tour);
    filterDialog = [&](ArtFilterDialog& d) {
        d.OnHScroll(ArtFilterDialog::kThumbPosition, c.raised, c.slider);
        toTour(d);
    };
    tour.result = RunShowingPreview(*host).result;
    ExpectTourShowsTheResult(tour, kCropTour, w, h, c.planes);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ArtCropRaised,
    ::testing::Values(RaisedCase{"Scat_1_to_100", {"ENTRYPOINT14", "Scat", {1}}, 1001, 100},
                      RaisedCase{"FGlass_1_to_100", {"ENTRYPOINT5", "FGlass", {1}}, 1001, 100},
                      RaisedCase{"Relief_smoothness_1_to_100_grey", {"ENTRYPOINT13", "Relief", {50, 1}}, 1002, 100, 1},
                      RaisedCase{"Mosaic3D_2_to_32_wide", {"ENTRYPOINT", "3DMosaic", {2, 2, 1, 50, 0}}, 1001, 32},
                      RaisedCase{"Mosaic3D_2_to_32_high", {"ENTRYPOINT", "3DMosaic", {2, 2, 1, 50, 0}}, 1002, 32},
                      RaisedCase{"GrPen_90_to_45", {"ENTRYPOINT6", "GrPen", {90}}, 1001, 45},
                      RaisedCase{"Buttonz_1_to_100", {"ENTRYPOINT16", "Buttonz", {1, 0}}, 1001, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArtCropPlace, WhatWasReadAroundTheCropIsKeptWhileTheCropMovesInsideIt)
{
    // The chains through the crop reach back to the area's top row or left
    // column, a large read on a large picture: the first preview reads it
    // around the centred crop; a move up and left inside it and a setting
    // changed ask the host for the crop alone, a move beyond it reads
    // around the crop again.
    constexpr int32_t w = 301, h = 203;
    const auto isCrop = [](const ScriptedHost& host) {
        const Rect &in = host.record.inRect, &out = host.record.outRect;
        return in.top == out.top && in.left == out.left && in.bottom == out.bottom && in.right == out.right;
    };
    RememberHost(0, PI_FOURCC('8', 'B', 'I', 'M'));
    for (const Filter& f : {kStrokes, kEngrave}) {
        SCOPED_TRACE(f.section);
        auto host = HostWithDialog(f.entry, f.section, f.params, PictureOf(w, h, 3), Photo);
        filterDialog = [&](ArtFilterDialog& d) {
            QWidget* preview = d.GetDlgItem(10006);
            preview->grab();
            EXPECT_FALSE(isCrop(*host));
            DragPreviewBy(preview, 3, 2);
            preview->grab();
            EXPECT_TRUE(isCrop(*host));
            d.OnHScroll(ArtFilterDialog::kThumbPosition, f.params[0] / 2, 1001);
            preview->grab();
            EXPECT_TRUE(isCrop(*host));
            DragPreviewBy(preview, -4000, -4000);
            preview->grab();
            EXPECT_FALSE(isCrop(*host));
        };
        RunShowingPreview(*host);
    }
}

TEST_F(ArtCropPlace, TheChainsThroughACornerCropReadTheirBandNotTheRectangleBehindIt)
{
    // The chains through a crop at the bottom-right corner run up-left to
    // the area's top row or left column: the release reads the diagonals
    // through the crop, a band about the crop's width and height wide on
    // every row it crosses, not the rectangle from its start to the crop.
    struct Size {
        int32_t width, height;
    };
    RememberHost(0, PI_FOURCC('8', 'B', 'I', 'M'));
    for (const Filter& f : {kStrokes, kEngrave})
        for (const Size s : {Size{2000, 600}, Size{600, 2000}}) {
            SCOPED_TRACE(::testing::Message() << f.section << " " << s.width << "x" << s.height);
            auto host = HostWithDialog(f.entry, f.section, f.params, PictureOf(s.width, s.height, 1), Photo);
            int64_t read = -1;
            filterDialog = [&](ArtFilterDialog& d) {
                QWidget* preview = d.GetDlgItem(10006);
                preview->grab();
                host->inputPixels = 0;
                DragPreviewBy(preview, -40000, -40000);
                preview->grab();
                read = host->inputPixels;
            };
            RunShowingPreview(*host);
            const int64_t side = kPreviewCropSide, rows = std::min<int64_t>(s.height, s.width + side);
            // The drag reads the crop alone, the release the band.
            EXPECT_GT(read, side * side);
            EXPECT_LE(read, side * side + (side + side + 64) * rows);
        }
}

class ArtCropDeferred : public ArtCropPlace, public ::testing::WithParamInterface<Filter> {};

TEST_P(ArtCropDeferred, TheCentredCropIsTheResultAtItsPlace)
{
    // A host that delivers the rows by Continue (the editor) gets what the
    // crop reads around it with the crop at Start; the crop stays centred
    // in a filter area that leaves part of the picture out on every side.
    const Filter& f = GetParam();
    constexpr int32_t w = 301, h = 230;
    RememberHost(5, PI_FOURCC('8', 'B', 'I', 'M'));
    for (const int16_t planes : {3, 1}) {
        SCOPED_TRACE(::testing::Message() << "planes " << planes);
        ScriptedHost::Options options = PictureOf(w, h, planes);
        options.hasAdvanceState = false;
        options.filterRect = Rect{9, 14, 215, 290};
        constexpr CropMove kCentre[] = {{"centre", 0, 0}};
        const CropTour tour = RunTour(f, options, std::string(f.section) == "NoteP" ? StairsAndBars : Photo, kCentre);
        const VBox box = PreviewCropBox(options.filterRect);
        ASSERT_EQ(tour.crops.size(), 1u);
        EXPECT_TRUE(tour.crops[0].left == box.left && tour.crops[0].top == box.top &&
                    tour.crops[0].right == box.right && tour.crops[0].bottom == box.bottom);
        ExpectTourShowsTheResult(tour, kCentre, w, h, planes);
    }
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Filters, ArtCropDeferred, ::testing::ValuesIn(kEveryFilter),
                         [](const auto& info) { return std::string(info.param.section); });

} // namespace
