// Colour-range selection on a 12-megapixel photograph as the selector makes
// it: the picture rendered to a DIB, the 4-connected area within the
// tolerance found from a seed and turned into a region, and the region made
// into the selection mask that operations compose with. Against libvips'
// range test and flood fill (the test marks the pixels within the tolerance,
// `vips_draw_flood` with "equal" fills the area of marks from the seed) and
// ImageMagick doing the same (thresholds for the range test, its flood fill
// of the marks, MagickFloodfillPaintImage with fuzz 0), both in this
// process through their C APIs with one thread, from the same pixels in
// memory: processor times, best of five in turns after a warm-up
// (InProcessTiming.h). Each side's selected area is counted after its clock
// stops; a side whose area is not ours does other work, and its ratio is
// not given.
#include "BenchResult.h"
#include "PhotoSample.h"
#include "editor/builtins/CheckedCast.h"
#include "editor/operations/DibExport.h"
#include "editor/operations/FlRgn.h"
#include "editor/operations/RgnFinder.h"
#include "editor/operations/RgnToSelect.h"
#include "lang/MachineContext.h"
#include "render/XFormXY.h"

#include "InProcessTiming.h"
#include "MagickInProcess.h"

#ifdef QN_HAVE_VIPS
#include <vips/vips.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;
constexpr int kTolerance = 32;
constexpr QnPoint kSeed{2000, 1500};
constexpr int kRuns = 5;

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

uint32_t PixelColour(const std::vector<uint8_t>& dib, QnPoint p)
{
    const size_t stride = (size_t(kWidth) * 3 + 3) & ~size_t(3);
    const uint8_t* px = &dib[40 + size_t(kHeight - 1 - p.y) * stride + size_t(p.x) * 3];
    return uint32_t(px[2]) | uint32_t(px[1]) << 8 | uint32_t(px[0]) << 16;  // red low, as a colour reference
}

// The picture's rows top-down as red, green, blue for the other libraries.
std::vector<uint8_t> RgbRows(const std::vector<uint8_t>& dib)
{
    const size_t stride = (size_t(kWidth) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> rgb(size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* px = &dib[40 + size_t(kHeight - 1 - y) * stride];
        uint8_t* out = &rgb[size_t(y) * kWidth * 3];
        for (int x = 0; x < kWidth; ++x) {
            out[3 * x] = px[3 * x + 2];
            out[3 * x + 1] = px[3 * x + 1];
            out[3 * x + 2] = px[3 * x];
        }
    }
    return rgb;
}

#ifdef QN_HAVE_VIPS
// libvips' range test and flood fill as TimedWork; the area it marked is
// counted after the clock stops.
TimedWork VipsSelection(const std::vector<uint8_t>& rgb, uint32_t colour, int64_t& area)
{
    auto low = std::make_shared<std::array<double, 3>>(), high = std::make_shared<std::array<double, 3>>();
    for (int c = 0; c < 3; ++c) {
        const int v = int((colour >> (8 * c)) & 0xFF);
        (*low)[size_t(c)] = std::max(0, v - kTolerance);
        (*high)[size_t(c)] = std::min(255, v + kTolerance);
    }
    auto test = std::make_shared<VipsImage*>(nullptr);
    return {[&rgb, low, high, test] {
                VipsImage* in = vips_image_new_from_memory(rgb.data(), rgb.size(), kWidth, kHeight, 3,
                                                           VIPS_FORMAT_UCHAR);
                VipsImage *above = nullptr, *below = nullptr, *both = nullptr, *all = nullptr;
                const bool made = vips_moreeq_const(in, &above, low->data(), 3, nullptr) == 0 &&
                                  vips_lesseq_const(in, &below, high->data(), 3, nullptr) == 0 &&
                                  vips_boolean(above, below, &both, VIPS_OPERATION_BOOLEAN_AND, nullptr) == 0 &&
                                  vips_bandbool(both, &all, VIPS_OPERATION_BOOLEAN_AND, nullptr) == 0 &&
                                  (*test = vips_image_copy_memory(all)) != nullptr;
                for (VipsImage* image : {in, above, below, both, all})
                    if (image)
                        g_object_unref(image);
                return made && vips_draw_flood1(*test, 128, kSeed.x, kSeed.y, "equal", TRUE, nullptr) == 0;
            },
            nullptr,
            [test, &area] {
                if (!*test)
                    return;
                const uint8_t* marked = static_cast<const uint8_t*>(vips_image_get_data(*test));
                area = 0;
                for (size_t i = 0; i < size_t(kWidth) * kHeight; ++i)
                    area += marked[i] == 128;
                g_object_unref(*test);
                *test = nullptr;
            }};
}
#endif

#ifdef QN_HAVE_MAGICKWAND
// ImageMagick doing what libvips does, as TimedWork: the range test of
// each channel (a threshold at the low end, one of the negated picture at
// the high end, the two joined by their darker value, then the three
// channels by theirs), and the flood fill from the seed of the pixels that
// passed (fuzz 0). Its fuzzy flood fill instead selects by a distance in
// colour space, another area. The area filled is counted after the clock
// stops.
TimedWork MagickSelection(MagickWand* picture, uint32_t colour, int64_t& area)
{
    auto mask = std::make_shared<MagickWand*>(nullptr);
    return {[picture, colour, mask] {
                const double unit = QuantumRange / 255.0;
                MagickWand* low = CloneMagickWand(picture);
                MagickWand* high = CloneMagickWand(picture);
                bool done = MagickNegateImage(high, MagickFalse) == MagickTrue;
                const ChannelType channels[3] = {RedChannel, GreenChannel, BlueChannel};
                for (int c = 0; c < 3; ++c) {
                    const int v = int((colour >> (8 * c)) & 0xFF);
                    const int from = std::max(0, v - kTolerance), to = std::min(255, v + kTolerance);
                    // White above the threshold: v >= from, and 255 - v >= 255 - to.
                    done = done && MagickThresholdImageChannel(low, channels[c], (from - 0.5) * unit) == MagickTrue &&
                           MagickThresholdImageChannel(high, channels[c], (255 - to - 0.5) * unit) == MagickTrue;
                }
                done = done && MagickCompositeImage(low, high, DarkenCompositeOp, 0, 0) == MagickTrue;
                DestroyMagickWand(high);
                MagickWand* bands[3] = {low, CloneMagickWand(low), CloneMagickWand(low)};
                for (int c = 0; c < 3; ++c)
                    done = done && MagickSeparateImageChannel(bands[c], channels[c]) == MagickTrue;
                for (int c = 1; c < 3; ++c) {
                    done = done && MagickCompositeImage(bands[0], bands[c], DarkenCompositeOp, 0, 0) == MagickTrue;
                    DestroyMagickWand(bands[c]);
                }
                *mask = bands[0];
                PixelWand* fill = NewPixelWand();
                PixelSetColor(fill, "rgb(128,128,128)");
                done = done && MagickFloodfillPaintImage(*mask, DefaultChannels, fill, 0, nullptr, kSeed.x, kSeed.y,
                                                         MagickFalse) == MagickTrue;
                DestroyPixelWand(fill);
                return done;
            },
            nullptr,
            [mask, &area] {
                if (!*mask)
                    return;
                std::vector<uint8_t> grey(size_t(kWidth) * kHeight);
                MagickExportImagePixels(*mask, 0, 0, size_t(kWidth), size_t(kHeight), "R", CharPixel, grey.data());
                area = std::count(grey.begin(), grey.end(), uint8_t(128));
                *mask = DestroyMagickWand(*mask);
            }};
}
#endif

}  // namespace

int main(int, char** argv)
{
#ifdef QN_HAVE_VIPS
    if (VIPS_INIT(argv[0]) != 0)
        return 1;
    vips_concurrency_set(1);
    vips_cache_set_max(0);
#else
    (void)argv;
#endif
    if (!HaveTool("convert")) {
        std::printf("skipped: ImageMagick's convert is not installed (it makes the photograph)\n");
        return 0;
    }
    char pattern[] = "/tmp/colour-range-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string photo = folder + "/photo.ppm";
    if (!MakePhoto(photo, kWidth, kHeight))
        return 1;
    const PpQnPicture picture = ReadPpm(photo);
    if (!picture)
        return 1;
    // The seed's colour, and the pixels as the other libraries take them.
    const std::vector<uint8_t> firstDib = RenderObjToDib(PpQnRenderObj(picture), 3);
    const uint32_t colour = PixelColour(firstDib, kSeed);
    const std::vector<uint8_t> rgb = RgbRows(firstDib);

    // Ours, stage by stage: the best wall time of each is shown beside.
    double dibMs = 1e30, findMs = 1e30, maskMs = 1e30;
    QnRgn region;
    const TimedWork ours{[&] {
        auto t = std::chrono::steady_clock::now();
        const std::vector<uint8_t> dib = RenderObjToDib(PpQnRenderObj(picture), 3);
        dibMs = std::min(dibMs, Ms(t));
        t = std::chrono::steady_clock::now();
        region = ColourRangeSelection(dib, kSeed, PixelColour(dib, kSeed), kTolerance);
        findMs = std::min(findMs, Ms(t));
        t = std::chrono::steady_clock::now();
        QnMachineContext machine;
        const PpQnExpr mask = machine.eval(MakeRgnToSelectExpr(MakeRgnValueExpr(region), kWidth, kHeight), nullptr);
        QnCheckedCast<QnRenderObj>(QnValueOf(mask), "bench", __LINE__);
        maskMs = std::min(maskMs, Ms(t));
        return true;
    }};
    int64_t vipsArea = -1, magickArea = -1;
    TimedWork vips, magick;
#ifdef QN_HAVE_VIPS
    vips = VipsSelection(rgb, colour, vipsArea);
#endif
#ifdef QN_HAVE_MAGICKWAND
    MagickInProcess magickLibrary;
    MagickWand* wand = MagickFromMemory(rgb.data(), kWidth, kHeight, "RGB");
    if (wand)
        magick = MagickSelection(wand, colour, magickArea);
#endif
    const std::vector<Timing> t = BestInTurns(kRuns, {ours, vips, magick});

    int64_t area = 0;
    for (const QnRect& r : region.rects())
        area += r.Width() * r.Height();
    int status = t[0].ok() ? 0 : 1;
    const QnRect box = region.box();
    std::printf("colour-range selection on a %d x %d photograph from (%d, %d), tolerance %d: %lld pixels in %zu "
                "rectangles, box %lld x %lld; processor time, best of %d in turns, one thread, in this process\n",
                kWidth, kHeight, kSeed.x, kSeed.y, kTolerance, static_cast<long long>(area), region.rects().size(),
                static_cast<long long>(box.Width()), static_cast<long long>(box.Height()), kRuns);
    std::printf("%-44s %10.1f ms wall\n", "Telvy12 picture to DIB", dibMs);
    std::printf("%-44s %10.1f ms wall\n", "Telvy12 seed fill and region", findMs);
    std::printf("%-44s %10.1f ms wall\n", "Telvy12 selection mask", maskMs);
    std::printf("%-44s %10.1f ms\n", "Telvy12 in all", t[0].cpuMs);

    const auto compare = [&](const char* name, const Timing& theirs, int64_t theirArea) {
        if (!theirs.ok()) {
            std::printf("%s: not measured (missing or failed)\n", name);
            return false;
        }
        std::printf("%-44s %10.1f ms (%lld pixels%s)\n", name, theirs.cpuMs, static_cast<long long>(theirArea),
                    theirArea == area ? ", as ours" : ", not as ours");
        return theirArea == area;
    };
    if (compare("libvips range test and flood fill", t[1], vipsArea)) {
        ReportRatio("colour_range", "selection / libvips range and flood", t[0].cpuMs / t[1].cpuMs, 1);
    } else {
        ReportNotMeasured("colour_range", "selection / libvips range and flood", "1x");
        // The same test from the same seed: another area is a fault.
        if (t[1].ok())
            status = 1;
    }
    if (compare("ImageMagick range test and flood fill", t[2], magickArea))
        ReportRatioOnly("colour_range", "selection / ImageMagick range and flood in process", t[0].cpuMs / t[2].cpuMs);
#ifdef QN_HAVE_MAGICKWAND
    if (wand)
        DestroyMagickWand(wand);
#endif
    std::system(("rm -rf '" + folder + "'").c_str());
    return status;
}
