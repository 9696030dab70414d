// Packed device-independent bitmaps (the info header, the colour table, the
// rows) as images and back: pictures come to the windows as DIBs from the
// clipboard, the programs' bitmap resources and the album's thumbnails.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QImage;

namespace fw {

// The picture of an uncompressed 1, 4, 8, 24 or 32-bit DIB as a 32-bit
// image, or nothing when the DIB is damaged or of another kind.
std::optional<QImage> DibToImage(std::span<const uint8_t> dib);
// The image as a bottom-up 24-bit DIB with a 40-byte header.
std::vector<uint8_t> ImageToDib24(const QImage& image);

}  // namespace fw
