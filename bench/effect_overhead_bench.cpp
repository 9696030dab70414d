// What running an effect through the editor costs beyond the effect itself:
// Whirl (rubber.8bf) and Focus (Fxrun.8bf) on a 6000 x 4000 colour picture
// as a document command with stored parameters (the palette's way: no
// dialog, the expression, its evaluation and the commit with its undo
// step), against the same module entry with the same block run directly by
// the plug-in host library over pictures in memory; and the editor against
// ImageMagick's -swirl and -unsharp on the same picture in memory, through
// MagickWand with one thread, its result a new picture in memory. Each path
// runs in a process of its own, whose modules' settings name the host that
// runs them, best of three after one run that is not counted (an editor
// that has been running has the memory its effects reuse); the three
// processes run in turns, twice, and each path's best counts. Every ratio
// compares processor times (the whole process's, every thread), which
// another program's load on the machine disturbs less than wall times; the
// wall times are shown beside.
#include "BenchResult.h"
#include "EditorBenchSupport.h"
#include "HostMemoryPicture.h"
#include "InProcessTiming.h"
#include "MagickInProcess.h"
#include "PrivateFolder.h"
#include "editor/document/Lodo40Doc.h"
#include "editor/effects/EffectModuleFolder.h"
#include "editor/palette/LdPlugInPaletteItem.h"
#include "editor/bars/ProgramEnvironment.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "filters/sdk/PIHandles.h"
#include "gc/QnObj.h"
#include "lang/ValueExpr.h"
#include "platform/IniFile.h"
#include "platform/OwnResources.h"
#include "pluginhost/FxgateLibrary.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWidth = 6000, kHeight = 4000;
constexpr int kRuns = 3;
constexpr int kWarmUpRuns = 1;  // in each process, before the runs counted
constexpr int kRounds = 2;      // of the three processes in turns

#ifdef QN_HAVE_MAGICKWAND
using MagickOperation = std::function<MagickBooleanType(MagickWand*)>;
#else
using MagickOperation = std::nullptr_t;
#endif

struct EffectCase {
    const char* name;
    uint32_t command;     // the editor's effect command
    const char* module;   // file name beside the program
    const char* entry;
    std::vector<int32_t> block;  // the stored parameters, ShowDialog 0
    const char* magickName;
    MagickOperation magick;
};

std::vector<EffectCase> Cases()
{
    std::vector<int32_t> focus(10, 0);
    focus[0] = 2;  // Param1 2 of 1..9: sharpening
#ifdef QN_HAVE_MAGICKWAND
    const MagickOperation swirl = [](MagickWand* w) { return MagickSwirlImage(w, 180); };
    // -unsharp 0x1+1.5+0: radius 0 (from sigma), sigma 1, amount 1.5, threshold 0.
    const MagickOperation unsharp = [](MagickWand* w) { return MagickUnsharpMaskImage(w, 0, 1, 1.5, 0); };
#else
    const MagickOperation swirl = nullptr, unsharp = nullptr;
#endif
    return {
        {"Whirl", 32826, "rubber.8bf", "ENTRYPOINT10", {50, 10, 3, 0, 0, 0, 0}, "-swirl", swirl},
        {"Focus", 32792, "Fxrun.8bf", "ENTRYPOINT5", focus, "-unsharp", unsharp},
    };
}

// The best of a child's timed runs: wall and processor milliseconds.
struct Best {
    double wallMs = 1e30, cpuMs = 1e30;

    void Add(double wall, double cpu)
    {
        wallMs = std::min(wallMs, wall);
        cpuMs = std::min(cpuMs, cpu);
    }
    int Print() const
    {
        std::printf("%.1f %.1f\n", wallMs, cpuMs);
        std::fflush(stdout);
        return 0;
    }
};

PpQnPicture Sample() { return PatternPicture(kWidth, kHeight, 16, 12); }

void TellModules(const std::string& config, int32_t hostNumber, uint32_t signature)
{
    for (const char* stem : {"rubber", "Fxrun"}) {
        std::filesystem::create_directories(config + "/" + stem);
        platform::IniFile ini(config + "/" + stem + "/" + stem + ".INI");
        ini.WriteInt("Host", "Hostnum", hostNumber);
        ini.WriteInt("Host", "Hostsign", int32_t(signature));
    }
}

// Nothing may ask, not even which host runs a module (the settings name
// it): a dialog would be measured with the effect.
bool& Asked()
{
    static bool asked = false;
    return asked;
}

void AnswerDialogs()
{
    fw::SetDialogHook([](fw::Dialog& d) {
        std::fprintf(stderr, "asked: %s\n", d.windowTitle().toStdString().c_str());
        Asked() = true;
        d.PressButton(fw::IDCANCEL);
    });
}

// Child: the effect through the plug-in host; prints the best milliseconds.
int RunUnderHost(const EffectCase& c, const std::string& folder, int argc, char** argv)
{
    QApplication app(argc, argv);
    AnswerDialogs();
    const PpQnPicture picture = Sample();
    HostMemoryPicture source(kWidth, kHeight), destination(kWidth, kHeight);
    for (int32_t y = 0; y < kHeight; ++y)
        picture->GetRow(0, 0, y, source.Row(y));
    PlugInHost& host = Fxgate()->host;
    if (host.LoadModule((folder + c.module).c_str(), c.entry, nullptr) != kRunDone)
        return 1;
    Best best;
    for (int run = -kWarmUpRuns; run < kRuns; ++run) {
        Handle parameters = NewHostHandle(int32_t(c.block.size() * 4));
        std::memcpy(parameters->data, c.block.data(), c.block.size() * 4);
        intptr_t data = 0;
        int32_t ask = 0, within = 0;
        PIRECT changed{};
        const double cpu = ProcessCpuMs();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = host.BeginRun(nullptr, 0xFFFFFF, 0, &destination, &source, 0, 0, nullptr, nullptr, nullptr,
                                      &within) == kRunDone &&
                        host.Run(&ask, host.Entry(), supportsRGBColor, nullptr, &parameters, &data, &changed) ==
                            kRunDone;
        if (run >= 0)
            best.Add(Ms(start), ProcessCpuMs() - cpu);
        FreeHostHandle(parameters);
        if (!ok || Asked())
            return 1;
    }
    return best.Print();
}

// Child: the effect as a document command with the stored block.
int RunInEditor(const EffectCase& c, int argc, char** argv)
{
    QApplication app(argc, argv);
    LdSetProgramResources(platform::OwnResources());
    BenchDocumentHost documentHost;
    LdSetDocumentHost(&documentHost);
    AnswerDialogs();
    const PpQnPicture picture = Sample();
    std::vector<uint8_t> block(c.block.size() * 4);
    std::memcpy(block.data(), c.block.data(), block.size());
    Best best;
    for (int run = -kWarmUpRuns; run < kRuns; ++run) {
        // The host's runs write into pictures its first run touched; here
        // the last run's pictures are collected so that this run reuses
        // their memory as an editor that has been running does, instead of
        // the first touch of new memory (which a virtual machine makes
        // costly) being measured with the effect.
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
        CLodo40Doc doc;
        doc.SetPictureFromExpression(PpQnExpr(PpQnFlVal(picture)), nullptr, nullptr, "New", false, nullptr);
        const uint32_t before = doc.GetPixelColor({kWidth / 3, kHeight / 3});
        CLdPlugInPaletteItem item(c.command, c.name, 0xFFFFFF, 0);
        item.SetParameters(block);
        const double cpu = ProcessCpuMs();
        const auto start = std::chrono::steady_clock::now();
        doc.ApplyPaletteItem(item);
        if (run >= 0)
            best.Add(Ms(start), ProcessCpuMs() - cpu);
        if (Asked() || doc.UndoListEmpty() || doc.GetPixelColor({kWidth / 3, kHeight / 3}) == before)
            return 1;  // the effect did not run
    }
    best.Print();
    // What the runs left goes before the statics it refers to.
    QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    return 0;
}

// Child: ImageMagick's effect in this process, from the picture in memory
// into a new picture.
int RunInMagick(const EffectCase& c)
{
#ifdef QN_HAVE_MAGICKWAND
    if (!c.magick)
        return 1;
    MagickInProcess library;
    const PpQnPicture picture = Sample();
    std::vector<uint8_t> bgr(size_t(kWidth) * kHeight * 3);
    for (int32_t y = 0; y < kHeight; ++y)
        picture->GetRow(0, 0, y, &bgr[size_t(y) * kWidth * 3]);
    MagickWand* wand = MagickFromMemory(bgr.data(), kWidth, kHeight, "BGR");
    if (!wand)
        return 1;
    const TimedWork work = MagickWork(wand, c.magick);
    Best best;
    for (int run = -kWarmUpRuns; run < kRuns; ++run) {
        const Timing t = TimeOnce(work);
        if (!t.ok())
            return 1;
        if (run >= 0)
            best.Add(t.wallMs, t.cpuMs);
    }
    DestroyMagickWand(wand);
    return best.Print();
#else
    (void)c;
    return 1;
#endif
}

// A child's best, or none when it failed. It keeps its settings in the
// folder given, which this process made its own.
Best Child(const std::string& self, const char* mode, const char* name, const std::string& folder)
{
    const std::string command = self + " " + mode + " " + name + " '" + folder + "'";
    FILE* pipe = popen(command.c_str(), "r");
    Best best;
    if (!pipe || std::fscanf(pipe, "%lf %lf", &best.wallMs, &best.cpuMs) != 2)
        best = Best{-1, -1};
    if (pipe && pclose(pipe) != 0)
        best = Best{-1, -1};
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string programFolder = std::filesystem::path(argv[0]).parent_path().parent_path() / "bin/";
    if (argc == 4) {
        for (const EffectCase& c : Cases()) {
            if (c.name != std::string(argv[2]))
                continue;
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // Settings and a runtime folder of its own (a desktop session
            // has one; without it Qt warns), gone with the child: inside
            // the folder the parent made, which no one else can write to.
            const std::string config = std::string(argv[3]) + "/child";
            setenv("QN_CONFIG_HOME", config.c_str(), 1);
            const std::string runtime = config + "/run";
            std::filesystem::create_directories(runtime);
            std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            int status = 0;
            if (std::string(argv[1]) == "host") {
                TellModules(config, 5, PI_HOST_SIG_FXGATE);
                status = RunUnderHost(c, programFolder, argc, argv);
            } else if (std::string(argv[1]) == "magick") {
                status = RunInMagick(c);
            } else {
                TellModules(config, 0, PI_HOST_SIG_EDITOR);
                SetEffectModuleFolder(programFolder);
                status = RunInEditor(c, argc, argv);
            }
            std::filesystem::remove_all(config);
            return status;
        }
        return 2;
    }

    std::printf("effect on %d x %d, best of %d in each process, %d rounds of the three in turns, processor time: editor"
                " (document command) / plug-in host; editor / ImageMagick in process with 1 thread\n",
                kWidth, kHeight, kRuns, kRounds);
    const std::string folder = MakePrivateFolder("effect-bench");
    for (const EffectCase& c : Cases()) {
        Best host, editor, magick;
        bool failed = false;
        for (int round = 0; round < kRounds; ++round) {
            for (auto [mode, best] : {std::pair{"host", &host}, std::pair{"editor", &editor}, std::pair{"magick", &magick}}) {
                const Best b = Child(argv[0], mode, c.name, folder);
                if (b.wallMs < 0)
                    failed = failed || std::string(mode) != "magick";
                else
                    best->Add(b.wallMs, b.cpuMs);
            }
        }
        const bool haveMagick = magick.cpuMs < 1e30;
        std::printf("%-6s editor cpu %8.1f ms (wall %8.1f)  host cpu %8.1f ms (wall %8.1f)  ratio %.2fx (target 1.10x)"
                    "  ImageMagick %s cpu %8.1f ms  editor/ImageMagick %.2fx\n",
                    c.name, editor.cpuMs, editor.wallMs, host.cpuMs, host.wallMs, editor.cpuMs / host.cpuMs,
                    c.magickName, haveMagick ? magick.cpuMs : -1.0, haveMagick ? editor.cpuMs / magick.cpuMs : -1.0);
        if (failed) {
            std::fprintf(stderr, "%s: a run failed\n", c.name);
            continue;
        }
        ReportRatio("effect_overhead", std::string(c.name) + " in the editor / under the plug-in host",
                    editor.cpuMs / host.cpuMs, 1.1);
        if (haveMagick)
            ReportRatioOnly("effect_overhead",
                            std::string(c.name) + " in the editor / ImageMagick " + c.magickName + " in process",
                            editor.cpuMs / magick.cpuMs);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
