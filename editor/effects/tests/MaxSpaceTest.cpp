// The space the filter record offers a module (maxSpace), which it may
// take all of: what is free less the reserve the program keeps to live
// under a hard limit, or three times the selection where that is more.
#include "editor/effects/FilterRun.h"

#include "base/tests/MemoryReadingScope.h"

#include <gtest/gtest.h>

#include <climits>

TEST(FilterRunMaxSpace, IsWhatIsFreeBeyondTheReserveOrThreeTimesTheSelection)
{
    constexpr int64_t kMB = int64_t(1) << 20;
    struct Case {
        const char* name;
        uint64_t reading;
        int64_t selectionBytes;
        int32_t maxSpace;
    };
    const Case cases[] = {
        {"plenty free", uint64_t(100) << 20, kMB, int32_t(84 * kMB)},
        {"the selection larger", uint64_t(100) << 20, 40 * kMB, int32_t(120 * kMB)},
        {"no more than the reserve free", uint64_t(10) << 20, 1000, 3000},
        {"more than 2 GB free", uint64_t(6) << 30, kMB, INT32_MAX},
        {"a selection of more than 2 GB", uint64_t(100) << 20, 1000 * kMB, INT32_MAX},
    };
    static uint64_t reading;
    const MemoryReadingScope scope([] { return reading; });
    for (const Case& c : cases) {
        reading = c.reading;
        EXPECT_EQ(FilterRun::MaxSpace(c.selectionBytes), c.maxSpace) << c.name;
    }
}
