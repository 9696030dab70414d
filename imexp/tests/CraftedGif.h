// GIF files written byte by byte, so that a case can end or break exactly
// where it means to: a 2 x 2 logical screen, a palette of red and blue, and
// frames of one colour each. Every LZW code follows a clear code, so the
// codes stay three bits wide and no outside encoder is needed.
#pragma once

#include <cstdint>
#include <string>

namespace craftedgif {

inline std::string LittleEndian16(uint16_t value) { return {char(value & 0xFF), char(value >> 8)}; }

// The signature, the logical screen and its palette (index 0 red, 1 blue).
inline std::string Head()
{
    return "GIF89a" + LittleEndian16(2) + LittleEndian16(2) + std::string{char(0x80), 0, 0} +
           std::string{char(255), 0, 0, 0, 0, char(255)};
}

// A graphics control block: no transparency, a delay of 1/10 s.
inline std::string FrameControl() { return std::string{'!', char(0xF9), 4, 0, 10, 0, 0, 0}; }

// The image descriptor of a 2 x 2 frame at the screen's corner.
inline std::string Descriptor()
{
    return ',' + LittleEndian16(0) + LittleEndian16(0) + LittleEndian16(2) + LittleEndian16(2) + std::string(1, '\0');
}

// The image data of four pixels of one index: the code size, one data
// block of clear, index, clear, index, ... and the end code, the block
// terminator.
inline std::string Data(uint8_t index)
{
    std::string codes;
    uint32_t bits = 0;
    int held = 0;
    const auto put = [&](uint32_t code) {
        bits |= code << held;
        held += 3;
        while (held >= 8) {
            codes += char(bits & 0xFF);
            bits >>= 8;
            held -= 8;
        }
    };
    for (int pixel = 0; pixel < 4; ++pixel) {
        put(4);
        put(index);
    }
    put(5);
    if (held > 0)
        codes += char(bits & 0xFF);
    return std::string{2, char(codes.size())} + codes + std::string(1, '\0');
}

inline std::string Frame(uint8_t index) { return FrameControl() + Descriptor() + Data(index); }

inline const std::string kTrailer = ";";

} // namespace craftedgif
