// 24-bit to 8-bit paletted with an optimised palette and error diffusion on
// a 24-megapixel photograph (the editor's Convert to 8-bit with "Optimized"
// and "Error diffusion"): the palette built from the picture, then the
// conversion. Against ImageMagick's quantize to 256 colours with
// Floyd-Steinberg diffusion (`-colors 256 -dither FloydSteinberg`), in this
// process through MagickWand with one thread, from the photograph in memory
// to its result in memory. Processor times, best of three in turns after a
// warm-up (InProcessTiming.h).
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "MagickInProcess.h"
#include "PictureEvaluation.h"
#include "PhotoSample.h"
#include "editor/builtins/CheckedCast.h"
#include "editor/operations/DitherConvert.h"
#include "lang/MachineContext.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr int32_t kErrorDiffusion = 8;
constexpr int kRuns = 3;

// The picture's pixels as blue, green, red, rows top-down (the picture
// keeps them bottom-up).
std::vector<uint8_t> BgrRows(const PpQnPicture& picture)
{
    std::vector<uint8_t> bgr(size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        picture->GetRow(0, 0, kHeight - 1 - y, &bgr[size_t(y) * kWidth * 3]);
    return bgr;
}

}  // namespace

int main()
{
    if (!HaveTool("convert")) {
        std::printf("skipped: ImageMagick's convert is not installed (it makes the photograph)\n");
        return 0;
    }
    char pattern[] = "/tmp/dither-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string photo = folder + "/photo.ppm";
    const PpQnPicture picture = MakePhoto(photo, kWidth, kHeight) ? ReadPpm(photo) : PpQnPicture();
    std::system(("rm -rf '" + folder + "'").c_str());
    if (!picture)
        return 1;

    int type = 0;
    const TimedWork palette =
        PictureEvaluation(picture, [](const PpQnExpr& p) { return MakeBuildPaletteExpr(p, 256); });
    const TimedWork conversion = PictureEvaluation(
        picture,
        [](const PpQnExpr& p) {
            return PpQnExpr(MakeConvertTo8BitPaletteExpr(MakeBuildPaletteExpr(p, 256), kErrorDiffusion), p);
        },
        [&type](const PpQnExpr& result) {
            type = QnCheckedCast<QnPicture>(QnValueOf(result), "bench", __LINE__)->Type();
        });
    TimedWork magick;
#ifdef QN_HAVE_MAGICKWAND
    MagickInProcess magickLibrary;
    MagickWand* wand = nullptr;
    {
        const std::vector<uint8_t> bgr = BgrRows(picture);
        wand = MagickFromMemory(bgr.data(), kWidth, kHeight, "BGR");
    }
    // From the library's core: its wand's quantize call cannot name the
    // diffusion (it would dither by Riemersma's curve).
    if (wand)
        magick = MagickWork(wand, [](MagickWand* w) {
            QuantizeInfo* info = AcquireQuantizeInfo(nullptr);
            info->number_colors = 256;
            info->dither = MagickTrue;
            info->dither_method = FloydSteinbergDitherMethod;
            const MagickBooleanType done = QuantizeImage(info, GetImageFromMagickWand(w));
            DestroyQuantizeInfo(info);
            return done;
        });
#endif
    const std::vector<Timing> t = BestInTurns(kRuns, {palette, conversion, magick});
    std::printf("24-bit to 8-bit, optimised palette of 256 colours and error diffusion, on a %d x %d photograph; "
                "one thread, in this process from memory to memory; best of %d in turns\n",
                kWidth, kHeight, kRuns);
    std::printf("%-44s %8.0f ms cpu %8.0f ms wall\n", "Telvy12 palette alone", t[0].cpuMs, t[0].wallMs);
    std::printf("%-44s %8.0f ms cpu %8.0f ms wall (picture type %d)\n", "Telvy12 palette and conversion",
                t[1].cpuMs, t[1].wallMs, type);
    if (t[2].ok()) {
        std::printf("%-44s %8.0f ms cpu %8.0f ms wall\n", "ImageMagick quantize 256, Floyd-Steinberg", t[2].cpuMs,
                    t[2].wallMs);
        ReportRatioOnly("dither", "palette and conversion / ImageMagick in process", t[1].cpuMs / t[2].cpuMs);
    } else {
        std::printf("ImageMagick: not measured (without its development files, or it failed)\n");
    }
#ifdef QN_HAVE_MAGICKWAND
    if (wand)
        DestroyMagickWand(wand);
#endif
    return t[1].ok() && type == 4 ? 0 : 1;
}
