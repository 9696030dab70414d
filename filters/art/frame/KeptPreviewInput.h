// What a preview reads of the picture around its crop: how far its pixels
// reach beyond the crop, and the host's pixels read for it, kept while the
// dialog is open (the host's picture does not change under a modal
// dialog), so that a crop moved inside them reads only itself again.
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

class KeptPreviewInput {
public:
    bool Holds(const Rect& r) const { return ::Holds(rect_, r); }
    // Keeps the host's pixels of input (rows of rowBytes bytes, planes
    // bytes a pixel) unless the kept ones hold them already; false when
    // memory runs out, with nothing kept.
    bool Keep(const Rect& input, const uint8_t* data, int32_t rowBytes, int32_t planes);
    void Clear();

    // The kept pixel at picture column x, row y.
    const uint8_t* At(int32_t x, int32_t y) const
    {
        return data_.data() + size_t(y - rect_.top) * size_t(RowBytes()) + size_t(x - rect_.left) * size_t(planes_);
    }
    int32_t RowBytes() const { return (rect_.right - rect_.left) * planes_; }

private:
    // At least the kept rows' bytes: a fetch that keeps others reuses it.
    std::vector<uint8_t> data_;
    Rect rect_{0, 0, 0, 0};
    int32_t planes_ = 0;
};
