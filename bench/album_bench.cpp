// The album program with many pictures. Adding 1 000 picture files (a mix
// of 12-megapixel JPEGs and small PNGs, made here) to an album until every
// record has its thumbnail, and each thumbnail written as an 80 x 60 PNG
// file, beside `vipsthumbnail -s 80x60` and ImageMagick's `mogrify
// -thumbnail 80x60` writing the same PNG files of the same pictures, all
// with one thread, the three in turns. Then the album program itself
// started under a private X server (Xvfb, with a session bus) on an album
// of 10 000 records until it has opened it and painted its first page (its
// test report says when), beside `cat` reading the same file (the goal:
// within 3x), the two whole processes in turns. Each measured run is a
// process of its own (ours re-runs this program to add), so the times and
// the peak resident memory are measured alike for all: the adds compare
// processor times and wall times, each the median of the ratios of each
// turn's runs, and the figure is the worse of the two. Processor time is
// steadier on a busy machine, but leaves out what a side waits for of its
// own: ours flushes each thumbnail file it writes to the disk (2 000 fsync
// calls) where the tools do not. The start compares wall times, since the
// time until the page shows is what it measures (the X server's work and
// the waits for it are no processor time of the program's), each start
// paired with a run of cat right after it.
#include "BenchResult.h"
#include "ProcessMeasure.h"
#include "ProgramUnderX.h"
#include "album/doc/AlbumDib.h"
#include "album/doc/AlbumReadWA.h"
#include "album/doc/AlbumWriteWA.h"
#include "album/doc/OvalbumDoc.h"
#include "drawctx/zvwa/WA.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

constexpr int kAddTurns = 3;
constexpr int kOpenRuns = 9;
constexpr int kBigWidth = 4000, kBigHeight = 3000;  // 12 megapixels
constexpr int kSmallWidth = 640, kSmallHeight = 480;
constexpr int kBigEvery = 10;  // one picture in ten is a large JPEG
constexpr int kLargeAlbum = 10000;

// A smooth picture with some detail, as a photograph compresses.
void WritePicture(const std::string& path, int w, int h, int seed)
{
    WA* wa = new WA(WA_TYPE_RGB, w, h, static_cast<char*>(nullptr));
    for (int y = 0; y < h; ++y) {
        uint8_t* row = wa->Row(y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = uint8_t((x * 255 / w + seed * 37) & 0xFF);
            row[3 * x + 1] = uint8_t((y * 255 / h + ((x ^ y) & 15)) & 0xFF);
            row[3 * x + 2] = uint8_t((seed * 91 + (x + y) / 8) & 0xFF);
        }
    }
    if (!WriteAlbumPicture(path, *wa))
        std::fprintf(stderr, "could not write %s\n", path.c_str());
    WARelease(wa);
}

std::vector<std::string> PictureNames(const std::string& folder, int count)
{
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/pic%04d.%s", i, i % kBigEvery == 0 ? "jpg" : "png");
        paths.push_back(folder + name);
    }
    return paths;
}

std::vector<std::string> MakePictures(const std::string& folder, int count)
{
    const std::vector<std::string> paths = PictureNames(folder, count);
    for (int i = 0; i < count; ++i) {
        const bool big = i % kBigEvery == 0;
        WritePicture(paths[size_t(i)], big ? kBigWidth : kSmallWidth, big ? kBigHeight : kSmallHeight, i);
    }
    return paths;
}

// Child: adds the files to a new album and writes each record's thumbnail
// into the folder out as a PNG file named after its picture, as the tools
// write theirs.
int AddFiles(const std::string& out, int argc, char** argv)
{
    std::vector<std::string> paths(argv, argv + argc);
    COvalbumDoc doc;
    const auto start = std::chrono::steady_clock::now();
    const int32_t added = doc.AddPictureFiles(paths);
    int written = 0;
    for (const auto& r : doc.GetRecords()) {
        const AlbumThumbnailBlock* block = r->Thumbnail();
        WA* thumbnail = block ? WorkAreaFromDib(*block) : nullptr;
        if (!thumbnail)
            continue;
        const std::string stem = std::filesystem::path(r->path).stem().string();
        written += WriteAlbumPicture(out + "/" + stem + ".png", *thumbnail) ? 1 : 0;
        WARelease(thumbnail);
    }
    const double ms = Since(start);
    if (added != argc || written != argc) {
        std::fprintf(stderr, "added %d of %d, %d thumbnails written\n", int(added), argc, written);
        return 1;
    }
    std::fprintf(stderr, "  (in the process: %.0f ms)\n", ms);
    return 0;
}

// Child: writes an album of 10 000 records, each with a thumbnail of the
// picture given, so that this process stays small for the measures.
int MakeAlbum(const std::string& album, const std::string& picturePath)
{
    COvalbumDoc doc;
    WA* picture = ReadAlbumPicture(picturePath);
    if (!picture)
        return 1;
    for (int i = 0; i < kLargeAlbum; ++i) {
        auto record = std::make_unique<COvalbumRec>();
        record->path = picturePath;
        record->SetThumbnail(*picture);
        doc.InsertRecord(std::move(record));
    }
    WARelease(picture);
    return doc.OnSaveDocument(album) ? 0 : 1;
}

void Print(const char* what, const Measure& m)
{
    if (m.ok)
        std::printf("  %-34s first %8.0f ms  best %8.0f ms  cpu %8.0f ms  peak %7ld KB\n", what, m.firstMs, m.ms,
                    m.cpuMs, m.maxrssKb);
    else
        std::printf("  %-34s not measured\n", what);
}

bool Have(const char* tool)
{
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

struct Starts {
    bool ok = false;
    std::vector<double> programMs, catMs;
    long peakKb = 0;
};

// The album program started on album under a private X server until it
// has painted its first page, and cat reading the file, in turns after one
// of each that is not counted.
Starts TimeStarts(const std::string& program, const std::string& album, const std::string& folder)
{
    Starts starts;
    XServer server;
    if (server.Display().empty()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return starts;
    }
    SessionBus bus;
    const std::vector<std::string> cat{"sh", "-c", "cat \"$0\" >/dev/null", album};
    for (int run = -1; run < kOpenRuns; ++run) {
        // One settings folder for every start, as a user's.
        const ReportedRun start =
            StartOnDisplay({program, album}, "OVALBUM_TEST_REPORT", server.Display(), bus.Address(), folder, 0,
                           "painted ", false);
        const Measure read = RunProcess(cat, 1);
        if (!start.ok || !read.ok)
            return starts;
        if (run < 0)
            continue;
        starts.programMs.push_back(start.ms);
        starts.catMs.push_back(read.ms);
        starts.peakKb = std::max(starts.peakKb, start.peakKb);
    }
    starts.ok = true;
    return starts;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--add") == 0)
        return AddFiles(argv[2], argc - 3, argv + 3);
    if (argc == 4 && std::strcmp(argv[1], "--make-album") == 0)
        return MakeAlbum(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--make-pictures") == 0)
        return MakePictures(argv[2], std::atoi(argv[3])).empty() ? 1 : 0;

    int count = 1000;
    if (argc == 3 && std::strcmp(argv[1], "--pictures") == 0)
        count = std::max(1, std::atoi(argv[2]));

    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    // The programs started here keep their sockets in a folder of their own.
    const std::string runtime = folder + "/run";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Made in a process of its own, so that this one stays small: a child's
    // peak counts the memory of the process that started it.
    auto start = std::chrono::steady_clock::now();
    if (!RunProcess({argv[0], "--make-pictures", folder, std::to_string(count)}, 1).ok)
        return 1;
    const std::vector<std::string> paths = PictureNames(folder, count);
    std::printf("album: %d pictures (%d of %dx%d JPEG, the rest %dx%d PNG), made in %.0f ms\n", count,
                (count + kBigEvery - 1) / kBigEvery, kBigWidth, kBigHeight, kSmallWidth, kSmallHeight, Since(start));

    // Every side writes its 80 x 60 PNG thumbnails into the same folder,
    // one thread each, the sides in turns; the ratios compare processor
    // times (user and system), which another program's load on the machine
    // disturbs less, and wall times, which hold the waits for the disk,
    // turn by turn: the median of the ratios of ours to each tool's in the
    // same turn, the worse of the two.
    const std::string out = folder + "/thumbs";
    QDir().mkpath(QString::fromStdString(out));
    std::vector<std::vector<std::string>> commands{{argv[0], "--add", out}};
    commands[0].insert(commands[0].end(), paths.begin(), paths.end());
    std::vector<const char*> names{"album: add, thumbnails written"};
    if (Have("vipsthumbnail")) {
        commands.push_back({"vipsthumbnail", "--vips-concurrency=1", "-s", "80x60", "-o", out + "/%s.png"});
        names.push_back("vipsthumbnail -s 80x60");
    } else {
        std::printf("  vipsthumbnail: not installed, skipped\n");
    }
    if (Have("mogrify")) {
        commands.push_back({"mogrify", "-limit", "thread", "1", "-path", out, "-format", "png", "-thumbnail", "80x60"});
        names.push_back("mogrify -thumbnail 80x60");
    } else {
        std::printf("  mogrify: not installed, skipped\n");
    }
    for (size_t i = 1; i < commands.size(); ++i)
        commands[i].insert(commands[i].end(), paths.begin(), paths.end());
    const TurnsMeasure turns = RunAllInTurns(commands, kAddTurns);
    const std::vector<Measure>& adds = turns.measures;
    for (size_t i = 0; i < adds.size(); ++i) {
        Print(names[i], adds[i]);
        if (adds[i].ok)
            std::printf("  %-34s median wall %8.0f ms  median cpu %8.0f ms\n", "", Median(turns.runMs[i]),
                        Median(turns.runCpuMs[i]));
    }
    for (size_t i = 1; i < adds.size(); ++i) {
        if (!adds[0].ok || !adds[i].ok)
            continue;
        std::printf("  / %s, the median of %d turns: processor time %.3gx, wall time %.3gx\n", names[i], kAddTurns,
                    MedianOfRatios(turns.runCpuMs[0], turns.runCpuMs[i]), MedianOfRatios(turns.runMs[0], turns.runMs[i]));
        ReportRatioOnly("album",
                        std::string("add 1 000 pictures, PNG thumbnails written / ") +
                            (std::strncmp(names[i], "vips", 4) == 0 ? "vipsthumbnail" : "mogrify"),
                        WorseOfTimeRatios(turns, 0, i));
    }

    // An album of 10 000 records, each with a thumbnail, written once.
    const std::string album = folder + "/large.ova";
    if (!RunProcess({argv[0], "--make-album", album, paths[1 % paths.size()]}, 1).ok)
        return 1;
    std::printf("album: the program started on %d records (%lld bytes) under Xvfb until its first page has painted\n",
                kLargeAlbum, static_cast<long long>(QFileInfo(QString::fromStdString(album)).size()));
    // Short runs: more of them. The goal compares the whole program, from
    // its start to the painted page, with cat's whole run: both processes
    // read the file from the same page cache, in turns.
    const std::string program =
        (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "OVALBUM").string();
    const Starts starts = TimeStarts(program, album, folder);
    if (!starts.ok) {
        ReportNotMeasured("album", "start, open 10 000 records and paint / cat", "3x");
        return 1;
    }
    std::printf("  %-34s median %8.0f ms  peak %7ld KB\n", "album: start, open and paint", Median(starts.programMs),
                starts.peakKb);
    std::printf("  %-34s median %8.0f ms\n", "cat (reading the file alone)", Median(starts.catMs));
    const double ratio = MedianOfRatios(starts.programMs, starts.catMs);
    std::printf("  ratio, the median of %d pairs: %.2fx\n", kOpenRuns, ratio);
    ReportRatio("album", "start under Xvfb, open 10 000 records and paint / cat", ratio, 3);
    ReportFigureOnly("album", "start and open 10 000 records: peak memory", double(starts.peakKb) / 1024.0, "MB");
    return 0;
}
