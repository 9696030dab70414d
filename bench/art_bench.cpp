// Four filters of OVARTG.8bf (Oil paint, Emboss, Strokes, Facetted glass)
// on a 6000 x 4000 colour picture, run by the plug-in host library as the
// editor's effect table runs them (module by path, entry by name, kept
// parameters, no dialog), beside ImageMagick on the same picture: its
// nearest effects -paint 3, -emboss 2 and -spread 5 for Oil paint, Emboss
// and Facetted glass. No ImageMagick effect does what Strokes does (each
// pixel takes its diagonal neighbour's colour when their brightness is
// close, about ten operations a pixel); it is set beside a pass of like
// work, a 2 x 2 convolution that mixes each pixel with its diagonal
// neighbour (-morphology Convolve "2x2: 0.5,0 0,0.5"). Both sides run in
// this process, ImageMagick through MagickWand with one thread, each from
// the picture in memory into a new picture it makes inside the clock:
// processor times, best of three in turns after a warm-up
// (InProcessTiming.h).
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "MagickInProcess.h"
#include "PrivateFolder.h"

#include "filters/art/frame/ArtParams.h"
#include "filters/sdk/PIHandles.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "pluginhost/Fxgate.h"
#include "pluginhost/FxgateLibrary.h"
#include "pluginhost/PlugInHost.h"
#include "pluginhost/tests/TestPicture.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWidth = 6000, kHeight = 4000;
constexpr int kRuns = 3;

#ifdef QN_HAVE_MAGICKWAND
using MagickOperation = std::function<MagickBooleanType(MagickWand*)>;
#else
using MagickOperation = std::nullptr_t;
#endif

struct Effect {
    const char* name;
    const char* entry;
    ArtParams params;
    MagickOperation magick;
    const char* against; // what the result line names on ImageMagick's side
};

void Fill(TestPicture& picture)
{
    uint32_t seed = 12345;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            seed = seed * 214013 + 2531011;
            const int noise = int(seed >> 16 & 15) - 8;
            const int ring = ((x - 3000) * (x - 3000) + (y - 2000) * (y - 2000)) / 9000 % 64;
            uint8_t* p = picture.At(x, y);
            p[2] = uint8_t(std::clamp(x / 24 + ring + noise, 0, 255));
            p[1] = uint8_t(std::clamp(y / 16 + noise, 0, 255));
            p[0] = uint8_t(std::clamp((x + y) / 40 + (x / 500 % 2) * 60 + noise, 0, 255));
        }
}

#ifdef QN_HAVE_MAGICKWAND
// The picture as ImageMagick holds it: blue, green, red, rows top-down.
MagickWand* MagickPicture(TestPicture& picture)
{
    std::vector<uint8_t> bgr(size_t(kWidth) * kHeight * 3);
    for (int32_t y = 0; y < kHeight; ++y)
        std::memcpy(&bgr[size_t(y) * kWidth * 3], picture.At(0, y), size_t(kWidth) * 3);
    return MagickFromMemory(bgr.data(), kWidth, kHeight, "BGR");
}

MagickOperation OilPaint(double radius)
{
    return [radius](MagickWand* w) { return MagickOilPaintImage(w, radius); };
}
// -emboss 2: radius 2 and the command line's sigma of 1.
MagickOperation Emboss(double radius)
{
    return [radius](MagickWand* w) { return MagickEmbossImage(w, radius, 1.0); };
}
MagickOperation Convolve(const char* kernel)
{
    return [kernel](MagickWand* w) {
        KernelInfo* k = AcquireKernelInfo(kernel);
        const MagickBooleanType done = k ? MagickMorphologyImage(w, ConvolveMorphology, 1, k) : MagickFalse;
        if (k)
            DestroyKernelInfo(k);
        return done;
    };
}
MagickOperation Spread(double radius)
{
    return [radius](MagickWand* w) { return MagickSpreadImage(w, radius); };
}
#else
MagickOperation OilPaint(double) { return nullptr; }
MagickOperation Emboss(double) { return nullptr; }
MagickOperation Convolve(const char*) { return nullptr; }
MagickOperation Spread(double) { return nullptr; }
#endif

// Our filter as TimedWork: each run into a new picture made in the clock,
// as ImageMagick makes its result.
TimedWork Ours(TestPicture& source, const Effect& e)
{
    struct Run {
        std::unique_ptr<TestPicture> destination;
        Handle parameters = nullptr;
    };
    auto run = std::make_shared<Run>();
    return {[run, &source] {
                run->destination = std::make_unique<TestPicture>(16, kWidth, kHeight);
                PlugInHost& host = Fxgate()->host;
                intptr_t data = 0;
                int32_t ask = 0, within = 0;
                PIRECT changed{};
                return host.BeginRun(nullptr, 0, 0, run->destination.get(), &source, 0, 0, nullptr, nullptr, nullptr,
                                     &within) == kRunDone &&
                       host.Run(&ask, host.Entry(), supportsRGBColor, nullptr, &run->parameters, &data, &changed) ==
                           kRunDone;
            },
            [run, &e] {
                run->parameters = NewHostHandle(int32_t(sizeof(ArtParams)));
                *static_cast<ArtParams*>(run->parameters->data) = e.params; // ShowDialog 0
            },
            [run] {
                FreeHostHandle(run->parameters);
                run->parameters = nullptr;
                run->destination.reset();
            }};
}

ArtParams Params(std::initializer_list<int32_t> values)
{
    ArtParams p{};
    int32_t k = 1;
    for (int32_t v : values)
        p.Param(k++) = v;
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // The host is chosen as a user does at the first run of the module
    // under the plug-in host (its shipped settings name the editor, so it
    // first says that the host changed, then preselects a row); any other
    // window that would wait for the user is named and closed, and the run
    // reports it.
    fw::SetDialogHook([](fw::Dialog& d) {
        if (d.windowTitle() == "Host application selection") {
            d.PressButton(fw::IDOK);
            return;
        }
        std::fprintf(stderr, "unexpected dialog: %s\n", d.windowTitle().toStdString().c_str());
        d.PressButton(fw::IDCANCEL);
    });
    fw::SetMessageBoxHook([](const fw::MessageBoxRequest& r) {
        if (r.text != "Host application was changed!")
            std::fprintf(stderr, "unexpected message: %s\n", r.text.c_str());
        return fw::IDOK;
    });
    const std::filesystem::path folder = MakePrivateFolder("qn-art-bench");
    std::filesystem::create_directories(folder / "config" / "OVARTG");
    setenv("QN_CONFIG_HOME", (folder / "config").c_str(), 1);
    const std::string module = std::filesystem::path(argv[0]).parent_path().parent_path() / "bin" / "OVARTG.8bf";
    const std::string catalogue = (folder / "Telvy12.DAT").string();
    const std::string modules = std::filesystem::path(module).parent_path().string();
    const PIInitPaths paths{catalogue.c_str(), modules.c_str()};
    if (PIInitPluginSupport(&paths) != 1) {
        std::fprintf(stderr, "the plug-in host did not start\n");
        return 1;
    }

    TestPicture source(16, kWidth, kHeight);
    Fill(source);
#ifdef QN_HAVE_MAGICKWAND
    MagickInProcess magickLibrary;
    MagickWand* picture = MagickPicture(source);
#endif

    const Effect effects[] = {
        {"Oil paint", "ENTRYPOINT8", Params({10, 50, 4, 45, 25000, 0}), OilPaint(3), "ImageMagick's -paint"},
        {"Emboss", "ENTRYPOINT3", Params({135}), Emboss(2), "ImageMagick's -emboss"},
        {"Strokes", "ENTRYPOINT15", Params({50}), Convolve("2x2: 0.5,0 0,0.5"),
         "ImageMagick 2x2 convolution (no like effect)"},
        {"Facetted glass", "ENTRYPOINT5", Params({15}), Spread(5), "ImageMagick's -spread"},
    };
    std::printf("ms of processor time, best of %d in turns, one thread, in this process from memory to memory\n",
                kRuns);
    std::printf("%-16s %12s %14s %8s\n", "effect", "ours (ms)", "magick (ms)", "ratio");

    PlugInHost& host = Fxgate()->host;
    int status = 0;
    for (const Effect& e : effects) {
        if (host.LoadModule(module.c_str(), e.entry, nullptr) != kRunDone) {
            std::fprintf(stderr, "%s: the module did not load\n", e.name);
            return 1;
        }
        TimedWork magick;
#ifdef QN_HAVE_MAGICKWAND
        if (picture && e.magick)
            magick = MagickWork(picture, e.magick);
#endif
        const std::vector<Timing> t = BestInTurns(kRuns, {Ours(source, e), magick});
        if (!t[0].ok()) {
            std::fprintf(stderr, "%s: the run failed\n", e.name);
            return 1;
        }
        if (!t[1].ok()) {
            std::printf("%-16s %12.0f   (ImageMagick missing or failed)\n", e.name, t[0].cpuMs);
            status = 1;
            continue;
        }
        // Three figures, so that a ratio far below 1 still shows.
        std::printf("%-16s %12.0f %14.0f %8.3g\n", e.name, t[0].cpuMs, t[1].cpuMs, t[0].cpuMs / t[1].cpuMs);
        ReportRatioOnly("art", std::string(e.name) + " / " + e.against + " in process", t[0].cpuMs / t[1].cpuMs);
    }
#ifdef QN_HAVE_MAGICKWAND
    if (picture)
        DestroyMagickWand(picture);
#endif
    std::filesystem::remove_all(folder);
    return status;
}
