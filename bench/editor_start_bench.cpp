// The whole editor started on a 6000 x 4000 JPEG until its picture window
// has painted every tile (the program's test report says when), with the
// settings it ships with (the bars slide in as it starts) and with
// Animation off, beside djpeg decoding the same file. The slide waits for
// the picture: a start with it costs no more than one without. The three
// run in turns, so that a change of the machine's load meets them alike;
// the starts are timed by the clock on the wall, since what this watches is
// a wait (a slide that held the picture back would take no processor time).
#include "BenchResult.h"
#include "EditorBenchSupport.h"
#include "ProcessMeasure.h"
#include "ProgramUnderX.h"
#include "imexp/ImExp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr int kRuns = 3;

// The editor's settings in folder config: the shipped ones, plus extra.
void WriteSettings(const fs::path& program, const fs::path& config, const std::string& extra)
{
    fs::remove_all(config);
    fs::create_directories(config / "Telvy12");
    std::ifstream shipped(program.parent_path() / "Telvy12.INI");
    std::stringstream settings;
    settings << shipped.rdbuf() << extra;
    std::ofstream(config / "Telvy12" / "Telvy12.INI") << settings.str();
}

// One start of the editor with its settings in config, into best.
void StartEditor(const fs::path& program, const fs::path& config, const fs::path& work, const std::string& jpg,
                 Measure& best, bool first)
{
    const std::string report = (work / "report").string();
    const ReportedRun r = RunUntilReported({program.string(), "-nosplash", jpg},
                                           {"QN_CONFIG_HOME=" + config.string(), "TELVY12_TEST_REPORT=" + report},
                                           report, "painted ", false);
    best.ok = r.ok && (first || best.ok);
    if (first)
        best.firstMs = r.ms;
    best.ms = std::min(best.ms, r.ms);
}

}  // namespace

int main()
{
    char pattern[] = "/tmp/editor-start-bench-XXXXXX";
    const fs::path work = mkdtemp(pattern);
    const fs::path program = fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "Telvy12";
    const std::string jpg = (work / "in.jpg").string();
    {
        imexp::WriteOptions options;
        options.jpegQuality = 90;
        if (!imexp::WritePicture(jpg, *PatternPicture(kWidth, kHeight, 24, 16), options)) {
            std::fprintf(stderr, "could not write %s\n", jpg.c_str());
            return 1;
        }
    }
    fs::create_directories(work / "runtime");
    fs::permissions(work / "runtime", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (work / "runtime").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QN_SOUND", "off", 1);

    std::printf("the editor started on a %d x %d JPEG until its view has painted, best of %d runs in turns\n", kWidth,
                kHeight, kRuns);
    std::fflush(stdout);
    const fs::path slidingConfig = work / "sliding", stillConfig = work / "still";
    WriteSettings(program, slidingConfig, "");
    WriteSettings(program, stillConfig, "\n[INTERFACE]\nAnimation=0\n");
    Measure sliding, still, djpeg;
    for (int run = 0; run < kRuns; ++run) {
        StartEditor(program, slidingConfig, work, jpg, sliding, run == 0);
        StartEditor(program, stillConfig, work, jpg, still, run == 0);
        const Measure decode = RunProcess({"djpeg", "-outfile", "/dev/null", jpg}, 1);
        djpeg.ok = decode.ok && (run == 0 || djpeg.ok);
        djpeg.ms = std::min(djpeg.ms, decode.ms);
    }
    std::printf("%-36s %10.0f ms\n", "Telvy12, the bars sliding", sliding.ms);
    std::printf("%-36s %10.0f ms\n", "Telvy12, Animation off", still.ms);
    std::printf("%-36s %10.0f ms\n", "djpeg (decoding alone)", djpeg.ms);
    if (sliding.ok && still.ok)
        ReportRatio("editor_start", "start and paint, sliding / Animation off", sliding.ms / still.ms, 1.2);
    else
        ReportNotMeasured("editor_start", "start and paint, sliding / Animation off", "1.2x");
    if (sliding.ok && djpeg.ok)
        ReportRatioOnly("editor_start", "start and paint, sliding / djpeg", sliding.ms / djpeg.ms);
    fs::remove_all(work);
    return sliding.ok && still.ok && djpeg.ok ? 0 : 1;
}
