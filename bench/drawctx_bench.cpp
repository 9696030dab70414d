// Row production of the drawing contexts: the output rows of a 5000 x 5000
// 24-bit picture at zoom 1/4, 1 and 3 (a 5000 x 5000 window of the zoomed
// picture), as bands of the row producer make them for a draw, written one
// after another into fresh memory; beside libvips making the same pixels in
// this process through its C API with one thread, from the picture in
// memory to its result written to fresh memory (vips_resize with nearest
// sampling, at zoom 3 of the part the window shows, cut out first with
// vips_extract_area). Processor times, best of three in turns after a
// warm-up (InProcessTiming.h). Also the rows of a 216-colour uniform palette
// with Bayer dithering at zoom 1, which libvips has no like of.
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "VipsInProcess.h"
#include "drawctx/WaRowProducer.h"
#include "drawctx/WaTrueColorDrawContext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSource = 5000;

constexpr int kRuns = 3;

using Bytes = std::unique_ptr<uint8_t[]>;

// Every row of client rectangle (0, 0, width, height), in bands of the
// size a draw uses, into fresh memory.
Bytes Produce(WaTrueColorDrawContext& c, const ZV_CDOPT& options, int32_t width, int32_t height)
{
    int* table = nullptr;
    LOGPALETTE* palette = nullptr;
    c.GetDitherTables(&table, &palette);
    WaRowProducer p(c, options, table, palette, 0, 0, 0, width);
    const int32_t fit = std::max(1, 1920 / width);
    const size_t rowBytes = size_t(WaRowProducer::BandRowBytes(width, p.OutputBits()));
    Bytes rows(new uint8_t[rowBytes * size_t(height)]);
    for (int32_t bottom = height; bottom > 0; bottom -= fit) {
        const int32_t top = std::max(0, bottom - fit);
        p.ProduceBand(top, bottom, rows.get() + size_t(top) * rowBytes);
    }
    return rows;
}

} // namespace

// --ours leaves libvips out (for profiling ours alone).
int main(int argc, char** argv)
{
    const bool haveVips = StartVipsUnlessOursAlone(argc, argv);
    WA* wa = new WA(WA_TYPE_RGB, kSource, kSource, static_cast<char*>(nullptr));
    std::mt19937 gen(7);
    for (int32_t y = 0; y < kSource; ++y)
        for (size_t i = 0; i < wa->RowBytes(); ++i)
            wa->Row(y)[i] = uint8_t(gen());
    // The same pixels for libvips, rows top-down.
    std::vector<uint8_t> pixels(haveVips ? size_t(kSource) * kSource * 3 : 0);
    for (int32_t y = 0; haveVips && y < kSource; ++y)
        std::memcpy(&pixels[size_t(kSource - 1 - y) * kSource * 3], wa->Row(y), size_t(kSource) * 3);

    std::printf("Rows of a %d x %d 24-bit picture; one thread, in this process into fresh memory; best of %d in "
                "turns\n",
                kSource, kSource, kRuns);
    struct Zoom {
        const char* name;
        int32_t num, den; // client = picture * num / den
    };
    for (const Zoom z : {Zoom{"zoom 1/4", 1, 4}, Zoom{"zoom 1", 1, 1}, Zoom{"zoom 3", 3, 1}}) {
        std::printf("%s\n", z.name);
        WaTrueColorDrawContext c(wa, nullptr, ZvDisplay{});
        const int32_t shown = kSource * z.num / z.den;
        c.SetXF(QnRect{0, 0, shown, shown}, QnRect{0, kSource, kSource, 0}, 0);
        const int32_t window = std::min(shown, kSource);
        // Our rows are freed after the clock stops, as libvips' result is.
        Bytes rows;
        const auto drop = [&] { rows.reset(); };
        const TimedWork ours{[&] {
                                 rows = Produce(c, ZV_CDOPT(1, 0, 16777216, 1), window, window);
                                 return true;
                             },
                             nullptr, drop};
        TimedWork vips;
#ifdef QN_HAVE_VIPS
        // The part of the picture the window shows, zoomed.
        const int part = z.num > 1 ? kSource * z.den / z.num + 1 : kSource;
        const double scale = double(z.num) / z.den;
        if (haveVips)
            vips = VipsWork(pixels.data(), kSource, kSource, 3, [part, scale](VipsImage* in, VipsImage** out) {
                VipsImage* shownPart = nullptr;
                const int failed = vips_extract_area(in, &shownPart, 0, 0, part, part, nullptr) ||
                                   VipsNearestResize(scale)(shownPart, out);
                if (shownPart)
                    g_object_unref(shownPart);
                return failed;
            });
#endif
        const std::vector<Timing> t = BestInTurns(kRuns, {ours, vips});
        PrintTiming("WaRowProducer, 24-bit rows", t[0]);
        PrintTiming("vips_resize, kernel nearest", t[1]);
        if (t[0].ok() && t[1].ok())
            ReportRatioOnly("drawctx", std::string(z.name) + ", rows / vips in process", t[0].cpuMs / t[1].cpuMs);
        if (z.num == 1 && z.den == 1)
            PrintTiming("WaRowProducer, 216 colours, Bayer",
                BestInTurns(kRuns, {TimedWork{[&] {
                                                  rows = Produce(c, ZV_CDOPT(1, 0, 216, 21), window, window);
                                                  return true;
                                              },
                                              nullptr, drop}})[0]);
    }
    WARelease(wa);
    return 0;
}
