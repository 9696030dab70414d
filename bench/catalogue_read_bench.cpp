// Reading the plug-in catalogue file when every record has a category of
// its own: 10 000 and 100 000 records (12 and 120 MB), written by the
// catalogue itself into the temporary folder and read back. Each record's
// category goes through the category table; with an index the reading is
// linear, so ten times the records take about ten times as long (a table
// searched for each name takes a hundred times, a minute at 100 000). Each
// reading is made in a process of its own, as a program reads its catalogue
// when it starts; its peak memory is how far its resident memory rises
// above where it stood, against the file's size (the
// catalogue itself is about the file's size; the file held whole beside it
// doubles that). The time is the reading's processor time, as other rows
// in process are timed (a busy machine stretches wall time unevenly), the
// best of three readings of each size in turns. No outside tool reads this
// file; the figures are the time per record, the ratio between the two
// sizes and the peak against the file.
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "pluginhost/FixedString.h"
#include "pluginhost/PlugInCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string WriteCatalogue(int32_t records)
{
    PlugInCatalogue catalogue;
    for (int32_t i = 0; i < records; ++i) {
        PlugInRecord r;
        CopyFixed(r.path, "/plugins/module" + std::to_string(i / 4) + ".8bf");
        CopyFixed(r.name, "Filter " + std::to_string(i));
        CopyFixed(r.entry, "ENTRYPOINT" + std::to_string(i % 4 + 1));
        r.category = catalogue.Categories().Add(("Category " + std::to_string(i)).c_str());
        catalogue.AddRecord(r);
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / ("qn-catalogue-bench-" + std::to_string(records) + ".DAT")).string();
    if (!catalogue.WriteFile(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return path;
}

struct Result {
    int32_t records = 0;
    std::string path;
    uintmax_t bytes = 0;
    double ms = 0;
    long peakRiseKb = -1;
};

// A figure of /proc/self/status in KB ("VmRSS", "VmHWM").
long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::atol(line.c_str() + n + 1);
    return -1;
}

// Child: reads the catalogue once and prints how long that took (ms of
// processor time) and how far the resident memory rose above where it
// stood before (KB).
int ReadOnce(const std::string& path, int32_t records)
{
    const long before = StatusKb("VmRSS");
    PlugInCatalogue catalogue;
    const double start = ProcessCpuMs();
    catalogue.ReadFile(path);
    const double ms = ProcessCpuMs() - start;
    const long peak = StatusKb("VmHWM");
    if (catalogue.Count() != size_t(records) || catalogue.Categories().UsedCount() != records + 1) {
        std::fprintf(stderr, "read %zu records, wanted %d\n", catalogue.Count(), records);
        return 1;
    }
    std::printf("%f %ld\n", ms, peak - before);
    return 0;
}

// A reading in a process of its own, as a program reads its catalogue at
// its start: the time and the rise of its resident memory; false when it
// failed.
bool ReadInChild(const char* self, const std::string& path, int32_t records, double& ms, long& peakKb)
{
    const std::string out = path + ".read";
    const std::string command = std::string("\"") + self + "\" --read \"" + path + "\" " + std::to_string(records) +
                                " > \"" + out + "\"";
    bool ok = std::system(command.c_str()) == 0;
    if (ok)
        ok = bool(std::ifstream(out) >> ms >> peakKb);
    std::filesystem::remove(out);
    return ok;
}

// Each reading in a fresh process, so that each size takes the page faults
// of its own memory (in one process the smaller catalogue would find the
// memory of the reading before it); the best of three, the sizes in turns.
void Measure(const char* self, std::vector<Result>& sizes)
{
    for (Result& r : sizes) {
        r.path = WriteCatalogue(r.records);
        r.bytes = std::filesystem::file_size(r.path);
    }
    for (int run = 0; run < 3; ++run)
        for (Result& r : sizes) {
            double ms = 0;
            long kb = -1;
            if (!ReadInChild(self, r.path, r.records, ms, kb)) {
                std::fprintf(stderr, "reading %d records failed\n", r.records);
                std::exit(1);
            }
            r.ms = run == 0 ? ms : std::min(r.ms, ms);
            r.peakRiseKb = std::max(r.peakRiseKb, kb);
        }
    for (const Result& r : sizes)
        std::filesystem::remove(r.path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--read") == 0)
        return ReadOnce(argv[2], std::atoi(argv[3]));
    std::vector<Result> sizes(2);
    sizes[0].records = 10000;
    sizes[1].records = 100000;
    Measure(argv[0], sizes);
    const Result &small = sizes[0], &large = sizes[1];
    for (const Result& r : sizes)
        std::printf("%6d records, %6.1f MB, each of its own category: read in %8.1f ms cpu, %5.2f us per record; "
                    "peak memory +%.1f MB\n",
                    r.records, double(r.bytes) / 1048576.0, r.ms, r.ms * 1000.0 / r.records,
                    double(r.peakRiseKb) / 1024.0);
    std::printf("large/small: %.0fx the records in %.1fx the time (linear: about 10x; searching the table: about "
                "100x)\n",
                double(large.records) / small.records, large.ms / small.ms);
    ReportRatio("catalogue_read", "10x the records: read time (linear: 10x)", large.ms / small.ms, 15);
    if (large.peakRiseKb < 0)
        ReportNotMeasured("catalogue_read", "peak memory / file size, 100 000 records", "1.5x");
    else
        ReportRatio("catalogue_read", "peak memory / file size, 100 000 records",
                    double(large.peakRiseKb) * 1024.0 / double(large.bytes), 1.5);
    return 0;
}
