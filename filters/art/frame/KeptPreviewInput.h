// What a preview reads of the picture around its crop: how far its pixels
// reach beyond the crop, the band of rows that makes, and the host's pixels
// read for it, kept while the dialog is open (the host's picture does not
// change under a modal dialog), so that a crop moved inside them reads only
// itself again.
#pragma once

#include "filters/sdk/PIFilter.h"

#include <cstdint>
#include <vector>

// Rows and columns beyond a crop that the pixels of its preview read.
struct PreviewReach {
    int32_t left = 0;
    int32_t right = 0;
    int32_t above = 0;
    int32_t below = 0;

    // The crop with the reach around it, inside the filter area.
    Rect Around(const Rect& crop, const Rect& area) const;
};

// Whether outer holds inner whole (an empty inner is held by nothing).
bool Holds(const Rect& outer, const Rect& inner);

// Picture rows top .. bottom, row y from column left + slant * (y - top) up
// to right + slant * (y - top), inside the area: a rectangle when slant is
// 0, a band down the diagonal when it is 1. Every row holds a pixel.
struct PreviewBand {
    Rect area{0, 0, 0, 0};
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t slant = 0;

    static PreviewBand Of(const Rect& rect, const Rect& area);
    int32_t RowLeft(int32_t y) const;
    int32_t RowRight(int32_t y) const;
    bool Empty() const { return top >= bottom || left >= right; }
    // The smallest rectangle holding the band.
    Rect Bounds() const;
    // Rectangles of up to rows rows each, top down, that together hold the
    // band, each from its first row's left end to its last row's right end.
    std::vector<Rect> Strips(int32_t rows) const;
    bool Holds(const PreviewBand& inner) const;
    bool operator==(const PreviewBand& o) const;
};

class KeptPreviewInput {
public:
    bool Holds(const PreviewBand& b) const { return rowsKept_ == band_.bottom - band_.top && band_.Holds(b); }
    // Keeps the host's pixels of part (rows of rowBytes bytes, planes bytes
    // a pixel) that lie in band, unless the kept ones hold band already; a
    // band is held once every row of it was kept. False when memory runs
    // out, with nothing kept.
    bool Keep(const PreviewBand& band, const Rect& part, const uint8_t* data, int32_t rowBytes, int32_t planes);
    void Clear();

    // The kept pixel at picture column x, row y.
    const uint8_t* At(int32_t x, int32_t y) const
    {
        return data_.data() + offsets_[size_t(y - band_.top)] + size_t(x - band_.RowLeft(y)) * size_t(planes_);
    }
    // Bytes from one kept row to the next, for a rectangle.
    int32_t RowBytes() const { return (band_.right - band_.left) * planes_; }

private:
    // At least the kept rows' bytes: a fetch that keeps others reuses it.
    std::vector<uint8_t> data_;
    std::vector<size_t> offsets_;
    std::vector<uint8_t> rowKept_;
    PreviewBand band_;
    int32_t rowsKept_ = 0;
    int32_t planes_ = 0;
};
