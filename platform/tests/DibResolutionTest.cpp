// Resolutions between dots per inch and the pixels per metre that bitmap
// headers carry: the system's rounding both ways, and no overflow for a
// resolution read from a file or reported by a device, however large.
#include <gtest/gtest.h>

#include <climits>

#include "platform/Dib.h"

TEST(DibResolution, PixelsPerMetreOfAnyResolution)
{
    const struct {
        int32_t dpi;
        int32_t pelsPerMeter;
    } cases[] = {
        {300, 11811},
        {72, 2834},
        {0, 0},
        {-300, -11811},
        {21474836, 845465984},  // the last whose hundredfold fits 32 bits
        {21474837, 845466023},
        {54546084, 2147483622},
        {54546085, INT_MAX},  // what the largest pixels per metre read back as
        {INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::PelsPerMeterFromDpi(c.dpi), c.pelsPerMeter) << c.dpi;
    for (int32_t dpi : {72, 96, 150, 300, 600, 2400})
        EXPECT_EQ(platform::DpiFromPelsPerMeter(platform::PelsPerMeterFromDpi(dpi)), dpi);
}
