// An animated PNG written chunk by chunk, as animation programs write one:
// a 2 x 2 colour picture (IDAT) and the animation's chunks around it (acTL,
// fcTL, fdAT). No outside encoder is needed: the pixels go in stored deflate
// blocks, with the checksums computed here.
#pragma once

#include <cstdint>
#include <string>

namespace animatedpng {

inline uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string BigEndian(uint32_t value, int bytes = 4)
{
    std::string out;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out += char(uint8_t(value >> shift));
    return out;
}

inline void PutChunk(std::string& png, const char* type, const std::string& data)
{
    png += BigEndian(uint32_t(data.size()));
    const std::string body = type + data;
    png += body + BigEndian(Crc32(body));
}

// A zlib stream of one stored block: the rows of a 2 x 2 RGB picture of
// one colour, each after its filter byte 0.
inline std::string Pixels(uint8_t red, uint8_t green, uint8_t blue)
{
    std::string raw;
    for (int row = 0; row < 2; ++row)
        raw += std::string{'\0', char(red), char(green), char(blue), char(red), char(green), char(blue)};
    uint32_t a = 1, b = 0;
    for (const char c : raw) {
        a = (a + uint8_t(c)) % 65521u;
        b = (b + a) % 65521u;
    }
    const uint16_t n = uint16_t(raw.size());
    std::string z = "\x78\x01\x01";
    z += char(n & 0xFF);
    z += char(n >> 8);
    z += char(~n & 0xFF);
    z += char((~n >> 8) & 0xFF);
    return z + raw + BigEndian((b << 16) | a);
}

// frames: what acTL counts (none written for 0); pictureIsFrame: an fcTL
// before the IDAT makes the picture the first frame. The picture is red;
// the frames after it (in fdAT) are blue. held: the frames written after
// the picture, when not as many as acTL counts; dataless: the last of them
// has its fcTL but no fdAT.
inline std::string AnimatedPng(uint32_t frames, bool pictureIsFrame, int held = -1, bool dataless = false)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", BigEndian(2) + BigEndian(2) + std::string{8, 2, 0, 0, 0});
    if (frames)
        PutChunk(png, "acTL", BigEndian(frames) + BigEndian(0));
    uint32_t sequence = 0;
    // Sequence number, size, place, delay 1/10 s, no disposal, source over.
    const auto frameControl = [&] {
        PutChunk(png, "fcTL",
                 BigEndian(sequence++) + BigEndian(2) + BigEndian(2) + BigEndian(0) + BigEndian(0) +
                     BigEndian(1, 2) + BigEndian(10, 2) + std::string{0, 0});
    };
    if (pictureIsFrame)
        frameControl();
    PutChunk(png, "IDAT", Pixels(255, 0, 0));
    if (held < 0)
        held = int(frames) - (pictureIsFrame ? 1 : 0);
    for (int frame = 0; frame < held; ++frame) {
        frameControl();
        if (!dataless || frame + 1 < held)
            PutChunk(png, "fdAT", BigEndian(sequence++) + Pixels(0, 0, 255));
    }
    PutChunk(png, "IEND", "");
    return png;
}

} // namespace animatedpng
