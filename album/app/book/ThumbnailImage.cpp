/*
 * Decodes a thumbnail block's DIB into a QImage, empty on any failure.
 */
#include "album/app/book/ThumbnailImage.h"

#include "framework/DibImage.h"

QImage ThumbnailImage(const AlbumThumbnailBlock& block)
{
    const auto layout = AlbumThumbnailLayout(block);
    if (!layout)
        return {};
    // Only the bytes up to the last pixel row go to the decoder.
    const size_t end = layout->bitsOffset + layout->header.RowBytes() * size_t(layout->height);
    const auto image = fw::DibToImage(std::span(block).first(end));
    return image ? *image : QImage();
}
