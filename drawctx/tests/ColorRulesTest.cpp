/*
 * Checks the colour rules. These give each picture type its natural options and the effective form
 * of a request. They adjust options for a palette display or a low-colour display, and decide fast
 * drawing and availability for a given ZvDisplay. The last test covers the remembered per-depth
 * colour counts. DisplayScope and DepthChoicesScope from the shared test support put back the
 * process-wide state that the exported checks and ZvSetDepthCurrent change.
 */
#include "drawctx/ZvColorRules.h"
#include "drawctx/ZvDrawContext.h"

#include <gtest/gtest.h>

#include "DrawTestSupport.h"

TEST(ColorRules, NaturalAndEffectiveOptionsPerType)
{
    // For one picture type: its natural options, and what a request turns into.
    struct Case {
        int type;
        ZV_CDOPT natural;
        ZV_CDOPT requested, effective;
    };
    const Case cases[] = {
        {1, {0, 1, 2, 2}, {1, 0, 16, 7}, {0, 1, 2, 2}},          // optimised >= 2 colours: own palette
        {2, {1, 1, 16, 3}, {1, 0, 16, 15}, {1, 1, 16, 3}},
        {2, {1, 1, 16, 3}, {1, 0, 216, 21}, {1, 0, 216, 21}},    // uniform stays
        {4, {1, 1, 256, 3}, {1, 0, 100, 7}, {1, 0, 100, 7}},     // fewer than its palette
        {8, {0, 0, 256, 0}, {0, 1, 256, 0}, {0, 1, 256, 2}},
        {16, {1, 0, 16777216, 1}, {1, 1, 256, 3}, {1, 0, 16777216, 1}},
        {16, {1, 0, 16777216, 1}, {1, 0, 256, 7}, {1, 0, 256, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZV_CDOPT(ZvNaturalOptions(c.type)), c.natural) << c.type;
        // A request can be replaced by the type's natural options, as with type 2 and 16 optimised
        // colours. It can also stand, as the 216-colour uniform choice does.
        EXPECT_EQ(ZvEffectiveOptions(c.requested, c.type), c.effective) << c.type;
    }
}

TEST(ColorRules, TrueColourOnA256EntryPaletteWith20Reserved)
{
    bool fallback = false;
    const ZV_CDOPT truecolour(1, 0, 16777216, 1);
    // With 20 of 256 entries reserved, true colour becomes a 235-colour optimised palette, flags
    // 15. When 1 is passed, it becomes the 216-colour uniform form instead and fallback is set.
    EXPECT_EQ(ZvAdjustForPaletteDisplay(truecolour, WA_TYPE_RGB, 0, 256, 20, fallback), ZV_CDOPT(1, 0, 235, 15));
    EXPECT_FALSE(fallback);
    EXPECT_EQ(ZvAdjustForPaletteDisplay(truecolour, WA_TYPE_RGB, 1, 256, 20, fallback), ZV_CDOPT(1, 0, 216, 21));
    EXPECT_TRUE(fallback);
    // A 1-bit picture keeps its own two colours.
    EXPECT_EQ(ZvAdjustForPaletteDisplay(truecolour, WA_TYPE_1BIT, 0, 256, 20, fallback), ZV_CDOPT(0, 1, 2, 2));
    EXPECT_EQ(ZvAdjustForPaletteDisplay(ZV_CDOPT(1, 0, 216, 21), WA_TYPE_4BIT, 1, 256, 20, fallback),
              ZV_CDOPT(1, 0, 216, 21));
}

TEST(ColorRules, SixteenColourDisplay)
{
    struct Case {
        ZV_CDOPT in, out;
    };
    // Colour options become 16 colours with flags 21, and grey options become 4 grey with flags
    // 18, unless the input is already 4 grey with flags 8.
    const Case cases[] = {
        {{1, 0, 16, 21}, {1, 0, 16, 21}},
        {{1, 0, 216, 21}, {1, 0, 16, 21}},   // kind 5 has bit 0
        {{1, 0, 256, 15}, {1, 0, 16, 21}},   // optimised (kind 7) too
        {{1, 0, 32768, 2 * 8 | 0}, {0, 0, 4, 18}},
        {{0, 0, 4, 8}, {0, 0, 4, 8}},
        {{0, 0, 16, 8}, {0, 0, 4, 18}},
        {{1, 1, 256, 3}, {1, 0, 16, 21}},
        {{0, 1, 2, 2}, {0, 0, 4, 18}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZvAdjustForLowColorDisplay(c.in), c.out) << c.in.colors << " " << c.in.flags;
}

TEST(ColorRules, SlowAndSupportedOptionsPerDisplay)
{
    // A palette display of 8 bits with 256 entries and 20 reserved, a 4-bit display without a
    // palette, and a default-constructed ZvDisplay that the tests treat as true colour.
    const ZvDisplay palette{true, 8, 256, 20}, low{false, 4, 0, 0}, trueColour{};
    const ZV_CDOPT optimised(1, 0, 256, 15), direct(1, 1, 256, 3), grey16(0, 0, 16, 8), huge(1, 0, 16777216, 1);
    EXPECT_EQ(ZvIsFastDrawAllowed(palette, WA_TYPE_RGB, direct), 1);
    EXPECT_EQ(ZvIsFastDrawAllowed(palette, WA_TYPE_8BIT, direct), 0);
    EXPECT_EQ(ZvIsFastDrawAllowed(palette, WA_TYPE_RGB, huge), 1);
    EXPECT_EQ(ZvIsFastDrawAllowed(low, WA_TYPE_RGB, optimised), 0);
    EXPECT_EQ(ZvIsFastDrawAllowed(trueColour, WA_TYPE_RGB, optimised), 1);
    EXPECT_EQ(ZvIsFastDrawAllowed(trueColour, WA_TYPE_RGB, huge), 0);

    int supported = -1;
    // The return value and the supported out value differ here: 1 with supported 0.
    EXPECT_EQ(ZvIsOptionAvailable(palette, WA_TYPE_RGB, huge, supported), 1);
    EXPECT_EQ(supported, 0);
    EXPECT_EQ(ZvIsOptionAvailable(low, WA_TYPE_GRAY, grey16, supported), 1);
    EXPECT_EQ(supported, 0);
    EXPECT_EQ(ZvIsOptionAvailable(low, WA_TYPE_8BIT, direct, supported), 1);
    EXPECT_EQ(supported, 0);
    EXPECT_EQ(ZvIsOptionAvailable(trueColour, WA_TYPE_RGB, ZV_CDOPT(1, 0, 100, 5), supported), 0);
    EXPECT_EQ(supported, 0);

    // The exported forms read the recorded display.
    DisplayScope d(palette);
    EXPECT_EQ(IsFastDrawAllowed(WA_TYPE_RGB, huge), 1);
    EXPECT_EQ(IsOptionAvailable(WA_TYPE_RGB, huge, supported), 1);
    EXPECT_EQ(supported, 0);
    // The DC form judges by the context instead of the recorded display, so it returns 0.
    EXPECT_EQ(IsFastDrawAllowedForDC(nullptr, WA_TYPE_RGB, huge), 0); // the suite's contexts are 24-bit
}

TEST(ColorRules, DepthRowsKeepTheLastChosenCountInRange)
{
    // ZvSetDepthCurrent changes process-wide counts, so they are saved here and restored when the
    // test ends.
    const DepthChoicesScope kept;
    EXPECT_EQ(ZvDepthTableRow(16)->current, 1048576u);
    // Row 13 clamps to the range 16 to 256: 300 becomes 256, 8 becomes 16, and 100 stays and is
    // remembered.
    EXPECT_EQ(ZvSetDepthCurrent(13, 300), 256u);
    EXPECT_EQ(ZvSetDepthCurrent(13, 8), 16u);
    EXPECT_EQ(ZvSetDepthCurrent(13, 100), 100u);
    EXPECT_EQ(ZvDepthTableRow(13)->current, 100u);
    // Codes outside 1 to 16 have no row.
    EXPECT_EQ(ZvDepthTableRow(0), nullptr);
    EXPECT_EQ(ZvDepthTableRow(17), nullptr);
}
