// A picture as photographs are, sample by sample: broad smooth shading, a
// dark round shape with a soft rim, and grain, so that neighbouring pixels
// differ a little almost everywhere and much nowhere.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

inline uint8_t Photo(int32_t x, int32_t y, int32_t k)
{
    const double shade = 115 + 55 * std::sin(x * 0.031 + k * 0.7) * std::cos(y * 0.043 - k * 0.4) +
                         25 * std::sin((x + 2 * y) * 0.011);
    const double r = std::hypot(x - 150.0, y - 95.0);
    const double shape = r < 50 ? -60 : r < 58 ? -60 * (58 - r) / 8 : 0;
    const uint32_t hash = (uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(k) * 83492791u) * 2654435761u;
    const int32_t grain = int32_t(hash >> 28) - 8;
    return uint8_t(std::clamp(int32_t(shade + shape) + grain, 0, 255));
}
