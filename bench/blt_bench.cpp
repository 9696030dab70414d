// Redraw of a 1920 x 1080 window over a 10000 x 8000 24-bit picture through
// the blitter's tile cache, at zoom 1, 1/4 and 3, into a memory framebuffer.
// Warm: every visible tile cached and up to date, so a redraw only paints;
// it is compared with copying the window's bytes once with memcpy, the
// floor of any redraw, the two timed in turns, the least of fifty runs or
// more of each. The copy reads memory kept
// as the tile cache keeps its tiles, in 2 MB pages where the system gives
// them, and writes a buffer laid out as the framebuffer: its size, its
// rows, its place within a cache line. Cold: the cache emptied by a
// collection that drops caches, so every visible tile is rendered through
// the stretch again; it is compared with libvips resizing the same visible
// source region with nearest sampling (vips_resize, kernel nearest, of
// vips_extract_area), in this process through its C API, with one thread
// and its operation cache off. Both read the same stored picture in memory:
// every pixel of it, kept as one block that our picture serves in 64 x 64
// views, as a tiled picture does, and that libvips takes as a memory image;
// each writes its result to memory. Processor times, best of five or more
// in turns after a warm-up (InProcessTiming.h).
#include "BenchResult.h"
#include "blt/Blt.h"
#include "blt/MemoryDC.h"
#include "render/PixConverter.h"

#include "InProcessTiming.h"
#include "VipsInProcess.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWidth = 10000;
constexpr int32_t kHeight = 8000;
constexpr int32_t kCell = 64;
constexpr int32_t kWindowW = 1920;
constexpr int32_t kWindowH = 1080;

// The whole picture stored in one block, answered in 64 x 64 views.
class CellPicture : public QnRenderObj {
public:
    int Compare(const PpQnFlVal&) const override { return 0; }

    const uint8_t* Pixel(int32_t x, int32_t y) const { return pixels_->CRow(y) + size_t(x) * 3; }
    // Every row, top-down, packed: the memory libvips reads too.
    const uint8_t* Bytes() const { return pixels_->CRow(0); }

protected:
    friend struct ::QnObjCreator;
    CellPicture() : QnRenderObj(0, 0), pixels_(PpQnPixBuf::ForRect(QnRect{0, 0, kWidth, kHeight}, 3))
    {
        std::mt19937 gen(5);
        for (int32_t y = 0; y < kHeight; ++y) {
            uint8_t* row = pixels_->Row(y);
            for (int32_t b = 0; b + 4 <= kWidth * 3; b += 4) {
                const uint32_t v = gen();
                std::memcpy(row + b, &v, 4);
            }
        }
    }

    QnRect GetRect_I(const QnXFormXY&) override { return QnRect{0, 0, kWidth, kHeight}; }
    PpQnPixConverter GetConverterToStd() override { return PpQnPixConverter(PpQnPixConverter::TAG{}); }
    PpQnPixBuf Render_I(const QnXFormXY&, int, const QnPoint& anchor, const QnRect& request, QnRect* got,
                        QnRenderProgress*, int rectOnly) override
    {
        const int32_t cx = anchor.x / kCell, cy = anchor.y / kCell;
        const QnRect cell{cx * kCell, cy * kCell, cx * kCell + kCell, cy * kCell + kCell};
        *got = QnIntersectRect(QnIntersectRect(cell, request), QnRect{0, 0, kWidth, kHeight});
        if (rectOnly)
            return PpQnPixBuf();
        return PpQnPixBuf(pixels_, *got, got->top, got->left * 3, 0);
    }

private:
    PpQnPixBuf pixels_;
};

// Bytes on 2 MB boundaries, which the system backs with 2 MB pages where
// it can, as it does the collecting allocator's chunks that hold the tiles.
class HugePageBytes {
public:
    explicit HugePageBytes(size_t size) : size_(size)
    {
        constexpr size_t kPage = size_t(2) << 20;
        mapped_ = (size + kPage - 1) / kPage * kPage + kPage;
        raw_ = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw_ == MAP_FAILED) {
            std::perror("mmap");
            std::exit(1);
        }
        data_ = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(raw_) + kPage - 1) & ~(kPage - 1));
        madvise(data_, mapped_ - size_t(data_ - static_cast<uint8_t*>(raw_)), MADV_HUGEPAGE);
    }
    ~HugePageBytes() { munmap(raw_, mapped_); }
    HugePageBytes(const HugePageBytes&) = delete;
    HugePageBytes& operator=(const HugePageBytes&) = delete;

    uint8_t* data() { return data_; }
    size_t size() const { return size_; }

private:
    size_t size_;
    size_t mapped_;
    void* raw_;
    uint8_t* data_;
};

void Row(const char* what, double ms, double floor = 0)
{
    if (ms < 0)
        std::printf("  %-52s   (not available)\n", what);
    else if (floor > 0)
        std::printf("  %-52s %9.2f ms  (%.2fx)\n", what, ms, ms / floor);
    else
        std::printf("  %-52s %9.2f ms\n", what, ms);
}

// A cold redraw's or libvips' processor time, with its wall time beside.
void ColdRow(const char* what, const Timing& t)
{
    if (!t.ok())
        std::printf("  %-52s   (not available)\n", what);
    else
        std::printf("  %-52s %9.2f ms cpu %9.2f ms wall\n", what, t.cpuMs, t.wallMs);
}

struct Zoom {
    const char* name;
    int32_t num;
    int32_t den;
};

// The picture pixel that screen pixel z of the zoomed plane shows: the one
// under its centre.
int32_t SourceOf(int32_t z, const Zoom& zoom) { return int32_t((2 * int64_t(z) + 1) * zoom.den / (2 * zoom.num)); }

bool Check(const MemoryDC& dc, const CellPicture& picture, const Zoom& zoom, int32_t dx, int32_t dy)
{
    std::mt19937 gen(3);
    for (int n = 0; n < 20000; ++n) {
        const int32_t x = int32_t(gen() % kWindowW), y = int32_t(gen() % kWindowH);
        const uint8_t* want = picture.Pixel(SourceOf(x + dx, zoom), SourceOf(y + dy, zoom));
        if (std::memcmp(dc.DeviceRow(y) + size_t(x) * 3, want, 3) != 0)
            return false;
    }
    return true;
}

#ifdef QN_HAVE_VIPS
// libvips resizing the region r of the stored picture, from its memory to
// memory, as TimedWork.
TimedWork VipsResize(const CellPicture& picture, const QnRect& r, double scale)
{
    return VipsWork(picture.Bytes(), kWidth, kHeight, 3, [r, scale](VipsImage* in, VipsImage** out) {
        VipsImage* region = nullptr;
        const int failed =
            vips_extract_area(in, &region, int(r.left), int(r.top), int(r.Width()), int(r.Height()), nullptr) ||
            VipsNearestResize(scale)(region, out);
        if (region)
            g_object_unref(region);
        return failed;
    });
}
#endif

} // namespace

// --no-vips leaves the outside library out (for profiling the blitter alone).
int main(int argc, char** argv)
{
    const bool noVips = argc > 1 && std::strcmp(argv[1], "--no-vips") == 0;
#ifdef QN_HAVE_VIPS
    const bool haveVips = !noVips && StartVipsInProcess(argv[0]);
#else
    const bool haveVips = false;
    (void)noVips;
#endif

    auto picture = QnCreate<CellPicture>();
    const PpQnRenderObj object(picture);
    MemoryDC dc(kWindowW, kWindowH);
    const QnRgn window(QnRect{0, 0, kWindowW, kWindowH});

    // The floor: the window's bytes copied once, from memory like the tiles'
    // into memory like the framebuffer.
    HugePageBytes from(size_t(kWindowW) * kWindowH * 3);
    std::memset(from.data(), 7, from.size());
    std::vector<uint8_t> toBytes(from.size() + 64);
    const auto address = [](const uint8_t* p) { return reinterpret_cast<uintptr_t>(p); };
    uint8_t* const to = toBytes.data() + (address(dc.DeviceRow(0)) - address(toBytes.data())) % 64;
    const auto copy = [&] { std::memcpy(to, from.data(), from.size()); };

    std::printf("Redraw of a %d x %d window over a %d x %d picture, 128 x 128 tiles (processor time, best of runs\n"
                "in turns; the warm redraw and the memcpy of the window's bytes, its floor, fifty runs or more)\n",
                kWindowW, kWindowH, kWidth, kHeight);
    int status = 0;
    for (const Zoom zoom : {Zoom{"1", 1, 1}, Zoom{"1/4", 1, 4}, Zoom{"3", 3, 1}}) {
        std::printf("zoom %s\n", zoom.name);
        const QnXForm axis(zoom.num, 0, uint32_t(zoom.den));
        const QnXFormXY xf(axis, axis);
        // The window over the middle of the zoomed picture.
        const int64_t zw = int64_t(kWidth) * zoom.num / zoom.den, zh = int64_t(kHeight) * zoom.num / zoom.den;
        const int32_t dx = int32_t(std::max<int64_t>(0, (zw - kWindowW) / 2) / 128 * 128 + 37);
        const int32_t dy = int32_t(std::max<int64_t>(0, (zh - kWindowH) / 2) / 128 * 128 + 53);

        QnBlt blt;
        auto draw = [&] { blt.Draw(dc, window, object, dx, dy, xf, QnXFormXY(), 0, nullptr); };
        const QnRect region{SourceOf(dx, zoom), SourceOf(dy, zoom), SourceOf(dx + kWindowW - 1, zoom) + 1,
                            SourceOf(dy + kWindowH - 1, zoom) + 1};
        // Cold: every tile dropped before the clock starts.
        const TimedWork coldRedraw{[&] {
                                       draw();
                                       return true;
                                   },
                                   [&] {
                                       blt.ForceFullRepaint();
                                       QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
                                   }};
        TimedWork vipsResize;
#ifdef QN_HAVE_VIPS
        if (haveVips)
            vipsResize = VipsResize(*picture, region, double(zoom.num) / zoom.den);
#endif
        const std::vector<Timing> cold = BestInTurns(5, {coldRedraw, vipsResize});
        // A tenth of a millisecond each: the least of fifty runs or more.
        const std::vector<Timing> warmAndFloor = BestInTurns(50, {TimedWork{[&] {
                                                                      draw();
                                                                      return true;
                                                                  }},
                                                                  TimedWork{[&] {
                                                                      copy();
                                                                      KeepMemory();
                                                                      return true;
                                                                  }}});
        const double warm = warmAndFloor[0].ok() ? warmAndFloor[0].cpuMs : -1;
        const double floor = warmAndFloor[1].ok() ? warmAndFloor[1].cpuMs : -1;
        if (!Check(dc, *picture, zoom, dx, dy)) {
            std::printf("  wrong pixels\n");
            status = 1;
        }
        Row("memcpy of the window's bytes (floor)", floor);
        Row("warm redraw (tiles cached, paint only)", warm, floor);
        ColdRow("cold redraw (tiles rendered)", cold[0]);
        ReportRatio("blt", std::string("zoom ") + zoom.name + ", warm redraw / memcpy", warm / floor, 1.3);

        char what[96];
        std::snprintf(what, sizeof what, "vips resize of the visible %lld x %lld region",
                      (long long)region.Width(), (long long)region.Height());
        ColdRow(what, cold[1]);
        if (cold[0].ok() && cold[1].ok())
            ReportRatioOnly("blt", std::string("zoom ") + zoom.name + ", cold redraw / vips resize in process",
                            cold[0].cpuMs / cold[1].cpuMs);
    }
    return status;
}
