// The editor's picture operations on a 6000 x 4000 24-bit picture: rotation
// by 17 degrees (nearest and smooth) and bilinear resampling to 3000 x 2000
// and 9000 x 6000, beside libvips (vips_rotate with a nearest or bilinear
// interpolator, vips_resize with the linear kernel) and ImageMagick
// (MagickRotateImage, MagickResizeImage with the triangle filter), all in
// this process through their C APIs with one thread: each starts from the
// picture in memory and ends with its result in memory, with no file work
// on either side. Times are processor times (user + system, all threads) of
// the best of five runs, which a machine busy with other work disturbs less
// than wall times; our wall time is shown beside. A library that is missing
// is skipped.
#include "BenchResult.h"
#include "MagickPolicy.h"
#include "editor/operations/PictureExprBuilders.h"
#include "lang/MachineContext.h"
#include "lang/ValueExpr.h"
#include "picture/Picture.h"

#ifdef QN_HAVE_VIPS
#include <vips/vips.h>
#endif
#ifdef QN_HAVE_MAGICKWAND
#include <wand/MagickWand.h>
#endif

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWidth = 6000, kHeight = 4000;
constexpr int kRuns = 5;

PpQnPicture RandomPicture()
{
    PpQnPicture p(kWidth, kHeight, WA_RGB24, nullptr);
    std::mt19937 gen(17);
    for (int32_t ty = 0; ty < kHeight; ty += QnPicture::kTile)
        for (int32_t tx = 0; tx < kWidth; tx += QnPicture::kTile) {
            QnRect tile;
            const PpQnPixBuf buf = p->GetAccessToBuffer(0, QnPoint{tx, ty}, &tile);
            for (int32_t y = 0; y < int32_t(tile.Height()); ++y) {
                uint8_t* row = buf->Row(y);
                for (int32_t i = 0; i < int32_t(tile.Width()) * 3; ++i)
                    row[i] = uint8_t(gen());
            }
        }
    return p;
}

// The picture's pixels, rows top-down, red, green, blue: what the other
// libraries start from.
std::vector<uint8_t> RgbRows(const PpQnPicture& p)
{
    std::vector<uint8_t> rgb(size_t(kWidth) * kHeight * 3);
    for (int32_t y = 0; y < kHeight; ++y) {
        uint8_t* line = rgb.data() + size_t(y) * kWidth * 3;
        for (int32_t tx = 0; tx < kWidth; tx += QnPicture::kTile) {
            QnRect tile;
            const PpQnPixBuf buf = p->GetAccessToBuffer(0, QnPoint{tx, y}, &tile);
            const uint8_t* in = buf->CRow(y - tile.top);
            for (int32_t x = tile.left; x < tile.right; ++x) {
                const int32_t i = x - tile.left;
                line[size_t(3 * x)] = in[3 * i + 2];
                line[size_t(3 * x + 1)] = in[3 * i + 1];
                line[size_t(3 * x + 2)] = in[3 * i];
            }
        }
    }
    return rgb;
}

double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Ours {
    double wallMs = 1e30, cpuMs = 1e30;
};

// Best of kRuns evaluations of the expression that make builds over a
// picture, in milliseconds. Every run gets a fresh copy of the picture
// (sharing its tiles): a reduced expression would answer at once.
template <class Make>
Ours Run(const PpQnPicture& picture, Make make)
{
    Ours best;
    for (int run = 0; run < kRuns; ++run) {
        QnMachineContext machine;
        const PpQnExpr expr = make(PpQnExpr(PpQnFlVal(PpQnPicture(picture, 1))));
        const auto start = std::chrono::steady_clock::now();
        const double cpu = CpuMs();
        const PpQnExpr result = machine.eval(expr, nullptr);
        best.cpuMs = std::min(best.cpuMs, CpuMs() - cpu);
        best.wallMs =
            std::min(best.wallMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The least processor time of runs of an outside library's operation;
// ms < 0 when the library is missing or the operation failed.
struct Tool {
    double ms = -1;
};

Tool BestCpu(const std::function<bool()>& run)
{
    Tool best;
    for (int i = 0; i < kRuns; ++i) {
        const double start = CpuMs();
        if (!run())
            return Tool{};
        const double ms = CpuMs() - start;
        best.ms = best.ms < 0 ? ms : std::min(best.ms, ms);
    }
    return best;
}

#ifdef QN_HAVE_VIPS
// A libvips operation on the picture, its result written to memory.
Tool Vips(const std::vector<uint8_t>& rgb, const std::function<int(VipsImage*, VipsImage**)>& op)
{
    return BestCpu([&] {
        VipsImage* in = vips_image_new_from_memory(rgb.data(), rgb.size(), kWidth, kHeight, 3, VIPS_FORMAT_UCHAR);
        VipsImage* out = nullptr;
        void* pixels = nullptr;
        size_t size = 0;
        if (in && op(in, &out) == 0)
            pixels = vips_image_write_to_memory(out, &size);
        const bool ok = pixels != nullptr;
        g_free(pixels);
        if (out)
            g_object_unref(out);
        if (in)
            g_object_unref(in);
        return ok;
    });
}

Tool VipsRotate(const std::vector<uint8_t>& rgb, const char* interpolator)
{
    VipsInterpolate* interpolate = vips_interpolate_new(interpolator);
    // vips turns anticlockwise: 343 is our 17.
    const Tool t = Vips(rgb, [&](VipsImage* in, VipsImage** out) {
        return vips_rotate(in, out, 343.0, "interpolate", interpolate, nullptr);
    });
    g_object_unref(interpolate);
    return t;
}

Tool VipsResize(const std::vector<uint8_t>& rgb, double scale)
{
    return Vips(rgb, [&](VipsImage* in, VipsImage** out) {
        return vips_resize(in, out, scale, "kernel", VIPS_KERNEL_LINEAR, nullptr);
    });
}
#endif

#ifdef QN_HAVE_MAGICKWAND
// An ImageMagick operation on a copy of the picture, made before the clock
// starts.
Tool Magick(MagickWand* picture, const std::function<MagickBooleanType(MagickWand*)>& op)
{
    Tool best;
    for (int i = 0; i < kRuns; ++i) {
        MagickWand* copy = CloneMagickWand(picture);
        const double start = CpuMs();
        const bool ok = op(copy) == MagickTrue;
        const double ms = CpuMs() - start;
        DestroyMagickWand(copy);
        if (!ok)
            return Tool{};
        best.ms = best.ms < 0 ? ms : std::min(best.ms, ms);
    }
    return best;
}
#endif

void Line(const char* what, const Ours& ours, const Tool& vips, const Tool& magick)
{
    std::printf("%-26s %9.0f %9.0f", what, ours.wallMs, ours.cpuMs);
    for (const Tool& t : {vips, magick}) {
        if (t.ms < 0)
            std::printf(" %9s %6s", "-", "-");
        else
            std::printf(" %9.0f %6.2f", t.ms, ours.cpuMs / t.ms);
    }
    std::printf("\n");
    if (vips.ms > 0)
        ReportRatioOnly("picture_ops", std::string(what) + " / vips in process", ours.cpuMs / vips.ms);
    if (magick.ms > 0)
        ReportRatioOnly("picture_ops", std::string(what) + " / ImageMagick in process", ours.cpuMs / magick.ms);
}

}  // namespace

int main(int argc, char** argv)
{
    // --ours: only our side, for profiling.
    const bool oursOnly = argc > 1 && std::string(argv[1]) == "--ours";
    const PpQnPicture picture = RandomPicture();
    const std::vector<uint8_t> rgb = oursOnly ? std::vector<uint8_t>() : RgbRows(picture);

    const auto rotate = [](int smooth) {
        return [smooth](const PpQnExpr& p) { return PpQnExpr(MakeRotateExpr(17, 0, 0, 0, smooth), p); };
    };
    const auto resample = [](long w, long h) {
        return [w, h](const PpQnExpr& p) { return MakeResizeExpr(p, w, h, 300, 300, 1); };
    };
    struct Operation {
        const char* what;
        std::function<PpQnExpr(const PpQnExpr&)> ours;
        std::function<Tool()> vips;
        std::function<Tool()> magick;
    };
    std::vector<Operation> operations = {
        {"rotate 17, nearest", rotate(0), nullptr, nullptr},
        {"rotate 17, smooth", rotate(1), nullptr, nullptr},
        {"resample to 3000 x 2000", resample(3000, 2000), nullptr, nullptr},
        {"resample to 9000 x 6000", resample(9000, 6000), nullptr, nullptr},
    };

#ifdef QN_HAVE_VIPS
    if (!oursOnly && VIPS_INIT(argv[0]) == 0) {
        vips_concurrency_set(1);
        vips_cache_set_max(0);
        operations[0].vips = [&] { return VipsRotate(rgb, "nearest"); };
        operations[1].vips = [&] { return VipsRotate(rgb, "bilinear"); };
        operations[2].vips = [&] { return VipsResize(rgb, 0.5); };
        operations[3].vips = [&] { return VipsResize(rgb, 1.5); };
    }
#endif
#ifdef QN_HAVE_MAGICKWAND
    MagickWand* magick = nullptr;
    namespace fs = std::filesystem;
    const fs::path policy = fs::temp_directory_path() / ("qn-picture-ops-bench-" + std::to_string(::getpid()));
    if (!oursOnly) {
        fs::create_directories(policy);
        UseMagickPolicyIn(policy);
        MagickWandGenesis();
        MagickSetResourceLimit(ThreadResource, 1);
        magick = NewMagickWand();
        if (MagickConstituteImage(magick, kWidth, kHeight, "RGB", CharPixel, rgb.data()) != MagickTrue)
            magick = DestroyMagickWand(magick);
    }
    if (magick) {
        PixelWand* background = NewPixelWand();
        PixelSetColor(background, "black");
        const auto imRotate = [magick, background] {
            return Magick(magick, [&](MagickWand* w) { return MagickRotateImage(w, background, 17.0); });
        };
        operations[0].magick = imRotate;
        operations[1].magick = imRotate;
        operations[2].magick = [magick] {
            return Magick(magick, [](MagickWand* w) { return MagickResizeImage(w, 3000, 2000, TriangleFilter, 1.0); });
        };
        operations[3].magick = [magick] {
            return Magick(magick, [](MagickWand* w) { return MagickResizeImage(w, 9000, 6000, TriangleFilter, 1.0); });
        };
    }
#endif

    std::printf("%d x %d, 24-bit, best of %d; one thread everywhere; every library in this process, from the\n"
                "picture in memory to its result in memory\n",
                kWidth, kHeight, kRuns);
    std::printf("(ms of processor time; ours also as wall time; ratio: ours / the library's)\n");
    std::printf("%-26s %9s %9s %9s %6s %9s %6s\n", "operation", "ours", "ours cpu", "vips", "ratio", "magick",
                "ratio");
    for (const Operation& op : operations)
        Line(op.what, Run(picture, op.ours), op.vips ? op.vips() : Tool{}, op.magick ? op.magick() : Tool{});
#ifdef QN_HAVE_MAGICKWAND
    if (magick)
        DestroyMagickWand(magick);
    if (!oursOnly) {
        MagickWandTerminus();
        fs::remove_all(policy);
    }
#endif
    return 0;
}
