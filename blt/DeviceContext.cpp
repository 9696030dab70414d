/*
 * Holds the device-independent part of drawing: the mapping and optional clip, the stack of saved
 * states, and the geometry that turns logical calls into device pixels. Every drawing call narrows
 * its work to DrawableRgn, the clip within SystemRgn, before a device method sees it. DIB calls
 * map both corners, and PlaceDib derives a sorted destination and mirror flags. It samples only
 * the bounding box of the reachable pixels with SampleDib, and the resulting area and image go to
 * PutDevice or PutDeviceBlocks.
 */
#include "blt/DeviceContext.h"

#include "blt/DibSampler.h"

#include "render/WideInt.h"

#include <algorithm>
#include <utility>

QnRect DeviceContext::DeviceRect() const
{
    const QnPoint size = DeviceSize();
    // A negative device size gives an empty rectangle, not an inverted one.
    return QnRect{0, 0, std::max(size.x, 0), std::max(size.y, 0)};
}

QnRgn DeviceContext::SystemRgn() const
{
    return QnRgn(DeviceRect());
}

QnRgn DeviceContext::DrawableRgn() const
{
    const QnRgn system = SystemRgn();
    return state_.clip ? system * *state_.clip : system;
}

void DeviceContext::SelectClipRgn(const QnRgn* deviceRgn)
{
    if (deviceRgn)
        state_.clip = *deviceRgn;
    else
        state_.clip.reset();
}

void DeviceContext::IntersectClipRect(const QnRect& logical)
{
    const QnRgn r(state_.mapping.LPtoDP(logical));
    // Without a clip, the mapped rectangle becomes the clip.
    state_.clip = state_.clip ? *state_.clip * r : r;
}

// Without a clip the whole device is the starting point, as the system does.
void DeviceContext::ExcludeClipRect(const QnRect& logical)
{
    const QnRgn r(state_.mapping.LPtoDP(logical));
    state_.clip = (state_.clip ? *state_.clip : QnRgn(DeviceRect())) - r;
}

QnRect DeviceContext::GetClipBox() const
{
    const QnRgn drawable = DrawableRgn();
    // An empty drawable area gives all zeros instead of mapping an empty box.
    if (!drawable)
        return QnRect{};
    return state_.mapping.DPtoLP(drawable.box());
}

bool DeviceContext::RectVisible(const QnRect& logical) const
{
    return bool(DrawableRgn() * QnRgn(state_.mapping.LPtoDP(logical)));
}

int32_t DeviceContext::SaveDC()
{
    saved_.push_back(state_);
    return int32_t(saved_.size());
}

bool DeviceContext::RestoreDC(int32_t level)
{
    const int64_t depth = int64_t(saved_.size());
    // A negative level counts back from the newest save: with 3 saves, -1 gives target 3 and
    // leaves 2 saves, 2 gives target 2 and leaves 1, and -4 gives 0, which is refused.
    const int64_t target = level < 0 ? depth + level + 1 : level;
    if (level == 0 || target < 1 || target > depth)
        return false;
    state_ = saved_[size_t(target - 1)];
    saved_.resize(size_t(target - 1));
    return true;
}

void DeviceContext::FillRect(const QnRect& logical, QnColorRef colour)
{
    const QnRgn area = DrawableRgn() * QnRgn(state_.mapping.LPtoDP(logical));
    if (area)
        FillDevice(area, colour);
}

bool DeviceContext::StretchDIBits(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, int32_t xSrc,
                                  int32_t ySrc, int32_t wSrc, int32_t hSrc, const DibBits& dib)
{
    if (!dib.IsValid() || wSrc <= 0 || hSrc <= 0 || wDest == 0 || hDest == 0)
        return false;
    const DcMapping& m = state_.mapping;
    // The far corner is summed in 64 bits and saturated; a negative width or a reversing mapping
    // puts it before the near corner, which PlaceDib reads as a mirror.
    DrawDib(DrawableRgn(), m.LPtoDP(QnPoint{xDest, yDest}),
            m.LPtoDP(QnPoint{QnSaturateInt32(int64_t(xDest) + wDest), QnSaturateInt32(int64_t(yDest) + hDest)}),
            DibRect{xSrc, ySrc, wSrc, hSrc}, dib);
    return true;
}

bool DeviceContext::SetDIBitsToDevice(int32_t xDest, int32_t yDest, int32_t w, int32_t h, int32_t xSrc,
                                      int32_t ySrc, const DibBits& dib)
{
    if (!dib.IsValid() || w <= 0 || h <= 0)
        return false;
    // Only the origin is mapped: the size is added in device pixels, so the mapping never scales
    // or mirrors the copy.
    const QnPoint from = state_.mapping.LPtoDP(QnPoint{xDest, yDest});
    DrawDib(DrawableRgn(), from, QnPoint{QnSaturateInt32(int64_t(from.x) + w), QnSaturateInt32(int64_t(from.y) + h)},
            DibRect{xSrc, ySrc, w, h}, dib);
    return true;
}

// Blocks shown unscaled are views of their DIBs' rows, which cost nothing
// to keep: they go to the device together. A block sampled into pixels of
// its own is put at once, after the views before it, so that no more than
// one such copy is held at a time.
void DeviceContext::StretchDIBitsBlocks(std::span<const DibBlock> blocks)
{
    const QnRgn drawable = DrawableRgn();
    const DcMapping& m = state_.mapping;
    std::vector<DevicePut> views;
    views.reserve(blocks.size());
    for (const DibBlock& b : blocks) {
        if (!b.dib.IsValid() || b.dest.IsEmpty())
            continue;
        DevicePut put = PlaceDib(drawable, m.LPtoDP(QnPoint{b.dest.left, b.dest.top}),
                                 m.LPtoDP(QnPoint{b.dest.right, b.dest.bottom}),
                                 DibRect{b.xSrc, b.ySrc, int32_t(b.dest.Width()), int32_t(b.dest.Height())}, b.dib);
        if (!put.area)
            continue;
        if (put.image.IsView()) {
            views.push_back(std::move(put));
            continue;
        }
        // Pending views go out first, so the sampled block still lands over the blocks before it.
        if (!views.empty())
            PutDeviceBlocks(views);
        views.clear();
        PutDevice(put.area, put.image);
    }
    if (!views.empty())
        PutDeviceBlocks(views);
}

void DeviceContext::PutDeviceBlocks(std::span<const DevicePut> puts)
{
    for (const DevicePut& put : puts)
        PutDevice(put.area, put.image);
}

// from is where the block's top-left corner lands, to its bottom-right;
// drawable is DrawableRgn().
DeviceContext::DevicePut DeviceContext::PlaceDib(const QnRgn& drawable, const QnPoint& from, const QnPoint& to,
                                                 const DibRect& src, const DibBits& dib) const
{
    // Mapped corners from (10, 0) and to (0, 5) give dest (0, 0, 10, 5) with flipX set.
    const DibPlacement place{QnRect{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                                    std::max(from.y, to.y)},
                             to.x < from.x, to.y < from.y};
    QnRgn area = drawable * QnRgn(place.dest);
    if (!area)
        return DevicePut{};
    DeviceImage image = SampleDib(dib, src, place, area.box());
    // The image may cover less than the box when source pixels fall outside the DIB, so the area
    // keeps only the pixels the image has.
    area *= QnRgn(image.rect);
    return DevicePut{std::move(area), std::move(image)};
}

void DeviceContext::DrawDib(const QnRgn& drawable, const QnPoint& from, const QnPoint& to, const DibRect& src,
                            const DibBits& dib)
{
    const DevicePut put = PlaceDib(drawable, from, to, src, dib);
    if (put.area)
        PutDevice(put.area, put.image);
}
