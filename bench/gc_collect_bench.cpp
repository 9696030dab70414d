// Collection pause over a graph of live objects, per object, beside a full
// collection of the Boehm collector over a graph of the same shape: a chain
// through every object (fixed links) and one link from each object to a
// random other one (followed as fixed in mode DF_FIX, reported as a cache in
// mode DF_DISCARD, where the chain keeps every target anyway). Each side
// runs in a process of its own (this program again): in one process a side
// would find the heap and caches that the other's runs had used. Boehm
// marks with one thread, as ours does. In each process a collection's
// processor time, best of some (BestInTurns); the two processes run in
// turns, three times, and each size's best counts.
#include "BenchResult.h"
#include "GcBenchNode.h"
#include "InProcessTiming.h"
#include "ProcessMeasure.h"
// GC_THREADS exposes the marker-thread count.
#define GC_THREADS
#include <gc/gc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

struct BoehmNode {
    BoehmNode* next;
    BoehmNode* other;
    int64_t value;
};

// The root of the Boehm graph: static data, which Boehm scans for roots
// (external, so the compiler keeps the stores).
BoehmNode* boehmBenchRoot = nullptr;

namespace {

std::vector<size_t> RandomTargets(size_t n)
{
    std::mt19937_64 rng(42);
    std::vector<size_t> targets(n);
    for (size_t& t : targets)
        t = std::uniform_int_distribution<size_t>(0, n - 1)(rng);
    return targets;
}

constexpr int kRuns = 5;
constexpr size_t kSizes[] = {10000, 100000, 1000000};

// A collection's least processor time over some runs, in seconds.
double BestCollection(std::function<void()> collect)
{
    const std::vector<Timing> t = BestInTurns(kRuns, {TimedWork{[&collect] {
                                                          collect();
                                                          return true;
                                                      }}});
    return t[0].cpuMs / 1e3;
}

double QnCollect(size_t n, QnObj::DF mode)
{
    const std::vector<size_t> targets = RandomTargets(n);
    std::vector<BenchNode*> nodes(n);
    QnPp<BenchNode> root;
    for (size_t i = 0; i < n; ++i) {
        QnPp<BenchNode> node = QnCreate<BenchNode>();
        nodes[i] = node.Get();
        if (i == 0)
            root = node;
        else
            nodes[i - 1]->next = node.Get();
    }
    for (size_t i = 0; i < n; ++i)
        nodes[i]->other = nodes[targets[i]];
    BenchNode::otherIsCache = mode == QnObj::DF_DISCARD;
    QnObj::CollectGarbage(mode);

    const double seconds = BestCollection([mode] { KeepValue(QnObj::CollectGarbage(mode)); });

    root.Reset();
    QnObj::CollectGarbage(QnObj::DF_DISCARD);
    return seconds;
}

double BoehmFullCollect(size_t n)
{
    const std::vector<size_t> targets = RandomTargets(n);
    std::vector<BoehmNode*> nodes(n);
    for (size_t i = 0; i < n; ++i) {
        nodes[i] = static_cast<BoehmNode*>(GC_MALLOC(sizeof(BoehmNode)));
        nodes[i]->value = 1;
        if (i == 0)
            boehmBenchRoot = nodes[i];
        else
            nodes[i - 1]->next = nodes[i];
    }
    for (size_t i = 0; i < n; ++i)
        nodes[i]->other = nodes[targets[i]];
    // Only the root keeps the graph: the vector lives in malloc memory,
    // which Boehm does not scan.
    nodes.clear();
    nodes.shrink_to_fit();
    GC_gcollect();

    const double seconds = BestCollection([] { GC_gcollect(); });
    std::printf("  Boehm, %7zu objects: heap %.1f MB, %d marker threads\n", n,
                static_cast<double>(GC_get_heap_size()) / (1 << 20), GC_get_parallel() + 1);

    boehmBenchRoot = nullptr;
    GC_gcollect();
    return seconds;
}

constexpr int kRounds = 3;

// In a side's own process: its collections, their times in seconds written
// to a file, a line each ("name seconds").
int RunSide(const std::string& side, const std::string& timesFile)
{
    std::ofstream out(timesFile);
    if (side == "boehm") {
        // One marker thread, as ours: processor time then compares the
        // same work.
        setenv("GC_MARKERS", "1", 1);
        GC_INIT();
        for (const size_t n : kSizes)
            out << "BoehmFullCollect/" << n << " " << BoehmFullCollect(n) << "\n";
    } else {
        for (const size_t n : kSizes) {
            out << "QnCollectMode0/" << n << " " << QnCollect(n, QnObj::DF_FIX) << "\n";
            out << "QnCollectMode2/" << n << " " << QnCollect(n, QnObj::DF_DISCARD) << "\n";
        }
    }
    return out ? 0 : 1;
}

// A side's times from a process of its own into best: each collection's
// least time so far.
bool SideTimes(const char* side, std::map<std::string, double>& best)
{
    char path[] = "/tmp/qn-gc-collect-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return false;
    close(fd);
    const std::vector<std::string> command{"/proc/self/exe", "--side", side, path};
    const bool ok = RunProcess(command, 1).ok;
    if (ok) {
        std::ifstream in(path);
        std::string name;
        for (double s; in >> name >> s;)
            best[name] = best.count(name) ? std::min(best[name], s) : s;
    }
    std::remove(path);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--side")
        return RunSide(argv[2], argv[3]);
    std::map<std::string, double> seconds;
    for (int round = 0; round < kRounds; ++round)
        for (const char* side : {"boehm", "ours"})
            if (!SideTimes(side, seconds))
                return 1;
    std::printf("a collection's processor time, best of %d processes of each side in turns:\n", kRounds);
    for (const auto& [name, s] : seconds)
        std::printf("  %-28s %12.1f us\n", name.c_str(), s * 1e6);
    const auto ratio = [&seconds](const char* what, const std::string& ours, const std::string& boehm) {
        if (seconds.count(ours) && seconds.count(boehm) && seconds[boehm] > 0)
            ReportRatioOnly("gc_collect", what, seconds[ours] / seconds[boehm]);
    };
    ratio("pause / Boehm, 10^4 objects, fixed", "QnCollectMode0/10000", "BoehmFullCollect/10000");
    ratio("pause / Boehm, 10^6 objects, fixed", "QnCollectMode0/1000000", "BoehmFullCollect/1000000");
    ratio("pause / Boehm, 10^6 objects, caches", "QnCollectMode2/1000000", "BoehmFullCollect/1000000");
    return 0;
}
