/*
 * Converts between packed DIB bytes and QImage. DibToImage checks the layout that
 * platform::ReadDibLayout reads, and rejects compressed, unsupported or truncated data. It then
 * decodes each row into a 32-bit image and turns bottom-up rows upright. ImageToDib24 does the
 * reverse and writes a bottom-up 24-bit DIB with no colour table.
 */
#include "framework/DibImage.h"

#include <QImage>

#include "platform/Dib.h"

namespace fw {

std::optional<QImage> DibToImage(std::span<const uint8_t> dib)
{
    const auto layout = platform::ReadDibLayout(dib, nullptr);
    if (!layout || layout->headerSize < platform::BITMAPINFOHEADER::kSize || layout->header.biPlanes != 1)
        return std::nullopt;
    const platform::BITMAPINFOHEADER& h = layout->header;
    const uint16_t bits = h.biBitCount;
    if (h.biCompression != platform::BI_RGB || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return std::nullopt;
    const int64_t width = h.biWidth;
    const int64_t height = layout->height;
    // The dimensions are capped, so the casts to int for QImage stay in range.
    if (width > 65535 || height > 65535)
        return std::nullopt;
    const size_t rowBytes = h.RowBytes();
    const size_t pixelsAt = layout->bitsOffset;
    // Dividing instead of multiplying rows by rowBytes keeps this check from overflowing; the
    // bytes after bitsOffset must hold height full rows.
    if (pixelsAt > dib.size() || (dib.size() - pixelsAt) / rowBytes < static_cast<size_t>(height))
        return std::nullopt;

    std::vector<QRgb> colours;
    for (const platform::RGBQUAD& q : layout->palette)
        colours.push_back(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue));
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (int64_t y = 0; y < height; ++y) {
        // A bottom-up DIB stores the last image row first: with a height of 3, image row 0 comes
        // from stored row 2.
        const int64_t stored = layout->topDown ? y : height - 1 - y;
        const uint8_t* row = dib.data() + pixelsAt + static_cast<size_t>(stored) * rowBytes;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (int64_t x = 0; x < width; ++x) {
            switch (bits) {
            // Stored bytes run blue, green, red; the fourth byte of a 32-bit pixel is ignored.
            case 24: out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
            case 32: out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]); break;
            default: {
                const size_t bitAt = static_cast<size_t>(x) * bits;
                // Pixels are packed from the high bit. For 4 bits at x = 1, bitAt is 4, the shift
                // is 8-4-4=0, and the mask 0xF takes the low nibble.
                const unsigned index = (row[bitAt / 8] >> (8 - bits - bitAt % 8)) & ((1u << bits) - 1);
                // An index beyond the colour table becomes black.
                out[x] = index < colours.size() ? colours[index] : qRgb(0, 0, 0);
            }
            }
        }
    }
    return image;
}

std::vector<uint8_t> ImageToDib24(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    platform::BITMAPINFOHEADER header;
    header.biWidth = image.width();
    header.biHeight = image.height();
    header.biBitCount = 24;
    const size_t rowBytes = header.RowBytes();
    header.biSizeImage = static_cast<uint32_t>(rowBytes * static_cast<size_t>(image.height()));
    // The vector starts zero-filled, so the padding at the end of each row stays zero.
    std::vector<uint8_t> dib(platform::BITMAPINFOHEADER::kSize + header.biSizeImage, 0);
    header.Write(dib.data());
    for (int y = 0; y < image.height(); ++y) {
        // Rows are written bottom-up: image row 0 goes into the last stored row.
        uint8_t* row = dib.data() + platform::BITMAPINFOHEADER::kSize + static_cast<size_t>(image.height() - 1 - y) * rowBytes;
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[3 * x] = static_cast<uint8_t>(qBlue(in[x]));
            row[3 * x + 1] = static_cast<uint8_t>(qGreen(in[x]));
            row[3 * x + 2] = static_cast<uint8_t>(qRed(in[x]));
        }
    }
    return dib;
}

}  // namespace fw
