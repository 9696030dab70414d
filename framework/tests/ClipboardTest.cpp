// Pictures through the clipboard as packed 24-bit DIBs, rendered on demand.
#include <gtest/gtest.h>

#include "framework/Clipboard.h"
#include "framework/tests/SmallDib.h"

namespace {

TEST(Clipboard, DibGoesOutAndComesBackByteForByte)
{
    const auto dib = SmallDib();
    ASSERT_TRUE(fw::Clipboard::SetDib(dib));
    EXPECT_TRUE(fw::Clipboard::HasDib());
    const auto back = fw::Clipboard::GetDib();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, dib);
}

TEST(Clipboard, DelayedDibIsMadeOnlyWhenPasted)
{
    int made = 0;
    ASSERT_TRUE(fw::Clipboard::SetDibProvider([&] {
        ++made;
        return SmallDib();
    }));
    EXPECT_EQ(made, 0);
    const auto back = fw::Clipboard::GetDib();
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, SmallDib());
}

TEST(Clipboard, DamagedDibsAreRefused)
{
    auto shortRows = SmallDib();
    shortRows.resize(50);
    auto badDepth = SmallDib();
    badDepth[14] = 7;
    auto hugeWidth = SmallDib();
    hugeWidth[7] = 0x7F;
    for (const auto& dib : {shortRows, badDepth, hugeWidth, std::vector<uint8_t>(10, 0)})
        EXPECT_FALSE(fw::Clipboard::SetDib(dib));
}

}  // namespace
