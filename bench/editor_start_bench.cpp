// The whole editor started on a 6000 x 4000 JPEG until its picture window
// has painted every tile (the program's test report says when), with the
// settings it ships with (the bars slide in as it starts) and with
// Animation off, beside djpeg decoding the same file. The slide waits for
// the picture: a start with it costs no more than one without.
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

// The editor with its settings in config: the shipped ones, plus extra.
Measure StartEditor(const fs::path& program, const fs::path& work, const std::string& jpg, const std::string& extra)
{
    const fs::path config = work / "config";
    fs::remove_all(config);
    fs::create_directories(config / "Telvy12");
    std::ifstream shipped(program.parent_path() / "Telvy12.INI");
    std::stringstream settings;
    settings << shipped.rdbuf() << extra;
    std::ofstream(config / "Telvy12" / "Telvy12.INI") << settings.str();
    const std::string report = (work / "report").string();
    Measure best;
    for (int run = 0; run < kRuns; ++run) {
        const ReportedRun r = RunUntilReported({program.string(), "-nosplash", jpg},
                                               {"QN_CONFIG_HOME=" + config.string(), "TELVY12_TEST_REPORT=" + report},
                                               report, "painted ", false);
        if (!r.ok)
            return Measure{};
        if (run == 0)
            best.firstMs = r.ms;
        best.ms = std::min(best.ms, r.ms);
    }
    best.ok = true;
    return best;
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

    std::printf("the editor started on a %d x %d JPEG until its view has painted, best of %d runs\n", kWidth,
                kHeight, kRuns);
    std::fflush(stdout);
    const Measure sliding = StartEditor(program, work, jpg, "");
    const Measure still = StartEditor(program, work, jpg, "\n[INTERFACE]\nAnimation=0\n");
    const Measure djpeg = RunProcess({"djpeg", "-outfile", "/dev/null", jpg}, kRuns);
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
