#include "blt/MemoryDC.h"

#include "render/PixCopy.h"

#include <algorithm>
#include <cstring>
#include <numeric>

MemoryDC::MemoryDC(int32_t width, int32_t height, QnColorRef background, QnPoint resolution)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), resolution_(resolution),
      pixels_(RowBytes() * size_t(height_))
{
    FillDevice(QnRgn(QnRect{0, 0, width_, height_}), background);
}

QnColorRef MemoryDC::DevicePixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0xFFFFFFFF;
    const uint8_t* p = DeviceRow(y) + size_t(x) * 3;
    return QnRGB(p[2], p[1], p[0]);
}

void MemoryDC::FillDevice(const QnRgn& area, QnColorRef colour)
{
    const uint8_t bgr[3] = {QnGetBValue(colour), QnGetGValue(colour), QnGetRValue(colour)};
    for (const QnRect& r : area.rects())
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                std::memcpy(Pixel(x, y), bgr, 3);
}

void MemoryDC::PutDevice(const QnRgn& area, const DeviceImage& image)
{
    std::vector<Run> runs;
    AddRuns(runs, area, image);
    PutRuns(runs);
}

void MemoryDC::PutDeviceBlocks(std::span<const DevicePut> puts)
{
    std::vector<Run> runs;
    for (const DevicePut& put : puts)
        AddRuns(runs, put.area, put.image);
    PutRuns(runs);
}

void MemoryDC::AddRuns(std::vector<Run>& runs, const QnRgn& area, const DeviceImage& image)
{
    const ptrdiff_t stride = image.IsView() ? ptrdiff_t(image.viewStride) : ptrdiff_t(image.RowBytes());
    for (const QnRect& r : area.rects())
        runs.push_back(Run{r, image.Row(r.top) + size_t(r.left - image.rect.left) * 3, stride});
}

// Down the framebuffer a line at a time, each line's pieces in the order of
// the runs, so that a later run still covers an earlier one where they
// meet. The lines are then written one after the other, as a copy of the
// whole framebuffer writes them, and not in narrow columns of lines a
// screen tile wide, each line of which starts a cache line of its own.
void MemoryDC::PutRuns(std::span<const Run> runs)
{
    std::vector<uint32_t> byTop(runs.size());
    std::iota(byTop.begin(), byTop.end(), 0u);
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](uint32_t a, uint32_t b) { return runs[a].rect.top < runs[b].rect.top; });
    // The runs over line y, in their order.
    std::vector<uint32_t> active;
    std::vector<QnBandPiece> pieces;
    size_t next = 0;
    int32_t y = 0;
    while (next < byTop.size() || !active.empty()) {
        if (active.empty())
            y = runs[byTop[next]].rect.top;
        for (; next < byTop.size() && runs[byTop[next]].rect.top <= y; ++next)
            active.insert(std::upper_bound(active.begin(), active.end(), byTop[next]), byTop[next]);
        // The lines until a run ends or another starts.
        int32_t end = next < byTop.size() ? runs[byTop[next]].rect.top : height_;
        pieces.clear();
        for (uint32_t i : active) {
            const Run& run = runs[i];
            end = std::min(end, run.rect.bottom);
            pieces.push_back(QnBandPiece{Pixel(run.rect.left, y), run.from + (y - run.rect.top) * run.stride,
                                         run.stride, size_t(run.rect.Width()) * 3});
        }
        QnCopyBand(pieces, ptrdiff_t(RowBytes()), end - y);
        y = end;
        std::erase_if(active, [&](uint32_t i) { return runs[i].rect.bottom <= y; });
    }
}
