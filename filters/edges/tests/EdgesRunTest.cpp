// The blend through every mask of the gallery and the shadow in every
// direction, checked against the pixels worked out from the masks the
// module carries, and the row protocol's errors.
#include "EdgesFixture.h"

#include "filters/edges/MaskCatalogue.h"

#include <algorithm>
#include <span>
#include <string>

namespace {

using EdgesRun = EdgesFixture;

// kColour goes into the host's options and kPlanesColour is the same colour plane by plane for the
// expected pixels, so the two must stay equal.
constexpr RGBColor kColour{200, 40, 120};
constexpr int32_t kPlanesColour[3] = {200, 40, 120};

// The gallery's masks in groups of a few, one test a group: each mask's
// blend is a run of its own, and the masks are many.
constexpr int32_t kMasksAGroup = 10;

// The parameter is the index of a group's first mask in MaskResources(), a multiple of
// kMasksAGroup.
class EdgesGalleryMasks : public EdgesFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(EdgesGalleryMasks, BlendTheAreaTowardsTheColour)
{
    // 37 x 23 samples each mask down; both hosts' ways to run it meet here.
    const std::span<const int32_t> all = MaskResources();
    // At most kMasksAGroup masks from the parameter on, and the last group takes what remains:
    // with 25 masks the group at 20 holds 5.
    const std::span<const int32_t> masks =
        all.subspan(size_t(GetParam()), std::min(all.size() - size_t(GetParam()), size_t(kMasksAGroup)));
    // An empty group would otherwise pass with nothing checked.
    ASSERT_FALSE(masks.empty());
    for (const int32_t resource : masks) {
        SCOPED_TRACE(resource);
        const ReferenceMask mask = ReadMask(resource);
        EXPECT_EQ(mask.w, 360);
        EXPECT_EQ(mask.h, 360);
        // The mask must not be one value throughout, because the output-differs-from-input check
        // below relies on it.
        EXPECT_NE(*std::min_element(mask.b.begin(), mask.b.end()), *std::max_element(mask.b.begin(), mask.b.end()));
        auto host = MakeHost({PI_HOST_SIG_EDITOR, true, 37, 23, 3, {}, 0, kColour});
        // The run's parameters are this mask with shadow 0.
        Keep(*host, resource, 0);
        ASSERT_EQ(host->Run(false), 0);
        ASSERT_EQ(host->output, ExpectedEdges(*host, resource, 0, kPlanesColour));
        EXPECT_NE(host->output, host->input);
        // One Continue per row, and no advanceState: the plain row protocol.
        EXPECT_EQ(host->continues, 23);
        EXPECT_EQ(host->advanceCalls, 0);
        // Progress is also reported once per row: 23 rows give 23 calls.
        EXPECT_EQ(host->progressCalls, 23);
    }
    // No dialog opens in any of the group's runs.
    EXPECT_EQ(dialogs, 0);
}

// One test per group: the range steps 0, 10, 20 and so on below the mask count, and each test is
// named after its group's first mask resource.
INSTANTIATE_TEST_SUITE_P(Gallery, EdgesGalleryMasks,
                         ::testing::Range(int32_t{0}, int32_t(MaskResources().size()), kMasksAGroup),
                         [](const auto& info) {
                             return "from_mask_" + std::to_string(MaskResources()[size_t(info.param)]);
                         });

// One shadow run: the mask resource, the shadow direction, the picture's size and planes, and the
// filter rectangle.
struct ShadowCase {
    int32_t resource;
    int32_t shadow;
    int32_t width, height;
    int16_t planes;
    Rect filterRect;
};

// Lets gtest print a failing case in words instead of as raw bytes.
void PrintTo(const ShadowCase& c, std::ostream* os)
{
    *os << "mask " << c.resource << " shadow " << c.shadow << " on " << c.width << " x " << c.height << " x " << c.planes;
}

class EdgesShadow : public EdgesFixture, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(EdgesShadow, MatchesTheFormulas)
{
    const ShadowCase& c = GetParam();
    auto host = MakeHost({PI_HOST_SIG_FXGATE, false, c.width, c.height, c.planes, c.filterRect, 0, kColour});
    Keep(*host, c.resource, c.shadow);
    ASSERT_EQ(host->Run(false), 0);
    // A one-plane picture blends towards the mean of the colour, (200 + 40 + 120) / 3 = 120 in
    // plane 0, and the other two entries are zero.
    const int32_t grey[3] = {(200 + 40 + 120) / 3, 0, 0};
    const std::vector<uint8_t> expected = ExpectedEdges(*host, c.resource, c.shadow, c.planes == 1 ? grey : kPlanesColour);
    ASSERT_EQ(host->output, expected);
}

// The index in each name keeps names unique even when a mask and shadow pair repeats.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgesShadow,
    ::testing::Values(ShadowCase{164, 1, 120, 90, 3, {}},             // up-left
                      ShadowCase{154, 2, 90, 120, 3, {}},             // up-right
                      ShadowCase{169, 3, 100, 100, 3, {}},            // down-left
                      ShadowCase{161, 4, 333, 210, 3, {}},            // down-right, mask stretched
                      ShadowCase{162, 4, 80, 60, 1, {}},              // grey: towards the grey of the colour
                      ShadowCase{164, 0, 70, 50, 3, {10, 12, 40, 60}}, // a selection: the rest is kept
                      ShadowCase{190, 2, 1, 40, 3, {}},               // one column
                      ShadowCase{157, 1, 40, 1, 1, {}}),              // one row
    [](const auto& info) { return "mask" + std::to_string(info.param.resource) + "_shadow" +
                                  std::to_string(info.param.shadow) + "_" + std::to_string(info.index); });

TEST_F(EdgesRun, AnAbortStopsAtTheRowItReached)
{
    auto host = MakeHost({PI_HOST_SIG_EDITOR, true, 30, 20, 3, {}, 0, kColour});
    Keep(*host, 164, 0);
    // The host aborts at its fifth progress call, so rows 0 to 4 are filtered and every byte from
    // row 5 on must still be the input.
    host->abortAtProgress = 5;
    EXPECT_EQ(host->Run(false), userCanceledErr);
    const std::vector<uint8_t> whole = ExpectedEdges(*host, 164, 0, kPlanesColour);
    // 30 pixels of 3 planes make 90 bytes a row.
    const size_t rowBytes = 30 * 3;
    EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + 5 * rowBytes, host->output.begin()));
    EXPECT_TRUE(std::equal(host->input.begin() + 5 * rowBytes, host->input.end(), host->output.begin() + 5 * rowBytes));
    // Even after the abort, the last selector called is Finish.
    EXPECT_EQ(host->calls.back(), (std::pair<int16_t, int16_t>{filterSelectorFinish, 0}));
}

TEST_F(EdgesRun, PicturesOtherThanGreyOrColourAndUnknownMasksAreRefused)
{
    // A four-plane picture is refused with filterBadMode and the picture is left untouched.
    auto four = MakeHost({PI_HOST_SIG_EDITOR, true, 8, 8, 4, {}});
    Keep(*four, 164, 0);
    EXPECT_EQ(four->Run(false), filterBadMode);
    EXPECT_EQ(four->output, four->input);

    auto host = MakeHost({PI_HOST_SIG_EDITOR, true, 8, 8, 3, {}});
    Keep(*host, 999, 0); // no such mask
    EXPECT_EQ(host->Run(false), filterBadParameters);
    EXPECT_EQ(host->output, host->input);

    // Selectors 6, -1 and 300 each give filterBadParameters.
    host->Reset();
    for (const int16_t selector : {int16_t(6), int16_t(-1), int16_t(300)})
        EXPECT_EQ(host->Call(selector), filterBadParameters);
}

TEST_F(EdgesRun, ParametersResetTheBlockAndAboutSaysWhoMadeIt)
{
    auto host = MakeHost({});
    host->Reset();
    ASSERT_EQ(host->Call(filterSelectorParameters), 0);
    ASSERT_TRUE(IsValidHostHandle(host->parameters));
    // Parameters makes a block of 28 bytes.
    EXPECT_EQ(GetHostHandleSize(host->parameters), 28);
    // Filling the block with other values shows that a second Parameters call resets it: dialog
    // on, and mask, shadow and row counter back to 0.
    Block(*host) = EdgesBlock{0, 164, 3, {0, 0, 0}, 9};
    ASSERT_EQ(host->Call(filterSelectorParameters), 0);
    const EdgesBlock& b = Block(*host);
    EXPECT_EQ(b.showDialog, 1);
    EXPECT_EQ(b.mask, 0);
    EXPECT_EQ(b.shadow, 0);
    EXPECT_EQ(b.rowCounter, 0);

    AboutRecord about{};
    EXPECT_EQ(host->CallAbout(&about), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Quendle Software Edges");
}

TEST_F(EdgesRun, KeptParametersGiveTheSamePixelsAgainWithNoPointersInTheBlock)
{
    auto host = MakeHost({PI_HOST_SIG_EDITOR, true, 50, 40, 3, {}, 0, kColour});
    Keep(*host, 167, 4);
    ASSERT_EQ(host->Run(false), 0);
    const std::vector<uint8_t> first = host->output;
    const EdgesBlock& b = Block(*host);
    // The reserved words must be zero after a run, because the block is kept with no pointers in
    // it.
    EXPECT_EQ(b.reserved[0] | b.reserved[1] | b.reserved[2], 0);
    // The output is reset to the input so that the second run starts from the same picture as the
    // first.
    host->output = host->input;
    ASSERT_EQ(host->Run(false), 0);
    EXPECT_EQ(host->output, first);
}

} // namespace
