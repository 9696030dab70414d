// The editor's picture operations on a 6000 x 4000 24-bit picture: rotation
// by 17 degrees (nearest and smooth) and bilinear resampling to 3000 x 2000
// and 9000 x 6000, beside libvips (vips_rotate with a nearest or bilinear
// interpolator; vips_affine with the bilinear interpolator, the 2 x 2
// sample of our resampling) and ImageMagick (MagickDistortImage's rotation,
// -distort SRT 17 +distort, sampling each result pixel at its source point
// with the nearest or the bilinear interpolation, as ours does: its
// MagickRotateImage turns by three shears, neither; InterpolativeResizeImage
// with bilinear interpolation), all in this process
// through their C APIs with one thread: each starts from the picture in
// memory and ends with its result in memory, with no file work on either
// side. Processor times, best of five in turns after a warm-up
// (InProcessTiming.h); our wall time is shown beside. A library that is
// missing is skipped. Every side writes tens of megabytes: the rows run with
// glibc's malloc as it is, then with malloc in 2 MB pages (MallocPages.h).
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "MagickInProcess.h"
#include "MallocPages.h"
#include "PictureEvaluation.h"
#include "VipsInProcess.h"
#include "editor/operations/PictureExprBuilders.h"
#include "lang/MachineContext.h"
#include "lang/ValueExpr.h"
#include "picture/Picture.h"

#include <cstdio>
#include <functional>
#include <memory>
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

void Line(const char* what, const std::vector<Timing>& t)
{
    const Timing &ours = t[0], &vips = t[1], &magick = t[2];
    std::printf("%-26s %9.0f %9.0f", what, ours.wallMs, ours.cpuMs);
    for (const Timing& other : {vips, magick}) {
        if (!other.ok())
            std::printf(" %9s %6s", "-", "-");
        else
            std::printf(" %9.0f %6.2f", other.cpuMs, ours.cpuMs / other.cpuMs);
    }
    std::printf("\n");
    if (vips.ok())
        ReportRatioOnly("picture_ops", std::string(what) + " / vips in process" + MallocPagesNote(),
                        ours.cpuMs / vips.cpuMs);
    if (magick.ok())
        ReportRatioOnly("picture_ops", std::string(what) + " / ImageMagick in process" + MallocPagesNote(),
                        ours.cpuMs / magick.cpuMs);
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
        TimedWork ours;
        TimedWork vips;
        TimedWork magick;
    };
    std::vector<Operation> operations = {
        {"rotate 17, nearest", PictureEvaluation(picture, rotate(0)), {}, {}},
        {"rotate 17, smooth", PictureEvaluation(picture, rotate(1)), {}, {}},
        {"resample to 3000 x 2000", PictureEvaluation(picture, resample(3000, 2000)), {}, {}},
        {"resample to 9000 x 6000", PictureEvaluation(picture, resample(9000, 6000)), {}, {}},
    };

#ifdef QN_HAVE_VIPS
    VipsInterpolate* nearest = nullptr;
    VipsInterpolate* bilinear = nullptr;
    if (!oursOnly && StartVipsInProcess(argv[0])) {
        nearest = vips_interpolate_new("nearest");
        bilinear = vips_interpolate_new("bilinear");
        // vips turns anticlockwise: 343 is our 17.
        const auto vipsRotate = [&](VipsInterpolate* interpolate) {
            return VipsWork(rgb.data(), kWidth, kHeight, 3, [interpolate](VipsImage* in, VipsImage** out) {
                return vips_rotate(in, out, 343.0, "interpolate", interpolate, nullptr);
            });
        };
        const auto vipsResample = [&](double scale) {
            return VipsWork(rgb.data(), kWidth, kHeight, 3, [bilinear, scale](VipsImage* in, VipsImage** out) {
                return vips_affine(in, out, scale, 0.0, 0.0, scale, "interpolate", bilinear, nullptr);
            });
        };
        operations[0].vips = vipsRotate(nearest);
        operations[1].vips = vipsRotate(bilinear);
        operations[2].vips = vipsResample(0.5);
        operations[3].vips = vipsResample(1.5);
    }
#endif
#ifdef QN_HAVE_MAGICKWAND
    std::unique_ptr<MagickInProcess> magickLibrary;
    MagickWand* magick = nullptr;
    PixelWand* background = nullptr;
    if (!oursOnly) {
        magickLibrary = std::make_unique<MagickInProcess>();
        magick = MagickFromMemory(rgb.data(), kWidth, kHeight, "RGB");
        background = NewPixelWand();
        PixelSetColor(background, "black");
    }
    if (magick) {
        // A point sampled at each result pixel's source point (the point
        // filter: no area averaged), the corners outside the picture black,
        // the result as large as the turned picture.
        const auto imRotate = [magick, background](InterpolatePixelMethod interpolate) {
            return MagickWork(magick, [background, interpolate](MagickWand* w) {
                MagickSetImageInterpolateMethod(w, interpolate);
                MagickSetImageVirtualPixelMethod(w, BackgroundVirtualPixelMethod);
                MagickSetImageBackgroundColor(w, background);
                GetImageFromMagickWand(w)->filter = PointFilter;
                const double angle = 17.0;
                return MagickDistortImage(w, ScaleRotateTranslateDistortion, 1, &angle, MagickTrue);
            });
        };
        // The bilinear interpolation of four samples, as ours, from the
        // library's core (its wand has no call for it); it leaves its source
        // as it is, so it needs no copy, and its result is dropped after the
        // clock stops.
        const auto imResample = [magick](size_t w, size_t h) {
            auto result = std::make_shared<Image*>(nullptr);
            return TimedWork{[magick, result, w, h] {
                                 ExceptionInfo* exception = AcquireExceptionInfo();
                                 *result = InterpolativeResizeImage(GetImageFromMagickWand(magick), w, h,
                                                                    BilinearInterpolatePixel, exception);
                                 DestroyExceptionInfo(exception);
                                 return *result != nullptr;
                             },
                             nullptr, [result] {
                                 if (*result)
                                     *result = DestroyImage(*result);
                             }};
        };
        operations[0].magick = imRotate(NearestNeighborInterpolatePixel);
        operations[1].magick = imRotate(BilinearInterpolatePixel);
        operations[2].magick = imResample(3000, 2000);
        operations[3].magick = imResample(9000, 6000);
    }
#endif

    std::printf("%d x %d, 24-bit, best of %d in turns; one thread everywhere; every library in this process, from "
                "the picture in memory to its result in memory%s\n",
                kWidth, kHeight, kRuns, MallocPagesNote().c_str());
    std::printf("(ms of processor time; ours also as wall time; ratio: ours / the library's)\n");
    std::printf("%-26s %9s %9s %9s %6s %9s %6s\n", "operation", "ours", "ours cpu", "vips", "ratio", "magick",
                "ratio");
    for (const Operation& op : operations)
        Line(op.what, BestInTurns(kRuns, {op.ours, op.vips, op.magick}));
#ifdef QN_HAVE_MAGICKWAND
    if (magick) {
        DestroyMagickWand(magick);
        DestroyPixelWand(background);
    }
#endif
#ifdef QN_HAVE_VIPS
    for (VipsInterpolate* interpolate : {nearest, bilinear})
        if (interpolate)
            g_object_unref(interpolate);
#endif
    return oursOnly ? 0 : RunAgainWithMallocInHugePages(argv);
}
