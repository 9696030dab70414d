// The editor with a 6000 x 4000 JPEG. Its start as a user starts it: the
// real program on a private X server with a session bus and a fresh
// settings folder (the defaults a user gets), timed from its start until
// its view has first painted the picture (the program's test report says
// when), on screens of four sizes, on the bare server (the window stays
// 1024 x 768) and under a window manager (openbox, which maximises it),
// against djpeg decoding the whole file (the floor; target 2x) and djpeg
// -scale 1/4 (the decode a view of that size needs; for comparison):
// medians of five starts, each paired with runs of djpeg. Beside each, the
// least Qt program (a window shown maximised and painted, least_qt_window)
// started on the same screen: what any Qt program's start costs there,
// for comparison. The program's
// resident memory once it has gone quiet with the picture (its full pixels
// decoded) against the raw pixels plus the program without a picture. And
// 50 edits then undo of all of them, on a document in a process of its
// own: peak memory against 50 pixel snapshots, and the time of one undo
// step with 10 results kept and with none (every step computed again).
#include "BenchResult.h"
#include "EditorBenchSupport.h"
#include "ProcessMeasure.h"
#include "ProgramUnderX.h"
#include "editor/builtins/BuiltinRegistration.h"
#include "editor/builtins/CheckedCast.h"
#include "editor/document/DocumentHost.h"
#include "editor/document/Lodo40Doc.h"
#include "framework/MessageBox.h"
#include "imexp/ImExp.h"
#include "lang/FlInt.h"
#include "lang/MachineContext.h"
#include "picture/Picture.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr double kRawMb = double(kWidth) * kHeight * 3 / (1024 * 1024);
constexpr int kEdits = 50;
constexpr int kRuns = 5;

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{1024, 768}, {1280, 1024}, {1600, 1000}, {1920, 1080}};
// Where the memory is measured.
constexpr Screen kMemoryScreen = {1920, 1080};

void MakeInput(const std::string& path)
{
    const PpQnPicture p = PatternPicture(kWidth, kHeight, 24, 16);
    imexp::WriteOptions options;
    options.jpegQuality = 90;
    if (!imexp::WritePicture(path, *p, options))
        std::fprintf(stderr, "could not write %s\n", path.c_str());
}

// An edit as a tool makes one: a 64 x 64 square of the picture changed, the
// rest shared with the previous picture.
PpQnExpr SquareEdit(QnMachineContext& m, int, QnEvalControl*)
{
    const PpQnPicture source = QnCheckedCast<QnPicture>(QnValueOf(*m.arg_get(1)), "bench", __LINE__);
    const int32_t n = QnCheckedCast<QnFlInt>(QnValueOf(*m.arg_get(2)), "bench", __LINE__)->Value();
    PpQnPicture result(source, 1);
    QnRect tile;
    const PpQnPixBuf buf = result->GetAccessToBuffer(0, QnPoint{(n * 97) % kWidth, (n * 61) % kHeight}, &tile);
    for (int32_t y = 0; y < int32_t(tile.Height()); ++y)
        std::memset(buf->Row(y), n * 5, size_t(tile.Width()) * 3);
    return PpQnExpr(PpQnFlVal(result));
}

PpQnExpr EditExpr(const PpQnExpr& picture, int32_t n)
{
    static BuiltinSlot slot(SquareEdit, 2);
    return PpQnExpr(PpQnExpr(PpQnExpr(slot.Id(), -1), picture), PpQnExpr(PpQnFlVal(n)));
}

using BenchHost = BenchDocumentHost;

// The session bus every start finds, as in a user's session (empty: none).
std::string sessionBus;

// The program started on path (none: without a picture) on display with a
// settings folder and sockets of its own under folder, until it reports
// until; settle: and until it has gone quiet.
ReportedRun StartProgram(const std::string& program, const std::string& display, const std::string& folder,
                         int number, const std::string& path, const std::string& until, bool settle)
{
    std::vector<std::string> argv{program};
    if (!path.empty())
        argv.push_back(path);
    return StartOnDisplay(argv, "TELVY12_TEST_REPORT", display, sessionBus, folder, number, until, settle);
}

struct PairedStarts {
    bool ok = true;
    double startMs = 0, djpegMs = 0, quarterMs = 0, leastMs = 0; // medians
};

// kRuns starts of the program on display until its view has painted path,
// each followed by djpeg decoding the file whole and reduced by 4, and by
// the least Qt program's start until its window has painted, so that a load
// that comes and goes weighs on all alike.
PairedStarts TimeStarts(const std::string& program, const std::string& least, const std::string& display,
                        const std::string& folder, int& number, const std::string& path)
{
    PairedStarts paired;
    std::vector<double> starts, djpegs, quarters, leasts;
    for (int run = 0; run < kRuns; ++run) {
        const ReportedRun start = StartProgram(program, display, folder, number++, path, "painted ", false);
        const Measure djpeg = RunProcess({"djpeg", "-outfile", "/dev/null", path}, 1);
        const Measure quarter = RunProcess({"djpeg", "-scale", "1/4", "-outfile", "/dev/null", path}, 1);
        const ReportedRun window = StartProgram(least, display, folder, number++, "", "painted ", false);
        paired.ok = paired.ok && start.ok && djpeg.ok && quarter.ok && window.ok;
        starts.push_back(start.ms);
        djpegs.push_back(djpeg.ms);
        quarters.push_back(quarter.ms);
        leasts.push_back(window.ms);
    }
    paired.startMs = Median(starts);
    paired.djpegMs = Median(djpegs);
    paired.quarterMs = Median(quarters);
    paired.leastMs = Median(leasts);
    return paired;
}

// The program's resident memory once quiet with the picture against the
// raw pixels and the program without a picture.
bool MeasureMemory(const std::string& program, const std::string& display, const std::string& folder, int& number,
                   const std::string& path)
{
    const ReportedRun quiet = StartProgram(program, display, folder, number++, path, "painted ", true);
    const ReportedRun empty = StartProgram(program, display, folder, number++, "", "ready ", true);
    const double programMb = empty.residentKb / 1024.0, openMb = quiet.residentKb / 1024.0;
    std::printf("resident memory once quiet: %.1f MB (peak %.1f MB) against raw pixels %.1f MB + the program "
                "without a picture %.1f MB: %.2fx (target 1.5x)\n",
                openMb, quiet.peakKb / 1024.0, kRawMb, programMb, openMb / (kRawMb + programMb));
    if (quiet.ok && empty.ok)
        ReportRatio("editor", "memory / (raw pixels + empty program)", openMb / (kRawMb + programMb), 1.5);
    else
        ReportNotMeasured("editor", "memory / (raw pixels + empty program)", "1.5x");
    return quiet.ok && empty.ok;
}

// Child: 50 edits, then all undone with depth results kept; prints the time
// of one undo step.
int EditsAndUndo(int argc, char** argv, const std::string& path, int depth)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchHost host;
    host.depth = depth;
    LdSetDocumentHost(&host);
    fw::SetMessageBoxHook([](const fw::MessageBoxRequest&) { return fw::IDYES; });
    CLodo40Doc doc;
    if (!doc.OnOpenDocument(path))
        return 1;
    for (int i = 1; i <= kEdits; ++i)
        doc.ApplyExpression(EditExpr(doc.GetExpression(), i), nullptr, nullptr, "Edit", false, true);
    // Without results kept, every cache is also dropped before each step, as
    // memory pressure would: each step is then computed from the file again.
    const bool dropCaches = depth == 0;
    double total = 0;
    for (int i = 0; i < kEdits; ++i) {
        if (dropCaches)
            QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
        const auto start = std::chrono::steady_clock::now();
        doc.StepHistory(1);
        total += Ms(start);
    }
    std::printf("  one undo step with %2d results kept%s: %8.2f ms\n", depth,
                dropCaches ? " and the caches dropped" : "", total / kEdits);
    ReportFigureOnly("editor", "undo step, " + std::to_string(depth) + " results kept", total / kEdits, "ms");
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
        MakeInput(argv[2]);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--edits") == 0)
        return EditsAndUndo(argc, argv, argv[2], std::atoi(argv[3]));

    char pattern[] = "/tmp/editor-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string jpg = folder + "/in.jpg";
    // The children that edit offscreen keep their sockets here too.
    const std::string runtime = folder + "/run";
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Made by a child: this process stays small, since a child's peak memory
    // counts what it shares with this one until it starts its program.
    RunProcess({"/proc/self/exe", "--make", jpg}, 1);
    const std::filesystem::path bin = std::filesystem::path(argv[0]).parent_path().parent_path() / "bin";
    const std::string program = (bin / "Telvy12").string();
    const std::string least = (bin / "least_qt_window").string();

    const SessionBus bus;
    sessionBus = bus.Address();
    if (sessionBus.empty())
        std::printf("no session bus (dbus-daemon) could be started: the starts look for one themselves\n");
    bool ok = true;
    int number = 0;
    std::printf("Telvy12 started on a %d x %d JPEG with a fresh settings folder until its view has painted it, "
                "medians of %d starts, each followed by djpeg\n",
                kWidth, kHeight, kRuns);
    std::printf("%-32s %10s %10s %10s %16s %18s\n", "screen", "start ms", "djpeg ms", "/ djpeg", "/ djpeg -scale 1/4",
                "least Qt window ms");
    for (const Screen& screen : kScreens) {
        const std::string size = std::to_string(screen.width) + " x " + std::to_string(screen.height);
        XServer server(screen.width, screen.height);
        for (const bool managed : {false, true}) {
            const std::string where = size + (managed ? " under openbox" : "");
            const std::string what = "start at " + where + " until the picture is shown / djpeg";
            std::optional<WindowManager> manager;
            if (managed && !server.Display().empty()) {
                const std::string managerFolder = folder + "/openbox" + std::to_string(screen.width);
                mkdir(managerFolder.c_str(), 0700);
                manager.emplace(server.Display(), managerFolder);
            }
            if (server.Display().empty() || (manager && !manager->Running())) {
                std::printf("%-32s no %s could be started\n", where.c_str(), manager ? "openbox" : "X server (Xvfb)");
                ReportNotMeasured("editor", what, "2x");
                continue;
            }
            const PairedStarts paired = TimeStarts(program, least, server.Display(), folder, number, jpg);
            ok = ok && paired.ok;
            std::printf("%-32s %10.0f %10.0f %9.2fx %15.2fx %18.0f\n", where.c_str(), paired.startMs, paired.djpegMs,
                        paired.startMs / paired.djpegMs, paired.startMs / paired.quarterMs, paired.leastMs);
            std::fflush(stdout);
            if (!paired.ok) {
                ReportNotMeasured("editor", what, "2x");
                continue;
            }
            ReportRatio("editor", what, paired.startMs / paired.djpegMs, 2.0);
            ReportRatioOnly("editor", "least Qt window at " + where + " until painted / djpeg",
                            paired.leastMs / paired.djpegMs);
            if (!managed && screen.width == kMemoryScreen.width && screen.height == kMemoryScreen.height) {
                ReportRatioOnly("editor", "start at " + where + " until the picture is shown / djpeg -scale 1/4",
                                paired.startMs / paired.quarterMs);
                ok = MeasureMemory(program, server.Display(), folder, number, jpg) && ok;
            }
        }
    }

    std::printf("%d edits of a 64 x 64 square, then all undone\n", kEdits);
    std::fflush(stdout);
    const Measure fast = RunProcess({"/proc/self/exe", "--edits", jpg, "10"}, 1);
    const Measure slow = RunProcess({"/proc/self/exe", "--edits", jpg, "0"}, 1);
    std::printf("peak memory with 10 results kept: %.1f MB; with none: %.1f MB; 50 pixel snapshots would take "
                "%.1f MB\n",
                fast.maxrssKb / 1024.0, slow.maxrssKb / 1024.0, kEdits * kRawMb);
    std::filesystem::remove_all(folder);
    return ok && fast.ok && slow.ok ? 0 : 1;
}
