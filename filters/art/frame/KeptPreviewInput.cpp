#include "filters/art/frame/KeptPreviewInput.h"

#include <algorithm>
#include <cstring>
#include <new>

Rect PreviewReach::Around(const Rect& crop, const Rect& area) const
{
    const auto clip = [](int64_t v, int32_t lo, int32_t hi) { return int16_t(std::clamp<int64_t>(v, lo, hi)); };
    return Rect{clip(int64_t(crop.top) - above, area.top, area.bottom),
                clip(int64_t(crop.left) - left, area.left, area.right),
                clip(int64_t(crop.bottom) + below, area.top, area.bottom),
                clip(int64_t(crop.right) + right, area.left, area.right)};
}

bool Holds(const Rect& outer, const Rect& inner)
{
    return inner.top < inner.bottom && inner.left < inner.right && outer.top <= inner.top &&
           outer.left <= inner.left && inner.bottom <= outer.bottom && inner.right <= outer.right;
}

bool KeptPreviewInput::Keep(const Rect& input, const uint8_t* data, int32_t rowBytes, int32_t planes)
{
    if (planes == planes_ && Holds(input))
        return true;
    rect_ = Rect{0, 0, 0, 0};
    const size_t bytes = size_t(input.right - input.left) * size_t(planes);
    const int32_t rows = input.bottom - input.top;
    if (bytes == 0 || rows <= 0)
        return true;
    try {
        if (data_.size() < bytes * size_t(rows))
            data_.resize(bytes * size_t(rows));
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    for (int32_t y = 0; y < rows; ++y)
        std::memcpy(data_.data() + size_t(y) * bytes, data + size_t(y) * size_t(rowBytes), bytes);
    rect_ = input;
    planes_ = planes;
    return true;
}

void KeptPreviewInput::Clear()
{
    data_.clear();
    data_.shrink_to_fit();
    rect_ = Rect{0, 0, 0, 0};
    planes_ = 0;
}
