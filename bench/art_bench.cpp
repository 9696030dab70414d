// Four filters of OVARTG.8bf (Oil paint, Emboss, Strokes, Facetted glass)
// on a 6000 x 4000 colour picture, run by the plug-in host library as the
// editor's effect table runs them (module by path, entry by name, kept
// parameters, no dialog), beside ImageMagick on the same picture in the same
// run with one thread: its nearest effects -paint 3, -emboss 2 and -spread 5
// for Oil paint, Emboss and Facetted glass. No ImageMagick effect does what
// Strokes does (each pixel takes its diagonal neighbour's colour when their
// brightness is close, about ten operations a pixel); it is set beside a
// pass of like work, a 2 x 2 convolution that mixes each pixel with its
// diagonal neighbour (-morphology Convolve "2x2: 0.5,0 0,0.5").
// ImageMagick reads and writes a PPM file; its bare copy of that file is
// measured too, so that its effect alone can be told from its I/O.
#include "BenchResult.h"
#include "MagickPolicy.h"
#include "PpmFile.h"
#include "ProcessMeasure.h"

#include "filters/art/frame/ArtParams.h"
#include "filters/sdk/PIHandles.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "pluginhost/Fxgate.h"
#include "pluginhost/FxgateLibrary.h"
#include "pluginhost/PlugInHost.h"
#include "pluginhost/tests/TestPicture.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int32_t kWidth = 6000, kHeight = 4000;
constexpr int kRuns = 3;

struct Effect {
    const char* name;
    const char* entry;
    ArtParams params;
    std::vector<std::string> magick; // ImageMagick's options
    const char* against;              // what the result line names on ImageMagick's side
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

void WritePpm(TestPicture& picture, const std::string& path)
{
    WritePpmFromBgrRows(path, kWidth, kHeight, [&](int32_t y, uint8_t* bgr) {
        for (int32_t x = 0; x < kWidth; ++x)
            std::memcpy(bgr + size_t(x) * 3, picture.At(x, y), 3);
    });
}

// An outside effect that runs for minutes is timed once: another run would
// not change its figure, only the wait.
Measure RunOutsideTool(const std::vector<std::string>& command)
{
    const Measure first = RunProcess(command, 1);
    if (!first.ok || first.ms > 20000)
        return first;
    Measure rest = RunProcess(command, kRuns - 1);
    rest.firstMs = first.firstMs;
    rest.ms = std::min(rest.ms, first.ms);
    rest.maxrssKb = std::max(rest.maxrssKb, first.maxrssKb);
    return rest;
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
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qn_art_bench";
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
    const std::string in = (folder / "in.ppm").string(), out = (folder / "out.ppm").string();
    UseMagickPolicyIn(folder);
    WritePpm(source, in);

    const Effect effects[] = {
        {"Oil paint", "ENTRYPOINT8", Params({10, 50, 4, 45, 25000, 0}), {"-paint", "3"}, "ImageMagick's -paint"},
        {"Emboss", "ENTRYPOINT3", Params({135}), {"-emboss", "2"}, "ImageMagick's -emboss"},
        {"Strokes", "ENTRYPOINT15", Params({50}), {"-morphology", "Convolve", "2x2: 0.5,0 0,0.5"},
         "ImageMagick 2x2 convolution (no like effect)"},
        {"Facetted glass", "ENTRYPOINT5", Params({15}), {"-spread", "5"}, "ImageMagick's -spread"},
    };
    const std::vector<std::string> magick{"convert", "-limit", "thread", "1"};
    std::vector<std::string> copy = magick;
    copy.insert(copy.end(), {in, out});
    const Measure io = RunProcess(copy, kRuns);
    std::printf("ImageMagick reading and writing the %dx%d PPM alone: %.0f ms\n", kWidth, kHeight, io.ms);
    std::printf("%-16s %12s %14s %16s %8s\n", "effect", "ours (ms)", "magick (ms)", "magick-I/O (ms)", "ratio");

    PlugInHost& host = Fxgate()->host;
    int status = 0;
    for (const Effect& e : effects) {
        if (host.LoadModule(module.c_str(), e.entry, nullptr) != kRunDone) {
            std::fprintf(stderr, "%s: the module did not load\n", e.name);
            return 1;
        }
        Handle parameters = NewHostHandle(int32_t(sizeof(ArtParams)));
        *static_cast<ArtParams*>(parameters->data) = e.params; // ShowDialog 0
        intptr_t data = 0;
        int32_t within = 0;
        double best = 1e30;
        for (int run = 0; run < kRuns; ++run) {
            TestPicture destination = source;
            PIRECT changed{};
            int32_t ask = 0;
            const auto start = std::chrono::steady_clock::now();
            const bool ok =
                host.BeginRun(nullptr, 0, 0, &destination, &source, 0, 0, nullptr, nullptr, nullptr, &within) ==
                    kRunDone &&
                host.Run(&ask, host.Entry(), supportsRGBColor, nullptr, &parameters, &data, &changed) == kRunDone;
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!ok) {
                std::fprintf(stderr, "%s: the run failed\n", e.name);
                return 1;
            }
            best = std::min(best, ms);
        }
        FreeHostHandle(parameters);
        std::vector<std::string> command = magick;
        command.push_back(in);
        command.insert(command.end(), e.magick.begin(), e.magick.end());
        command.push_back(out);
        const Measure theirs = RunOutsideTool(command);
        if (!theirs.ok) {
            std::printf("%-16s %12.0f   (ImageMagick failed)\n", e.name, best);
            status = 1;
            continue;
        }
        const double effect = theirs.ms - io.ms;
        // Three figures, so that a ratio far below 1 still shows.
        std::printf("%-16s %12.0f %14.0f %16.0f %8.3g\n", e.name, best, theirs.ms, effect,
                    effect > 0 ? best / effect : 0.0);
        if (effect > 0)
            ReportRatioOnly("art", std::string(e.name) + " / " + e.against, best / effect);
    }
    std::filesystem::remove_all(folder);
    return status;
}
