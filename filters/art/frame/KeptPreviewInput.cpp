/*
 * Implements the geometry of what a preview reads and the cache of host pixels read for it.
 * PreviewReach::Around grows a crop by the reach and clips it to the filter area. PreviewBand
 * describes rows whose column span moves by slant per row, and Strips cuts a band into rectangles
 * the host can deliver one at a time. KeptPreviewInput::Keep lays out one buffer with an offset
 * for each band row, then copies each row from whichever delivered part holds it whole. A band
 * counts as held only once every row of it is marked kept.
 */
#include "filters/art/frame/KeptPreviewInput.h"

#include <algorithm>
#include <cstring>
#include <new>

// The sums are done in 64 bits so that an edge minus a large reach cannot wrap a 16-bit value
// before the clamp: crop top 10 with 30 above in an area starting at 0 gives 0.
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

PreviewBand PreviewBand::Of(const Rect& rect, const Rect& area)
{
    return PreviewBand{area, rect.top, rect.bottom, rect.left, rect.right, 0};
}

// With left 40, slant 1 and top 10, row 15 starts at column 45, clamped into the area; for slant 0
// or 1 the top row's left end and the bottom row's right end bound the band, as Bounds uses.
int32_t PreviewBand::RowLeft(int32_t y) const
{
    return std::clamp<int32_t>(left + slant * (y - top), area.left, area.right);
}

int32_t PreviewBand::RowRight(int32_t y) const
{
    return std::clamp<int32_t>(right + slant * (y - top), area.left, area.right);
}

Rect PreviewBand::Bounds() const
{
    if (Empty())
        return Rect{0, 0, 0, 0};
    return Rect{int16_t(top), int16_t(RowLeft(top)), int16_t(bottom), int16_t(RowRight(bottom - 1))};
}

// With top 0, left 0, right 10, slant 1 and rows 32, the first strip covers rows 0 to 32 and
// columns 0 to 41, since RowRight(31) is 41.
std::vector<Rect> PreviewBand::Strips(int32_t rows) const
{
    std::vector<Rect> strips;
    if (Empty())
        return strips;
    if (slant == 0 || rows <= 0)
        return {Bounds()};
    for (int32_t y = top; y < bottom; y += rows) {
        const int32_t end = std::min(bottom, y + rows);
        strips.push_back(Rect{int16_t(y), int16_t(RowLeft(y)), int16_t(end), int16_t(RowRight(end - 1))});
    }
    return strips;
}

bool PreviewBand::Holds(const PreviewBand& inner) const
{
    if (Empty() || inner.Empty() || slant != inner.slant || inner.top < top || inner.bottom > bottom)
        return false;
    // Clamping depends on the area, so two bands with different areas are never compared by their
    // columns.
    if (std::memcmp(&area, &inner.area, sizeof area) != 0)
        return false;
    // The same slant: compare the columns each would have at row 0.
    return int64_t(left) - int64_t(slant) * top <= int64_t(inner.left) - int64_t(slant) * inner.top &&
           int64_t(inner.right) - int64_t(slant) * inner.top <= int64_t(right) - int64_t(slant) * top;
}

bool PreviewBand::operator==(const PreviewBand& o) const
{
    return std::memcmp(&area, &o.area, sizeof area) == 0 && top == o.top && bottom == o.bottom && left == o.left &&
           right == o.right && slant == o.slant;
}

// A band already held by the kept rows with the same planes needs no copy, and an empty band needs
// none either.
bool KeptPreviewInput::Keep(const PreviewBand& band, const Rect& part, const uint8_t* data, int32_t rowBytes,
                            int32_t planes)
{
    if (planes == planes_ && Holds(band))
        return true;
    if (band.Empty())
        return true;
    // A new band or plane count discards every kept row and lays the buffer out again; band_ is
    // emptied first, so a failed allocation leaves nothing counted as held.
    if (!(band == band_) || planes != planes_) {
        band_ = PreviewBand{};
        rowsKept_ = 0;
        const int32_t rows = band.bottom - band.top;
        try {
            offsets_.resize(size_t(rows) + 1);
            size_t bytes = 0;
            for (int32_t y = band.top; y < band.bottom; ++y) {
                offsets_[size_t(y - band.top)] = bytes;
                bytes += size_t(band.RowRight(y) - band.RowLeft(y)) * size_t(planes);
            }
            offsets_[size_t(rows)] = bytes;
            // data_ only grows here, so later layouts reuse its memory.
            if (data_.size() < bytes)
                data_.resize(bytes);
            rowKept_.assign(size_t(rows), 0);
        } catch (const std::bad_alloc&) {
            Clear();
            return false;
        }
        band_ = band;
        planes_ = planes;
    }
    // Only rows both in the part and in the band are looked at; a row already kept is not copied
    // again from a later part.
    const int32_t from = std::max<int32_t>(part.top, band_.top), to = std::min<int32_t>(part.bottom, band_.bottom);
    for (int32_t y = from; y < to; ++y) {
        const int32_t l = band_.RowLeft(y), r = band_.RowRight(y);
        // A part that does not hold the row leaves it to a later one.
        if (l < part.left || r > part.right || rowKept_[size_t(y - band_.top)])
            continue;
        std::memcpy(data_.data() + offsets_[size_t(y - band_.top)],
                    data + size_t(y - part.top) * size_t(rowBytes) + size_t(l - part.left) * size_t(planes),
                    size_t(r - l) * size_t(planes));
        rowKept_[size_t(y - band_.top)] = 1;
        ++rowsKept_;
    }
    return true;
}

// Unlike a new layout, Clear also gives data_'s memory back.
void KeptPreviewInput::Clear()
{
    data_.clear();
    data_.shrink_to_fit();
    offsets_.clear();
    rowKept_.clear();
    band_ = PreviewBand{};
    rowsKept_ = 0;
    planes_ = 0;
}
