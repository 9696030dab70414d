#include "base/QnHugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

} // namespace

// Sizes below, at and past a huge page, with every byte written and read
// back: the alignment's trimmed ends never cut into the memory handed out.
TEST(HugePages, MemoryIsAlignedAndWholeForEverySize)
{
    for (const size_t bytes : {size_t(1), size_t(4096), kHugePage - 1, kHugePage, kHugePage + 1, 3 * kHugePage + 17}) {
        void* at = QnMapHugePages(bytes);
        ASSERT_NE(at, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(at) % kHugePage, 0u) << bytes;
        auto* p = static_cast<uint8_t*>(at);
        std::memset(p, 0x5a, bytes);
        EXPECT_EQ(p[0], 0x5a);
        EXPECT_EQ(p[bytes - 1], 0x5a);
        QnUnmapHugePages(at, bytes);
    }
    EXPECT_EQ(QnMapHugePages(0), nullptr);
    // Sizes whose rounding up would wrap round to a few bytes get nothing.
    for (const size_t bytes : {SIZE_MAX, SIZE_MAX - kHugePage, SIZE_MAX - 2 * kHugePage + 1})
        EXPECT_EQ(QnMapHugePages(bytes), nullptr) << bytes;
}

TEST(HugePages, ABufferMovesWithItsBytes)
{
    QnHugePageBuffer buffer(5'000'000);
    ASSERT_TRUE(buffer);
    buffer.Data()[4'999'999] = 7;
    QnHugePageBuffer moved(std::move(buffer));
    EXPECT_FALSE(buffer);
    EXPECT_EQ(moved.Data()[4'999'999], 7);
    QnHugePageBuffer other(10);
    other = std::move(moved);
    EXPECT_EQ(other.Data()[4'999'999], 7);
    EXPECT_FALSE(QnHugePageBuffer(0));
}
