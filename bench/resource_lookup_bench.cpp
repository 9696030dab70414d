// Resource lookups of the plug-in folder scan in a large module: the older
// resource pair ("PiMI" and "_8BFM") is looked up by id, two lookups a
// plug-in, up to 32 766 plug-ins, and the property lists by id as well.
// A module of 3 276 pairs and one of 32 766 pairs (about 5 MB with a
// picture resource beside them) are read and indexed, then scanned; with a
// lookup that costs the same whatever the table's size, ten times the
// plug-ins take ten times as long (a lookup that walks the table would take
// a hundred times). Each scan is made in a process of its own, as a host
// reads a module it has not read before: both sizes first touch the memory
// of their records (about a kilobyte each). In one process they did not
// alike: malloc kept the small scan's memory from one run to the next,
// while the large scan's 36 MB of records, above the most malloc keeps, were
// mapped afresh in every run. No outside tool does this; the figures are
// the time per lookup and the ratio between the two sizes: processor time,
// the best of five runs, the two sizes in turns.
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "PrivateFolder.h"
#include "platform/ResourceSectionWriter.h"
#include "platform/ResourceTable.h"
#include "pluginhost/PlugInResourceParser.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes OldFilter(uint32_t i)
{
    // The word 3, then the name and its NUL.
    const std::string name = "Filter " + std::to_string(i);
    Bytes b(2 + name.size() + 1, 0);
    b[0] = 3;
    std::copy(name.begin(), name.end(), b.begin() + 2);
    return b;
}

Bytes OldInfo()
{
    Bytes b{3, 0, 'B', 'e', 'n', 'c', 'h', 0};
    for (uint16_t w : {4, 0, 0, 16, 1, 0x10}) {
        b.push_back(uint8_t(w));
        b.push_back(uint8_t(w >> 8));
    }
    for (int i = 0; i < 4; ++i)
        b.push_back(' ');
    return b;
}

// A module's table of pairs plug-ins in the older form, plus a picture of
// extra bytes.
Bytes ModuleTable(uint32_t pairs, size_t extra)
{
    platform::ResourceSectionWriter writer;
    for (uint32_t i = 1; i <= pairs; ++i) {
        writer.Add("PiMI", i, OldInfo());
        writer.Add("_8BFM", i, OldFilter(i));
    }
    writer.Add(platform::ResourceType::Bitmap, 1, Bytes(extra, 0x5A));
    return writer.Bytes();
}

struct Result {
    size_t bytes = 0;
    size_t lookups = 0;
    double readMs = 0;
    double scanMs = 0;   // the scan's reading of the older pair
    double lookupMs = 0; // every pair looked up alone
    long scanFaults = 0; // pages the scan touched first
};

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

Result MeasureOnce(const Bytes& section, uint32_t pairs)
{
    const double t0 = ProcessCpuMs();
    const auto table = platform::ResourceTable::FromBytes(section);
    const double t1 = ProcessCpuMs();
    const long faults = MinorFaults();
    const auto pipl = ReadModulePiPL(table);
    const auto old = ReadModuleOldForm(table);
    const double t2 = ProcessCpuMs();
    const long scanFaults = MinorFaults() - faults;
    if (old.size() != pairs || !pipl.empty()) {
        std::fprintf(stderr, "found %zu plug-ins, wanted %u\n", old.size(), pairs);
        std::exit(1);
    }
    size_t found = 0;
    for (uint32_t i = 1; i <= pairs; ++i)
        found += table.Find("PiMI", i).has_value() + table.Find("_8BFM", i).has_value();
    const double t3 = ProcessCpuMs();
    if (found != size_t(pairs) * 2)
        std::exit(1);
    // Two lookups for each plug-in, and the one that ends the walk.
    return {section.size(), size_t(pairs) * 2 + 1, t1 - t0, t2 - t1, t3 - t2, scanFaults};
}

// Child: reads the table file, measures once and prints the figures.
int ScanOnce(const char* path, uint32_t pairs)
{
    std::ifstream file(path, std::ios::binary);
    const Bytes section{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const Result r = MeasureOnce(section, pairs);
    std::printf("%zu %zu %f %f %f %ld\n", r.bytes, r.lookups, r.readMs, r.scanMs, r.lookupMs, r.scanFaults);
    return 0;
}

Result ScanInChild(const std::string& self, const std::filesystem::path& table, uint32_t pairs)
{
    const std::string command = "\"" + self + "\" --scan \"" + table.string() + "\" " + std::to_string(pairs);
    FILE* child = popen(command.c_str(), "r");
    Result r;
    const bool read = child && std::fscanf(child, "%zu %zu %lf %lf %lf %ld", &r.bytes, &r.lookups, &r.readMs,
                                           &r.scanMs, &r.lookupMs, &r.scanFaults) == 6;
    if (!child || pclose(child) != 0 || !read) {
        std::fprintf(stderr, "the scan of %u pairs failed\n", pairs);
        std::exit(1);
    }
    return r;
}

// Keeps the least of each figure.
void KeepBest(Result& best, const Result& r)
{
    best.readMs = std::min(best.readMs, r.readMs);
    best.scanMs = std::min(best.scanMs, r.scanMs);
    best.lookupMs = std::min(best.lookupMs, r.lookupMs);
    best.scanFaults = std::min(best.scanFaults, r.scanFaults);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--scan") == 0)
        return ScanOnce(argv[2], uint32_t(std::strtoul(argv[3], nullptr, 10)));
    const uint32_t kSmall = 3276, kLarge = 32766;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::filesystem::path folder = MakePrivateFolder("qn-resource-lookup-bench");
    const std::filesystem::path smallTable = folder / "small.rsrc", largeTable = folder / "large.rsrc";
    for (const auto& [path, pairs, extra] : {std::tuple{smallTable, kSmall, size_t(150) << 10},
                                             std::tuple{largeTable, kLarge, size_t(1500) << 10}}) {
        const Bytes table = ModuleTable(pairs, extra);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(table.data()), table.size());
    }
    // The best of a few runs of each, in turns: the machine may be busy.
    Result small = ScanInChild(self, smallTable, kSmall), large = ScanInChild(self, largeTable, kLarge);
    for (int run = 1; run < 5; ++run) {
        KeepBest(small, ScanInChild(self, smallTable, kSmall));
        KeepBest(large, ScanInChild(self, largeTable, kLarge));
    }
    std::filesystem::remove_all(folder);
    for (const Result& r : {small, large})
        std::printf("module of %5.2f MB, %6zu lookups: table read and indexed in %6.2f ms; scan %7.2f ms, "
                    "%5.0f ns and %.2f first touches of a page per plug-in; lookups alone %6.2f ms, %4.0f ns each\n",
                    r.bytes / 1048576.0, r.lookups, r.readMs, r.scanMs, r.scanMs * 1e6 / double(r.lookups / 2),
                    double(r.scanFaults) / double(r.lookups / 2), r.lookupMs,
                    r.lookupMs * 1e6 / double(r.lookups - 1));
    std::printf("large/small: %.1fx the lookups in %.1fx the time of the scan, %.1fx of the lookups alone "
                "(linear: about %.0fx; walking the table: about %.0fx)\n",
                double(large.lookups) / double(small.lookups), large.scanMs / small.scanMs,
                large.lookupMs / small.lookupMs,
                double(large.lookups) / double(small.lookups),
                (double(large.lookups) / double(small.lookups)) * (double(large.lookups) / double(small.lookups)));
    ReportRatioOnly("resource_lookup", "10x the plug-ins: scan time (linear: 10x)", large.scanMs / small.scanMs);
    return 0;
}
