// Nearest-sample stretch of a 5000 x 5000 24-bit picture to 4500 x 4500 and
// to 10000 x 10000 into fresh memory, block by block as the blitter and the
// resize built-in drive it, beside libvips making the same pixels in this
// process through its C API with one thread (vips_resize with nearest
// sampling), from the picture in memory to its result written to fresh
// memory. Processor times, best of three in turns after a warm-up
// (InProcessTiming.h). The source serves 64 x 64 tile views of one store, as
// a tiled picture does.
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "VipsInProcess.h"
#include "render/StretchRenderObj.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSource = 5000;
constexpr int32_t kTile = 64;
const QnXFormXY kIdentity;

class TiledSource : public QnRenderObj {
public:
    int Compare(const PpQnFlVal&) const override { return 0; }
    const PpQnPixBuf& Pixels() const { return pixels_; }

protected:
    friend struct ::QnObjCreator;
    TiledSource() : QnRenderObj(0, 0), pixels_(PpQnPixBuf::ForRect(QnRect{0, 0, kSource, kSource}, 3))
    {
        std::mt19937 gen(7);
        uint8_t* p = pixels_->Row(0);
        for (size_t i = 0; i < size_t(kSource) * kSource * 3; i += 4) {
            const uint32_t v = gen();
            std::memcpy(p + i, &v, std::min<size_t>(4, size_t(kSource) * kSource * 3 - i));
        }
    }
    QnRect GetRect_I(const QnXFormXY&) override { return QnRect{0, 0, kSource, kSource}; }
    PpQnPixConverter GetConverterToStd() override { return PpQnPixConverter(PpQnPixConverter::TAG{}); }
    PpQnPixBuf Render_I(const QnXFormXY&, int, const QnPoint& anchor, const QnRect& request, QnRect* got,
                        QnRenderProgress*, int rectOnly) override
    {
        const int32_t cx = anchor.x / kTile * kTile, cy = anchor.y / kTile * kTile;
        *got = QnIntersectRect(QnIntersectRect(QnRect{cx, cy, cx + kTile, cy + kTile}, request),
                               QnRect{0, 0, kSource, kSource});
        if (rectOnly)
            return PpQnPixBuf();
        return PpQnPixBuf(pixels_, *got, got->top, got->left * 3, 0);
    }

private:
    PpQnPixBuf pixels_;
};

constexpr int kRuns = 3;

// The whole target, 64 x 64 blocks in rows, copied into out (fresh memory
// at each run: allocated, not filled).
void StretchInto(QnRenderObj& stretch, int32_t target, uint8_t* out)
{
    const QnRect whole{0, 0, target, target};
    const size_t stride = size_t(target) * 3;
    for (int32_t y = 0; y < target; y += 64)
        for (int32_t x = 0; x < target; x += 64) {
            QnRect got;
            PpQnPixBuf block = stretch.Render(kIdentity, 0, QnPoint{x, y}, whole, &got, nullptr, 0);
            const size_t bytes = size_t(got.Width()) * 3;
            for (int32_t i = 0; i < got.Height(); ++i)
                std::memcpy(out + size_t(got.top + i) * stride + size_t(got.left) * 3, block->CRow(i), bytes);
        }
}

bool Check(const TiledSource& source, const uint8_t* out, int32_t target)
{
    std::mt19937 gen(11);
    for (int n = 0; n < 10000; ++n) {
        const int32_t x = int32_t(gen() % uint32_t(target)), y = int32_t(gen() % uint32_t(target));
        const int32_t sx = int32_t((2 * int64_t(x) + 1) * kSource / (2 * int64_t(target)));
        const int32_t sy = int32_t((2 * int64_t(y) + 1) * kSource / (2 * int64_t(target)));
        if (std::memcmp(&out[(size_t(y) * target + x) * 3], source.Pixels()->CRow(sy) + sx * 3, 3) != 0)
            return false;
    }
    return true;
}

} // namespace

// --ours leaves libvips out (for profiling ours alone).
int main(int argc, char** argv)
{
    const bool haveVips = StartVipsUnlessOursAlone(argc, argv);
    auto source = QnCreate<TiledSource>();

    std::printf("Nearest-sample stretch of %d x %d, 24-bit; one thread, in this process into fresh memory; best of "
                "%d in turns\n",
                kSource, kSource, kRuns);
    int status = 0;
    for (int32_t target : {4500, 10000}) {
        std::printf("to %d x %d\n", target, target);
        const QnXForm scale(target, 0, uint32_t(kSource));
        const QnStretchRenderObj::PlaneFmt format[] = {{3, 1, 3, 1}};
        PpQnStretchRenderObj stretch(QnXFormXY(scale, scale), 0, PpQnRenderObj(source), 1, format,
                                     PpQnPixConverter(PpQnPixConverter::TAG{}), -1);
        const size_t bytes = size_t(target) * target * 3;
        std::unique_ptr<uint8_t[]> out;
        const TimedWork ours{[&] {
                                 out.reset(new uint8_t[bytes]);
                                 StretchInto(*stretch, target, out.get());
                                 return true;
                             },
                             nullptr, [&] {
                                 if (!Check(*source, out.get(), target))
                                     status = 1;
                                 out.reset();
                             }};
        TimedWork vips;
#ifdef QN_HAVE_VIPS
        if (haveVips)
            vips = VipsWork(source->Pixels()->CRow(0), kSource, kSource, 3, VipsNearestResize(double(target) / kSource));
#endif
        const std::vector<Timing> t = BestInTurns(kRuns, {ours, vips});
        if (status != 0)
            std::printf("  wrong pixels\n");
        PrintTiming("QnStretchRenderObj, 64 x 64 blocks", t[0]);
        PrintTiming("vips_resize, kernel nearest", t[1]);
        if (t[0].ok() && t[1].ok())
            ReportRatioOnly("stretch", "to " + std::to_string(target) + "^2 / vips in process", t[0].cpuMs / t[1].cpuMs);
    }
    return status;
}
