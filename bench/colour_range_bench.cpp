// Colour-range selection as the selector makes it: the picture rendered to
// a DIB, the 4-connected area within the tolerance found from a seed and
// turned into a region, and the region made into the selection mask that
// operations compose with. Against libvips' range test and flood fill (the
// test marks the pixels within the tolerance, `vips_draw_flood` with
// "equal" fills the area of marks from the seed) and, on the photograph,
// ImageMagick doing the same (thresholds for the range test, its flood fill
// of the marks, MagickFloodfillPaintImage with fuzz 0), both in this
// process through their C APIs with one thread, from the same pixels in
// memory: processor times, best of five in turns after a warm-up
// (InProcessTiming.h). Each side's selected area is counted after its clock
// stops; a side whose area is not ours does other work, and its ratio is
// not given.
//
// The pictures: a 12-megapixel photograph, whose range has few runs, and
// noisy pictures of 12 and 24 megapixels where each pixel lies in the range
// with probability p, independently of the others (at 0.6 just above the
// percolation threshold of 0.593, so that the area from the seed still
// spans the picture, at 0.75 and 0.9 with fewer holes): millions of runs,
// as in a noisy photograph's sky.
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
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTolerance = 32;
constexpr int kRuns = 5;

// A picture to select in: its rows top-down as red, green, blue (as the
// other libraries take them), the seed and the colour the range is around.
struct Scene {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    PpQnPicture picture;
    QnPoint seed{};
    uint32_t colour = 0; // red low, as a colour reference
};

uint32_t PixelColour(const std::vector<uint8_t>& rgb, int width, QnPoint p)
{
    const uint8_t* px = &rgb[(size_t(p.y) * size_t(width) + size_t(p.x)) * 3];
    return uint32_t(px[0]) | uint32_t(px[1]) << 8 | uint32_t(px[2]) << 16;
}

// The picture's rows top-down as red, green, blue.
std::vector<uint8_t> RgbRows(const std::vector<uint8_t>& dib, int width, int height)
{
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const uint8_t* px = &dib[40 + size_t(height - 1 - y) * stride];
        uint8_t* out = &rgb[size_t(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            out[3 * x] = px[3 * x + 2];
            out[3 * x + 1] = px[3 * x + 1];
            out[3 * x + 2] = px[3 * x];
        }
    }
    return rgb;
}

// A quick generator of random bits (splitmix64): the pictures are large.
struct Bits {
    uint64_t state;
    uint64_t Next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

// Noise around colour: each pixel within the tolerance of it in every
// channel with probability p, else a colour outside that range, each drawn
// evenly.
std::vector<uint8_t> NoisyRgb(int width, int height, uint32_t colour, double p, uint64_t seed)
{
    Bits bits{seed};
    const uint64_t inside = uint64_t(p * double(UINT32_MAX));
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        const bool in = (bits.Next() & UINT32_MAX) <= inside;
        for (;;) {
            uint64_t r = bits.Next();
            bool within = true;
            for (int c = 0; c < 3; ++c, r >>= 16) {
                const int v = int((colour >> (8 * c)) & 0xFF);
                if (in) {
                    rgb[i + c] = uint8_t(v - kTolerance + int(r % (2 * kTolerance + 1)));
                } else {
                    rgb[i + c] = uint8_t(r);
                    within = within && std::abs(int(rgb[i + c]) - v) <= kTolerance;
                }
            }
            if (in || !within)
                break;
        }
    }
    return rgb;
}

int64_t Area(const QnRgn& region)
{
    int64_t area = 0;
    for (const QnRect& r : region.rects())
        area += int64_t(r.Width()) * r.Height();
    return area;
}

QnRgn OurSelection(const Scene& scene, QnPoint seed)
{
    return ColourRangeSelection(RenderObjToDib(PpQnRenderObj(scene.picture), 3), seed, scene.colour, kTolerance);
}

// A noisy picture with its seed in the area that spans it: near the middle,
// the first pixel whose area holds a tenth of the picture.
Scene NoisyScene(int width, int height, double p)
{
    Scene scene;
    char name[64];
    std::snprintf(name, sizeof name, "noisy %d MP, p %g", width * height / 1000000, p);
    scene.name = name;
    scene.width = width;
    scene.height = height;
    scene.colour = 120 | 140 << 8 | 100 << 16;
    scene.rgb = NoisyRgb(width, height, scene.colour, p, uint64_t(width) * 1000 + uint64_t(p * 100));
    scene.picture = PictureFromRgb(scene.rgb.data(), width, height);
    for (int x = width / 2; x < width; ++x) {
        scene.seed = QnPoint{x, height / 2};
        if (Area(OurSelection(scene, scene.seed)) >= int64_t(width) * height / 10)
            break;
    }
    return scene;
}

#ifdef QN_HAVE_VIPS
// libvips' range test and flood fill as TimedWork; the area it marked is
// counted after the clock stops.
TimedWork VipsSelection(const Scene& scene, int64_t& area)
{
    auto low = std::make_shared<std::array<double, 3>>(), high = std::make_shared<std::array<double, 3>>();
    for (int c = 0; c < 3; ++c) {
        const int v = int((scene.colour >> (8 * c)) & 0xFF);
        (*low)[size_t(c)] = std::max(0, v - kTolerance);
        (*high)[size_t(c)] = std::min(255, v + kTolerance);
    }
    auto test = std::make_shared<VipsImage*>(nullptr);
    return {[&scene, low, high, test] {
                VipsImage* in = vips_image_new_from_memory(scene.rgb.data(), scene.rgb.size(), scene.width,
                                                           scene.height, 3, VIPS_FORMAT_UCHAR);
                VipsImage *above = nullptr, *below = nullptr, *both = nullptr, *all = nullptr;
                const bool made = vips_moreeq_const(in, &above, low->data(), 3, nullptr) == 0 &&
                                  vips_lesseq_const(in, &below, high->data(), 3, nullptr) == 0 &&
                                  vips_boolean(above, below, &both, VIPS_OPERATION_BOOLEAN_AND, nullptr) == 0 &&
                                  vips_bandbool(both, &all, VIPS_OPERATION_BOOLEAN_AND, nullptr) == 0 &&
                                  (*test = vips_image_copy_memory(all)) != nullptr;
                for (VipsImage* image : {in, above, below, both, all})
                    if (image)
                        g_object_unref(image);
                return made &&
                       vips_draw_flood1(*test, 128, scene.seed.x, scene.seed.y, "equal", TRUE, nullptr) == 0;
            },
            nullptr,
            [&scene, test, &area] {
                if (!*test)
                    return;
                const uint8_t* marked = static_cast<const uint8_t*>(vips_image_get_data(*test));
                area = 0;
                for (size_t i = 0; i < size_t(scene.width) * scene.height; ++i)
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
TimedWork MagickSelection(MagickWand* picture, const Scene& scene, int64_t& area)
{
    auto mask = std::make_shared<MagickWand*>(nullptr);
    return {[picture, &scene, mask] {
                const double unit = QuantumRange / 255.0;
                MagickWand* low = CloneMagickWand(picture);
                MagickWand* high = CloneMagickWand(picture);
                bool done = MagickNegateImage(high, MagickFalse) == MagickTrue;
                const ChannelType channels[3] = {RedChannel, GreenChannel, BlueChannel};
                for (int c = 0; c < 3; ++c) {
                    const int v = int((scene.colour >> (8 * c)) & 0xFF);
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
                done = done && MagickFloodfillPaintImage(*mask, DefaultChannels, fill, 0, nullptr, scene.seed.x,
                                                         scene.seed.y, MagickFalse) == MagickTrue;
                DestroyPixelWand(fill);
                return done;
            },
            nullptr,
            [&scene, mask, &area] {
                if (!*mask)
                    return;
                std::vector<uint8_t> grey(size_t(scene.width) * scene.height);
                MagickExportImagePixels(*mask, 0, 0, size_t(scene.width), size_t(scene.height), "R", CharPixel,
                                        grey.data());
                area = std::count(grey.begin(), grey.end(), uint8_t(128));
                *mask = DestroyMagickWand(*mask);
            }};
}
#endif

// Ours, the libvips and (for the photograph) the ImageMagick selection of
// one picture timed in turns, their ratios reported; false when ours failed
// or libvips selected another area.
bool Compare(const Scene& scene, bool withMagick)
{
    // Ours, stage by stage: the least processor time of each is shown beside.
    double dibMs = 1e30, findMs = 1e30, maskMs = 1e30;
    QnRgn region;
    const TimedWork ours{[&] {
        double t = ProcessCpuMs();
        const std::vector<uint8_t> dib = RenderObjToDib(PpQnRenderObj(scene.picture), 3);
        dibMs = std::min(dibMs, ProcessCpuMs() - t);
        t = ProcessCpuMs();
        region = ColourRangeSelection(dib, scene.seed, scene.colour, kTolerance);
        findMs = std::min(findMs, ProcessCpuMs() - t);
        t = ProcessCpuMs();
        QnMachineContext machine;
        const PpQnExpr mask =
            machine.eval(MakeRgnToSelectExpr(MakeRgnValueExpr(region), scene.width, scene.height), nullptr);
        QnCheckedCast<QnRenderObj>(QnValueOf(mask), "bench", __LINE__);
        maskMs = std::min(maskMs, ProcessCpuMs() - t);
        return true;
    }};
    int64_t vipsArea = -1, magickArea = -1;
    TimedWork vips, magick;
#ifdef QN_HAVE_VIPS
    vips = VipsSelection(scene, vipsArea);
#endif
#ifdef QN_HAVE_MAGICKWAND
    MagickWand* wand = withMagick ? MagickFromMemory(scene.rgb.data(), scene.width, scene.height, "RGB") : nullptr;
    if (wand)
        magick = MagickSelection(wand, scene, magickArea);
#else
    (void)withMagick;
#endif
    const std::vector<Timing> t = BestInTurns(kRuns, {ours, vips, magick});

    const int64_t area = Area(region);
    const QnRect box = region.box();
    std::printf("%s, %d x %d from (%d, %d), tolerance %d: %lld pixels in %zu rectangles, box %lld x %lld\n",
                scene.name.c_str(), scene.width, scene.height, scene.seed.x, scene.seed.y, kTolerance,
                static_cast<long long>(area), region.rects().size(), static_cast<long long>(box.Width()),
                static_cast<long long>(box.Height()));
    std::printf("  %-44s %10.1f ms\n", "Telvy12 picture to DIB", dibMs);
    std::printf("  %-44s %10.1f ms\n", "Telvy12 seed fill and region", findMs);
    std::printf("  %-44s %10.1f ms\n", "Telvy12 selection mask", maskMs);
    std::printf("  %-44s %10.1f ms\n", "Telvy12 in all", t[0].cpuMs);

    const auto measured = [&](const char* name, const Timing& theirs, int64_t theirArea) {
        if (!theirs.ok()) {
            std::printf("  %s: not measured (missing or failed)\n", name);
            return false;
        }
        std::printf("  %-44s %10.1f ms (%lld pixels%s)\n", name, theirs.cpuMs, static_cast<long long>(theirArea),
                    theirArea == area ? ", as ours" : ", not as ours");
        return theirArea == area;
    };
    // The photograph's rows keep their names; the noisy pictures' say which.
    const std::string suffix = withMagick ? "" : ", " + scene.name;
    bool ok = t[0].ok();
    if (measured("libvips range test and flood fill", t[1], vipsArea)) {
        ReportRatio("colour_range", "selection / libvips range and flood" + suffix, t[0].cpuMs / t[1].cpuMs, 1);
    } else {
        ReportNotMeasured("colour_range", "selection / libvips range and flood" + suffix, "1x");
        // The same test from the same seed: another area is a fault.
        ok = ok && !t[1].ok();
    }
    if (withMagick && measured("ImageMagick range test and flood fill", t[2], magickArea))
        ReportRatioOnly("colour_range", "selection / ImageMagick range and flood in process" + suffix,
                        t[0].cpuMs / t[2].cpuMs);
#ifdef QN_HAVE_MAGICKWAND
    if (wand)
        DestroyMagickWand(wand);
#endif
    return ok;
}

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
#ifdef QN_HAVE_MAGICKWAND
    MagickInProcess magickLibrary;
#endif
    std::printf("colour-range selection: processor time, best of %d in turns, one thread, in this process\n", kRuns);
    int status = 0;
    if (HaveTool("convert")) {
        char pattern[] = "/tmp/colour-range-bench-XXXXXX";
        const std::string folder = mkdtemp(pattern);
        const std::string photo = folder + "/photo.ppm";
        Scene scene;
        scene.name = "photograph";
        scene.width = 4000;
        scene.height = 3000;
        scene.seed = QnPoint{2000, 1500};
        if (MakePhoto(photo, scene.width, scene.height))
            scene.picture = ReadPpm(photo);
        std::system(("rm -rf '" + folder + "'").c_str());
        if (!scene.picture)
            return 1;
        scene.rgb = RgbRows(RenderObjToDib(PpQnRenderObj(scene.picture), 3), scene.width, scene.height);
        scene.colour = PixelColour(scene.rgb, scene.width, scene.seed);
        if (!Compare(scene, true))
            status = 1;
    } else {
        std::printf("skipped the photograph: ImageMagick's convert is not installed (it makes the photograph)\n");
    }
    for (const auto& [width, height] : {std::pair{4000, 3000}, std::pair{6000, 4000}})
        for (const double p : {0.6, 0.75, 0.9})
            if (!Compare(NoisyScene(width, height, p), false))
                status = 1;
    return status;
}
