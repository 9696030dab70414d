// Pictures the art filters' tests paint: a texture that is flat nowhere, and
// stairs and bars that give Note paper seams and long shading runs.
#pragma once

#include <cstdint>

// A texture of samples 20 .. 179 that is flat nowhere.
inline uint8_t Texture(int32_t x, int32_t y, int32_t k)
{
    return uint8_t((x * 37 + y * 11 + k * 50 + (x * y) % 7 * 9) % 160 + 20);
}

// Bands of 20 rows of three kinds: stairs of 22 every 8 columns, rising
// within each step and falling back every 80 columns; bright bars on a dark
// ground; and a dark ground with one bright stripe near the right edge, on
// the lowest level all the way to it.
inline uint8_t StairsAndBars(int32_t x, int32_t y, int32_t k)
{
    switch (y / 20 % 3) {
    case 0: return uint8_t((x + y) / 8 % 10 * 22 + (x + y) % 8 + k * 5);
    case 1: return uint8_t((x + y) % 19 < 7 ? 200 + k * 10 : 2 + k);
    default: return uint8_t(x >= 250 && x < 262 ? 220 : 3 + x * k % 4);
    }
}
