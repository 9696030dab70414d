// Saves into a large folder: 200 small files (thumbnails of 8 KB) saved one
// after another through the atomic replace, into a folder of 50 000 files
// and into an empty one, in turns; processor time (user and system). A
// save's cost should not grow with its folder: the goal is the ratio of
// the two within 1.2x. Beside it, for comparison, the first save into the
// large folder after a save there was killed, which reads the folder's
// names once to settle what the killed one left. Arguments: the files in
// the large folder and the saves a run (default 50 000 and 200).
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "PrivateFolder.h"

#include "platform/AtomicFile.h"
#include "platform/AtomicWriter.h"

#include "base/QnExcept.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Numbered(const std::string& folder, const char* stem, int n, const char* extension)
{
    std::string name = folder;
    name += "/";
    name += stem;
    name += std::to_string(n);
    name += extension;
    return name;
}

bool SaveThumbnails(const std::string& folder, int saves, const std::string& thumbnail)
{
    try {
        for (int i = 0; i < saves; ++i)
            platform::AtomicFile::Replace(Numbered(folder, "thumb", i, ".jpg"), thumbnail);
    } catch (const QnExcept& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
    return true;
}

// A save into folder killed once its temporary file is half written: what
// it leaves is for the next save there to settle.
bool KillASave(const std::string& folder, const std::string& content)
{
    int ready[2];
    if (pipe(ready) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        platform::AtomicWriter writer(folder + "/killed.jpg");
        (void)!write(writer.Fd(), content.data(), content.size() / 2);
        (void)!write(ready[1], "r", 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char byte;
    const bool reached = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return reached;
}

} // namespace

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int saves = argc > 2 ? std::atoi(argv[2]) : 200;
    const std::filesystem::path root = MakePrivateFolder("bench-saves");
    const std::string empty = (root / "empty").string();
    const std::string large = (root / "large").string();
    std::filesystem::create_directory(empty);
    std::filesystem::create_directory(large);
    for (int i = 0; i < files; ++i)
        std::ofstream(Numbered(large, "IMG_", i, ".jpg"));
    const std::string thumbnail(8192, 't');

    std::printf("%d saves of 8 KB into a folder of %d files and into an empty one\n", saves, files);
    const std::vector<Timing> best =
        BestInTurns(3, {TimedWork([&] { return SaveThumbnails(empty, saves, thumbnail); }),
                        TimedWork([&] { return SaveThumbnails(large, saves, thumbnail); })});
    PrintTiming("into the empty folder", best[0]);
    PrintTiming("into the large folder", best[1]);
    bool ok = best[0].ok() && best[1].ok();
    if (ok)
        ReportRatio("saves", std::to_string(saves) + " saves into " + std::to_string(files) +
                                 " files / into an empty folder, processor time",
                    best[1].cpuMs / best[0].cpuMs, 1.2);

    // Timed once: the next save settles what the killed one left.
    if (KillASave(large, std::string(1 << 20, 'k'))) {
        const Timing after = TimeOnce(TimedWork([&] { return SaveThumbnails(large, 1, thumbnail); }));
        PrintTiming("the first save after a save killed there", after);
        if (after.ok())
            bench_result::Line("saves", "the first save into " + std::to_string(files) + " files after one was killed",
                               bench_result::Number(after.cpuMs) + " ms", "-", "-");
        ok = ok && after.ok();
    }
    std::filesystem::remove_all(root);
    return ok ? 0 : 1;
}
