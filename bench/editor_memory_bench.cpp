// The editor's resident memory after opening a 6000 x 4000 JPEG and making
// 20 edits with the default undo depth: four rounds of Picture > Rotate&Flip
// by 90 degrees, Picture > Focus (the photo filter module), Effects >
// Artwork > Emboss and Oil paint (the art module) and Solarize (the photo
// module), each made as its menu command makes it, every one a new picture.
// The bound is (undo depth + 2) x the picture's raw bytes + the program
// without a picture: the current picture, the results the history keeps
// and one picture of room for the work of an edit.
//
// The program is the real application object (main frame, bars, tool
// palette, task and effect modules, the default settings file) started in a
// process of its own, offscreen: the edits are made exactly as given, which
// driving the program's windows from outside would not make sure of, and
// what the program holds besides its pictures is in the figure of the same
// start without a picture. Each figure is measured in a process of its own
// (this program run again).
#include "BenchResult.h"
#include "EditorBenchSupport.h"
#include "PrivateFolder.h"
#include "ProcessMeasure.h"
#include "ProgramUnderX.h"
#include "editor/app/Lodo40App.h"
#include "editor/document/Lodo40Doc.h"
#include "editor/effects/tests/ProgramEffectModules.h"
#include "editor/frame/MainFrm.h"
#include "editor/dialogs/RotateFlipDlg.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "imexp/ImExp.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramLocation.h"

#include <QApplication>
#include <QComboBox>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int32_t kWidth = 6000, kHeight = 4000;
// The commands of one round, each a whole new picture.
constexpr uint32_t kRound[] = {
    CLodo40Doc::ID_PICTURE_ROTATE_FLIP,
    32792,  // Focus
    32809,  // Emboss
    32815,  // Oil paint
    32816,  // Solarize
};
constexpr int kEdits = 20;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The settings a user starts with: the program's default settings file and
// tool palette, its modules named where they are built, each effect module
// told once that the editor runs it (as after its first run).
void FreshSettings(const fs::path& bin, const fs::path& config)
{
    fs::create_directories(config / "Telvy12");
    UseProgramEffectModules(bin.string() + "/", config);
    const std::string ini =
        std::regex_replace(ReadText(bin / "Telvy12.INI"), std::regex("lib0=Wrenkit.so"), "lib0=" + (bin / "Wrenkit.so").string());
    platform::AtomicFile::Replace((config / "Telvy12/Telvy12.INI").string(), ini);
    // The palette keeps its layout in the folder of the program running.
    const fs::path data = config / platform::ProgramLocation::ProgramName();
    fs::create_directories(data);
    fs::copy_file(bin / "pal.default.dat", data / "pal.dat", fs::copy_options::overwrite_existing);
}

void Settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// Child: the program started (on path unless it is empty), then the edits;
// prints its resident memory in KB once they are done.
int RunProgram(int argc, char** argv, const fs::path& bin, const fs::path& folder, const std::string& path)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path runtime = folder / "run";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    FreshSettings(bin, folder / "config");
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    bool unexpected = false;
    fw::SetDialogHook([](fw::Dialog& d) {
        if (auto* angle = qobject_cast<QComboBox*>(d.GetDlgItem(RotateFlipBase::IDC_ANGLE)))
            angle->setCurrentText("90");
        d.PressButton(fw::IDOK);
    });
    fw::SetMessageBoxHook([&](const fw::MessageBoxRequest& r) {
        std::fprintf(stderr, "unexpected message: %s\n", r.text.c_str());
        unexpected = true;
        return fw::IDOK;
    });
    long residentKb = 0;
    int status = 0;
    {
        CLodo40App app;
        if (!path.empty())
            app.SetArguments({path});
        app.InstallEventHooks();
        if (!app.InitInstance()) {
            std::fprintf(stderr, "the editor did not start\n");
            return 1;
        }
        Settle();
        if (CLodo40Doc* doc = app.ActiveLodoDocument()) {
            // What the program does once idle: the full pixels.
            doc->DecodeWaitingPixels();
            for (int edit = 0; edit < kEdits; ++edit) {
                app.MainFrame()->SendCommand(kRound[edit % std::size(kRound)]);
                Settle();
            }
            if (doc->UndoList().Size() != kEdits) {
                std::fprintf(stderr, "%zu edits made of %d\n", doc->UndoList().Size(), kEdits);
                status = 1;
            }
        } else if (!path.empty()) {
            std::fprintf(stderr, "the picture did not open\n");
            status = 1;
        }
        residentKb = ProcStatusKb(getpid(), "VmRSS");
        std::printf("%ld %ld %d\n", residentKb, ProcStatusKb(getpid(), "VmHWM"), int(app.UndoDepth()));
        std::fflush(stdout);
        app.CloseAllDocuments(true);
        app.ExitInstance();
        delete app.MainFrame();
    }
    return unexpected ? 1 : status;
}

struct Figures {
    bool ok = false;
    long residentKb = 0, peakKb = 0;
    int depth = 0;
};

Figures Child(const std::string& mode, const std::string& path)
{
    Figures f;
    // Through the shell: the program by its own name, not /proc/self/exe.
    const std::string self = fs::canonical("/proc/self/exe").string();
    FILE* pipe = popen((self + " " + mode + " " + path).c_str(), "r");
    f.ok = pipe && std::fscanf(pipe, "%ld %ld %d", &f.residentKb, &f.peakKb, &f.depth) == 3;
    if (pipe && pclose(pipe) != 0)
        f.ok = false;
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path bin = fs::canonical(fs::path("/proc/self/exe")).parent_path().parent_path() / "bin";
    if (argc >= 2 && (std::strcmp(argv[1], "--edits") == 0 || std::strcmp(argv[1], "--empty") == 0)) {
        const fs::path folder = MakePrivateFolder("editor-memory");
        const int status = RunProgram(argc, argv, bin, folder, argc > 2 ? argv[2] : "");
        fs::remove_all(folder);
        return status;
    }
    if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
        imexp::WriteOptions options;
        options.jpegQuality = 90;
        return imexp::WritePicture(argv[2], *PatternPicture(kWidth, kHeight, 24, 16), options) ? 0 : 1;
    }

    const fs::path folder = MakePrivateFolder("editor-memory-bench");
    const std::string jpg = (folder / "in.jpg").string();
    // Made by a child, so that this process stays small.
    RunProcess({"/proc/self/exe", "--make", jpg}, 1);
    const double rawMb = double(kWidth) * kHeight * 3 / (1024 * 1024);

    std::printf("a %d x %d JPEG opened in the editor and %d edits made (Rotate&Flip 90, Focus, Emboss, Oil paint, "
                "Solarize, in turn), default undo depth\n",
                kWidth, kHeight, kEdits);
    std::fflush(stdout);
    const Figures edits = Child("--edits", jpg);
    const Figures empty = Child("--empty", "");
    fs::remove_all(folder);
    if (!edits.ok || !empty.ok) {
        ReportNotMeasured("editor_memory", "resident memory after 20 edits / bound", "1x");
        return 1;
    }
    const double residentMb = edits.residentKb / 1024.0, emptyMb = empty.residentKb / 1024.0;
    const double boundMb = (edits.depth + 2) * rawMb + emptyMb;
    std::printf("resident memory after the edits: %.1f MB (peak %.1f MB); the program without a picture %.1f MB; "
                "bound (%d + 2) x %.1f MB + %.1f MB = %.1f MB: %.2fx of the bound\n",
                residentMb, edits.peakKb / 1024.0, emptyMb, edits.depth, rawMb, emptyMb, boundMb,
                residentMb / boundMb);
    ReportRatio("editor_memory", "resident memory after 20 edits / ((undo depth + 2) x raw + empty program)",
                residentMb / boundMb, 1.0);
    ReportFigureOnly("editor_memory", "resident memory after 20 edits", residentMb, "MB");
    return 0;
}
