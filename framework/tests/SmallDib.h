// A 3 x 2 packed 24-bit DIB whose bytes tell their places apart.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Dib.h"

// Bottom-up rows of 9 bytes padded to 12: the bottom row 10..18, the top
// row 100..108, each pixel blue, green, red.
inline std::vector<uint8_t> SmallDib()
{
    platform::BITMAPINFOHEADER h;
    h.biWidth = 3;
    h.biHeight = 2;
    h.biSizeImage = 24;
    std::vector<uint8_t> dib(40 + 24, 0);
    h.Write(dib.data());
    for (int i = 0; i < 9; ++i) {
        dib[40 + i] = static_cast<uint8_t>(10 + i);       // bottom row
        dib[40 + 12 + i] = static_cast<uint8_t>(100 + i);  // top row
    }
    return dib;
}
