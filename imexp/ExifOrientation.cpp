#include "imexp/ExifOrientation.h"

#include <cstring>

namespace imexp {

namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;

// The TIFF structure inside the block, read in its own byte order; every
// read answers 0 past its end.
class TiffBytes {
public:
    TiffBytes(std::span<const uint8_t> bytes, bool bigEndian) : bytes_(bytes), big_(bigEndian) {}
    uint32_t Get16(uint64_t at) const
    {
        if (at + 2 > bytes_.size())
            return 0;
        const uint8_t* p = bytes_.data() + at;
        return big_ ? uint32_t(p[0] << 8 | p[1]) : uint32_t(p[1] << 8 | p[0]);
    }
    uint32_t Get32(uint64_t at) const
    {
        return big_ ? Get16(at) << 16 | Get16(at + 2) : Get16(at + 2) << 16 | Get16(at);
    }
    uint64_t Size() const { return bytes_.size(); }

private:
    std::span<const uint8_t> bytes_;
    bool big_;
};

} // namespace

uint16_t ExifOrientation(std::span<const uint8_t> app1)
{
    static const uint8_t kExif[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (app1.size() < 6 || std::memcmp(app1.data(), kExif, 6) != 0)
        return 0;
    if (app1.size() < 6 + 8)
        return 1;
    const std::span<const uint8_t> tiff = app1.subspan(6);
    if (tiff[0] != tiff[1] || (tiff[0] != 'I' && tiff[0] != 'M'))
        return 1;
    const TiffBytes in(tiff, tiff[0] == 'M');
    if (in.Get16(2) != 42)
        return 1;
    // The first directory: a count, then entries of 12 bytes (tag, type,
    // count, and a value of up to four bytes in place).
    const uint64_t directory = in.Get32(4);
    const uint64_t entries = in.Get16(directory);
    for (uint64_t i = 0; i < entries; ++i) {
        const uint64_t entry = directory + 2 + 12 * i;
        if (entry + 12 > in.Size())
            break;
        if (in.Get16(entry) != kOrientationTag)
            continue;
        const uint32_t value = in.Get16(entry + 8);
        if (in.Get16(entry + 2) != kShortType || in.Get32(entry + 4) < 1 || value < 1 || value > 8)
            return 1;
        return uint16_t(value);
    }
    return 1;
}

} // namespace imexp
