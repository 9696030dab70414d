// The orientation a camera records in a JPEG's Exif block: the TIFF code
// (1 to 8) of how the stored rows are to be turned or mirrored to show.
#pragma once

#include <cstdint>
#include <span>

namespace imexp {

// The orientation in the payload of an APP1 marker ("Exif" and the TIFF
// structure after it, either byte order): 0 for a payload that is not Exif
// (another APP1 may be); 1 (as stored) for an Exif block with no valid
// orientation, or whose offsets lead outside it.
uint16_t ExifOrientation(std::span<const uint8_t> app1);

} // namespace imexp
