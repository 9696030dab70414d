// Reading settings: a lookup in a registry store of 100 000 keys (the first,
// which parses the file, and the ones after it, which do not) and an INI
// file of 16 MB of blank lines with one key at its end (time and peak
// memory), each beside a quarter of that size, so that the ratio shows
// whether the cost grows with the size alone. Beside them, in the same run:
// Python's configparser reading the same INI file, and grep finding the
// value's line in the store (the floor of one pass over the text). Times
// are processor times (user and system), the sizes' runs in turns, so that
// a change of the machine's load meets both sizes alike.
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "ProcessMeasure.h"

#include "platform/IniFile.h"
#include "platform/RegistryStore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// prefix, n, suffix; built by appending: g++ 12 warns falsely on chains of
// string additions.
std::string Named(std::string prefix, size_t n, const char* suffix = "")
{
    prefix += std::to_string(n);
    prefix += suffix;
    return prefix;
}

// Keys K0 .. K<count - 1>, each with the number "v" = its index.
std::string StoreOfKeys(int count)
{
    std::string text = "QNREG 1\n";
    for (int i = 0; i < count; ++i) {
        text += "[K";
        text += std::to_string(i);
        text += "]\n\"v\"=dword:";
        text += std::to_string(i);
        text += '\n';
    }
    return text;
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

struct LookupTimes {
    size_t bytes = 0;
    double first = 0, recent = 0, settled = 0; // ms
};

std::string StorePath(const std::string& folder, int count) { return Named(folder + "/registry-", size_t(count)); }

// Fresh stores of counts keys: their first lookups, then lookups right after
// they were written (each is read again and compared) and once they have
// settled (a stat); each step for every store in turn.
std::vector<LookupTimes> RegistryLookups(const std::string& folder, const std::vector<int>& counts)
{
    std::vector<LookupTimes> times;
    for (const int count : counts) {
        const std::string text = StoreOfKeys(count);
        WriteFile(StorePath(folder, count), text);
        times.push_back(LookupTimes{text.size()});
    }
    for (size_t i = 0; i < counts.size(); ++i) {
        const std::string path = StorePath(folder, counts[i]);
        const double start = ProcessCpuMs();
        if (platform::RegistryStore(path).GetNumber(Named("K", size_t(counts[i] - 1)), "v") != uint32_t(counts[i] - 1))
            std::fprintf(stderr, "wrong value in %s\n", path.c_str());
        times[i].first = ProcessCpuMs() - start;
    }
    constexpr int kAgain = 20;
    const auto again = [&](double LookupTimes::*into) {
        for (size_t i = 0; i < counts.size(); ++i) {
            const std::string path = StorePath(folder, counts[i]);
            const double start = ProcessCpuMs();
            for (int k = 0; k < kAgain; ++k)
                platform::RegistryStore(path).GetNumber(Named("K", size_t(k)), "v");
            times[i].*into = (ProcessCpuMs() - start) / kAgain;
        }
    };
    again(&LookupTimes::recent);
    // A file is trusted by its stamp alone two seconds after it changed.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    again(&LookupTimes::settled);
    return times;
}

// Child: one INI lookup, as a program reads its settings at start.
int ReadIni(const char* path)
{
    if (platform::IniFile(path).GetInt("S", "k", 7) != 7)
        std::fprintf(stderr, "wrong value in %s\n", path);
    return 0;
}

const char* kPythonIni = "import configparser, sys\n"
                         "c = configparser.ConfigParser()\n"
                         "c.read(sys.argv[1])\n"
                         "sys.exit(0 if c['S']['k'] == '7' else 1)\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--ini") == 0)
        return ReadIni(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--make-ini") == 0) {
        std::string text(size_t(std::atoi(argv[3])) << 20, '\n');
        text += "[S]\nk=7\n";
        WriteFile(argv[2], text);
        return 0;
    }

    char pattern[] = "/tmp/settings-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    bool ok = true;

    // First, while this process is small: a child's peak counts what it
    // shares with this process when it starts.
    std::printf("INI file of blank lines, one key at the end, read by a program at start (processor time, best of 3 in"
                " turns)\n%10s %10s %10s %18s %18s\n",
                "MB", "ms", "peak MB", "configparser ms", "configparser MB");
    const size_t sizes[] = {4, 16};
    std::vector<std::vector<std::string>> commands{{"/proc/self/exe", "--ini", "/nonexistent"}};
    for (const size_t megabytes : sizes) {
        const std::string path = Named(folder + "/blank-", megabytes, ".INI");
        // Made by a child, for this process to stay small.
        RunProcess({"/proc/self/exe", "--make-ini", path, std::to_string(megabytes)}, 1);
        commands.push_back({"/proc/self/exe", "--ini", path});
    }
    const std::vector<Measure> m = RunAllInTurns(commands, 3).measures;
    const Measure &empty = m[0], &quarter = m[1], &full = m[2];
    for (size_t i = 0; i < 2; ++i) {
        const std::string path = Named(folder + "/blank-", sizes[i], ".INI");
        // Shown beside, once: it takes seconds.
        const Measure python = RunProcess({"python3", "-c", kPythonIni, path}, 1);
        ok = ok && m[1 + i].ok && python.ok;
        std::printf("%10zu %10.1f %10.1f %18.1f %18.1f\n", sizes[i], m[1 + i].cpuMs, m[1 + i].maxrssKb / 1024.0,
                    python.cpuMs, python.maxrssKb / 1024.0);
        std::remove(path.c_str());
    }
    const double emptyMb = empty.maxrssKb / 1024.0;
    std::printf("the program with no file: %.1f ms, %.1f MB; 16 MB of blank lines add %.1f MB (%.2fx the file), "
                "4 MB add %.1f MB\n",
                empty.cpuMs, emptyMb, full.maxrssKb / 1024.0 - emptyMb, (full.maxrssKb / 1024.0 - emptyMb) / 16,
                quarter.maxrssKb / 1024.0 - emptyMb);
    std::printf("4x the file: %.2fx the added time, %.2fx the added memory (linear: 4x)\n",
                (full.cpuMs - empty.cpuMs) / (quarter.cpuMs - empty.cpuMs),
                double(full.maxrssKb - empty.maxrssKb) / double(quarter.maxrssKb - empty.maxrssKb));
    ReportRatioOnly("settings", "4x the INI file: added time (linear: 4x)",
                    (full.cpuMs - empty.cpuMs) / (quarter.cpuMs - empty.cpuMs));

    std::printf("\nregistry store lookups, in this process\n%10s %10s %12s %14s %14s %12s\n", "keys", "MB",
                "first ms", "recent ms", "settled ms", "grep ms");
    const std::vector<int> counts{25'000, 100'000};
    const std::vector<LookupTimes> lookups = RegistryLookups(folder, counts);
    for (size_t i = 0; i < counts.size(); ++i) {
        const std::string path = StorePath(folder, counts[i]);
        const Measure grep = RunProcess({"grep", "-q", Named("dword:", size_t(counts[i] - 1)), path}, 3);
        ok = ok && grep.ok;
        std::printf("%10d %10.2f %12.2f %14.4f %14.4f %12.2f\n", counts[i], lookups[i].bytes / 1e6, lookups[i].first,
                    lookups[i].recent, lookups[i].settled, grep.cpuMs);
    }
    const LookupTimes &small = lookups[0], &large = lookups[1];
    std::printf("first lookup, 4x the keys: %.2fx the time (linear: 4x)\n", large.first / small.first);
    ReportRatioOnly("settings", "4x the registry keys: first lookup (linear: 4x)", large.first / small.first);
    std::printf("a lookup after the first: %.0fx faster than the first while the file is recent (read again and "
                "compared), %.0fx once it has settled (a stat)\n",
                large.first / large.recent, large.first / large.settled);

    for (const int count : counts) {
        std::remove(StorePath(folder, count).c_str());
        std::remove(Named(folder + "/.registry-", size_t(count), ".lock").c_str());
    }
    rmdir(folder.c_str());
    return ok ? 0 : 1;
}
