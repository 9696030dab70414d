// The distortion filters of rubber.8bf on a 6000 x 4000 colour picture, run
// by the plug-in host library the way the editor's effect table runs them
// (the module by path, the entry by name, stored parameters, the host's
// deferred bands), with how many times the host sent each source row of
// the picture; beside ImageMagick's operator that does the same kind of
// work, in this process through MagickWand with one thread, from the same
// picture in memory to its result in memory, sampling as ours does: each
// result pixel from a displaced source point, interpolated bilinearly
// (`-interpolate bilinear`; `-filter point` for -distort, which would
// otherwise average an area around the point). Processor times, best of
// three in turns after a warm-up (InProcessTiming.h); each side makes its
// result picture inside the clock. Black hole, Gravity,
// Wind and Page curl have no operator of that kind in ImageMagick (their
// nearest, -spread, -motion-blur and -shade, do other work): their times
// are shown alone. A filter's name as argument runs that one alone.
#include "BenchResult.h"
#include "HostMemoryPicture.h"
#include "InProcessTiming.h"
#include "MagickInProcess.h"
#include "PrivateFolder.h"
#include "filters/rubber/RubberParams.h"
#include "filters/rubber/SevenLongParams.h"
#include "filters/sdk/PIHandles.h"
#include "platform/IniFile.h"
#include "pluginhost/FxgateLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWidth = 6000, kHeight = 4000;
constexpr int kRuns = 3;

// The picture in memory, counting how often the host read each of its rows
// (one read a row a band).
class CountingPicture : public HostMemoryPicture {
public:
    CountingPicture() : HostMemoryPicture(kWidth, kHeight), reads_(kHeight, 0) {}

    void ClearCounts() { std::fill(reads_.begin(), reads_.end(), 0); }
    const std::vector<int32_t>& Reads() const { return reads_; }

protected:
    void OnRead(int32_t row) override { ++reads_[size_t(row)]; }

private:
    std::vector<int32_t> reads_;
};

void Fill(CountingPicture& p)
{
    uint32_t seed = 12345;
    for (int32_t y = 0; y < kHeight; ++y) {
        uint8_t* row = p.Row(y);
        for (int32_t x = 0; x < kWidth; ++x) {
            seed = seed * 214013 + 2531011;
            const int noise = int(seed >> 16 & 15) - 8;
            row[3 * x] = uint8_t(std::clamp((x + y) / 40 + (x / 500 % 2) * 60 + noise, 0, 255));
            row[3 * x + 1] = uint8_t(std::clamp(y / 16 + noise, 0, 255));
            row[3 * x + 2] = uint8_t(std::clamp(x / 24 + ((x / 200 + y / 200) % 2) * 40 + noise, 0, 255));
        }
    }
}

// The picture's pixels as red, green, blue, rows top-down, for ImageMagick.
std::vector<uint8_t> RgbRows(CountingPicture& p)
{
    std::vector<uint8_t> rgb(size_t(kWidth) * kHeight * 3);
    for (int32_t y = 0; y < kHeight; ++y) {
        const uint8_t* row = p.Row(y);
        uint8_t* out = &rgb[size_t(y) * kWidth * 3];
        for (int32_t x = 0; x < kWidth; ++x) {
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
    }
    return rgb;
}

#ifdef QN_HAVE_MAGICKWAND
using MagickOperation = std::function<MagickBooleanType(MagickWand*)>;
#else
using MagickOperation = std::nullptr_t;
#endif

struct FilterCase {
    const char* name;
    const char* entry;
    std::vector<int32_t> block; // the parameter block, ShowDialog last and 0
    const char* magickName;     // ImageMagick's like operator; null: none
    MagickOperation magick;
};

// How often the host sent the source's rows in the last run.
struct Reads {
    int32_t max = 0;
    double mean = 0;
};

// Our filter as TimedWork: each run into a new destination picture made
// inside the clock, as ImageMagick makes its result.
TimedWork Ours(CountingPicture& source, const FilterCase& c, Reads& reads)
{
    struct Run {
        std::unique_ptr<HostMemoryPicture> destination;
        Handle parameters = nullptr;
    };
    auto run = std::make_shared<Run>();
    return {[run, &source] {
                run->destination = std::make_unique<HostMemoryPicture>(kWidth, kHeight);
                PlugInHost& host = Fxgate()->host;
                intptr_t data = 0;
                int32_t ask = 0, within = 0;
                PIRECT changed{};
                return host.BeginRun(nullptr, 0xFFFFFF, 0, run->destination.get(), &source, 0, 0, nullptr, nullptr,
                                     nullptr, &within) == kRunDone &&
                       host.Run(&ask, host.Entry(), supportsRGBColor, nullptr, &run->parameters, &data, &changed) ==
                           kRunDone;
            },
            [run, &source, &c] {
                if (Fxgate()->host.LoadModule(RUBBER_MODULE, c.entry, nullptr) != kRunDone)
                    std::fprintf(stderr, "%s: the module did not load\n", c.name);
                run->parameters = NewHostHandle(int32_t(c.block.size() * 4));
                std::memcpy(run->parameters->data, c.block.data(), c.block.size() * 4);
                source.ClearCounts();
            },
            [run, &source, &reads] {
                FreeHostHandle(run->parameters);
                run->parameters = nullptr;
                run->destination.reset();
                const std::vector<int32_t>& counts = source.Reads();
                reads.max = *std::max_element(counts.begin(), counts.end());
                double sum = 0;
                for (int32_t n : counts)
                    sum += n;
                reads.mean = sum / kHeight;
            }};
}

// Two handles of the mesh pulled, the others at rest.
std::vector<int32_t> WarpBlock()
{
    std::vector<int32_t> block(514, 0);
    block[2 * 6] = 100;
    block[2 * 6 + 1] = -80;
    block[2 * 18] = -80;
    block[2 * 18 + 1] = 90;
    return block;
}

#ifdef QN_HAVE_MAGICKWAND
MagickOperation Distort(DistortImageMethod method, std::vector<double> points)
{
    return [method, points](MagickWand* w) {
        return MagickDistortImage(w, method, points.size(), points.data(), MagickFalse);
    };
}
MagickOperation Swirl(double degrees)
{
    return [degrees](MagickWand* w) { return MagickSwirlImage(w, degrees); };
}
MagickOperation Implode(double amount)
{
    return [amount](MagickWand* w) { return MagickImplodeImage(w, amount); };
}
MagickOperation Spread(double radius)
{
    return [radius](MagickWand* w) { return MagickSpreadImage(w, radius); };
}
MagickOperation Wave(double amplitude, double length)
{
    return [amplitude, length](MagickWand* w) { return MagickWaveImage(w, amplitude, length); };
}
#else
MagickOperation Distort(int, std::vector<double>) { return nullptr; }
MagickOperation Swirl(double) { return nullptr; }
MagickOperation Implode(double) { return nullptr; }
MagickOperation Spread(double) { return nullptr; }
MagickOperation Wave(double, double) { return nullptr; }
constexpr int ShepardsDistortion = 0, PerspectiveDistortion = 0;
#endif

} // namespace

int main(int argc, char** argv)
{
    const std::string folder = MakePrivateFolder("rubber-bench");
    std::filesystem::create_directories(folder + "/rubber");
    setenv("QN_CONFIG_HOME", folder.c_str(), 1);
    {
        platform::IniFile ini(folder + "/rubber/rubber.INI");
        ini.WriteInt("Host", "Hostnum", 5);
        ini.WriteInt("Host", "Hostsign", int32_t(PI_HOST_SIG_FXGATE));
    }
    const std::string only = argc > 1 ? argv[1] : "";

    static CountingPicture source;
    Fill(source);
#ifdef QN_HAVE_MAGICKWAND
    MagickInProcess magickLibrary;
    MagickWand* picture = nullptr;
    {
        const std::vector<uint8_t> rgb = RgbRows(source);
        picture = MagickFromMemory(rgb.data(), kWidth, kHeight, "RGB");
    }
    if (picture) {
        MagickSetImageInterpolateMethod(picture, BilinearInterpolatePixel);
        GetImageFromMagickWand(picture)->filter = PointFilter;
    }
#endif

    auto seven = [](int32_t strength, int32_t size, int32_t type, int32_t direction, int32_t freeze) {
        return std::vector<int32_t>{strength, size, type, direction, freeze, 0, 0};
    };
    const std::vector<FilterCase> cases{
        {"Rubber", "ENTRYPOINT1", {300, -200, 400, 500, 0, 0}, "-distort Shepards",
         Distort(ShepardsDistortion, {2400, 2000, 4200, 1200, 0, 0, 0, 0, 5999, 0, 5999, 0, 0, 3999, 0, 3999, 5999,
                                      3999, 5999, 3999})},
        {"Warp", "ENTRYPOINT2", WarpBlock(), "-distort Shepards",
         Distort(ShepardsDistortion, {2000, 1333, 2600, 1000, 4000, 2666, 3500, 3000, 0, 0, 0, 0, 5999, 3999, 5999,
                                      3999})},
        {"Page curl", "ENTRYPOINT5", seven(30, 0, 0, 0, 0), nullptr, nullptr},
        {"Whirl", "ENTRYPOINT10", seven(50, 10, 3, 0, 0), "-swirl 180", Swirl(180)},
        {"Pinch", "ENTRYPOINT3", seven(25, 10, 0, 2, 0), "-implode 0.5", Implode(0.5)},
        {"Punch", "ENTRYPOINT4", seven(25, 10, 1, 2, 0), "-implode -0.5", Implode(-0.5)},
        {"Wave", "ENTRYPOINT11", seven(25, 10, 2, 0, 0), "-wave 25x400", Wave(25, 400)},
        {"Whirl strongest", "ENTRYPOINT10", seven(100, 10, 3, 1, 0), "-swirl 360", Swirl(360)},
        {"Burst", "ENTRYPOINT12", seven(50, 10, 0, 0, 1), "-implode -1", Implode(-1)},
        {"Earth quake", "ENTRYPOINT13", seven(50, 10, 3, 0, 1), "-implode 1", Implode(1)},
        {"Black hole", "ENTRYPOINT13", seven(100, 70, 5, 0, 1), nullptr, nullptr},
        {"Gravity", "ENTRYPOINT7", seven(50, 5, 0, 0, 1), nullptr, nullptr},
        {"Wind", "ENTRYPOINT8", seven(50, 5, 1, 90, 1), nullptr, nullptr},
        {"Pixel storm", "ENTRYPOINT9", seven(50, 50, 2, 90, 1), "-spread 5", Spread(5)},
        {"Random deformations", "ENTRYPOINT6", seven(50, 50, 2, 0, 1), "-spread 3", Spread(3)},
        {"Perspective", "ENTRYPOINT14", seven(150, 100, 0, 0, 0), "-distort Perspective",
         Distort(PerspectiveDistortion, {0, 0, 0, 0, 5999, 0, 5999, 0, 0, 3999, 1000, 3999, 5999, 3999, 4999, 3999})},
    };

    std::printf("ms of processor time, best of %d in turns, one thread, in this process from memory to memory; "
                "\"sent\": how many times the host sent a source row (the most, the mean)\n",
                kRuns);
    std::printf("%-22s %9s %9s %9s | %9s %7s\n", "filter (6000 x 4000)", "ours ms", "max sent", "mean sent",
                "IM ms", "ratio");
    bool ok = true;
    for (const FilterCase& c : cases) {
        if (!only.empty() && only != c.name)
            continue;
        Reads reads;
        TimedWork magick;
#ifdef QN_HAVE_MAGICKWAND
        if (picture && c.magick)
            magick = MagickWork(picture, c.magick);
#endif
        const std::vector<Timing> t = BestInTurns(kRuns, {Ours(source, c, reads), magick});
        std::printf("%-22s %9.0f %9d %9.2f |", c.name, t[0].cpuMs, reads.max, reads.mean);
        if (t[1].ok()) {
            std::printf(" %9.0f %7.3g   (%s)\n", t[1].cpuMs, t[0].cpuMs / t[1].cpuMs, c.magickName);
            if (t[0].ok())
                ReportRatioOnly("rubber", std::string(c.name) + " / ImageMagick in process", t[0].cpuMs / t[1].cpuMs);
        } else {
            std::printf(" %9s %7s   (%s)\n", "-", "-", c.magickName ? "ImageMagick failed" : "no like operator");
        }
        ok = ok && t[0].ok() && (!c.magick || t[1].ok());
    }
#ifdef QN_HAVE_MAGICKWAND
    if (picture)
        DestroyMagickWand(picture);
#endif
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
