// The main of a Google Benchmark program whose figures also go into
// bench/run.sh's table: the benchmarks run and print as usual, then each
// named pair gives one result line, the time of ours over the reference's,
// against its target if it has one (the reference empty: our time alone, in
// microseconds). A pair whose runs
// were filtered out or failed prints nothing.
#pragma once

#include "BenchResult.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <unistd.h>
#include <vector>

struct BenchmarkRatio {
    std::string what;
    std::string ours;      // a run's full name, e.g. "PoolAllocFree/1000"
    std::string reference; // the same, or empty
    double target = 0;     // the largest ratio allowed; 0: none, shown for comparison
};

namespace bench_result {

// The console output as usual, and each run's real time in seconds.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as the library's own main does.
    TimesReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> seconds;
};

} // namespace bench_result

// Runs the registered benchmarks as the library's own main does; each
// run's real time in seconds by its full name. False when the arguments
// were not understood.
inline bool RunBenchmarksForTimes(int argc, char** argv, std::map<std::string, double>& seconds)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    bench_result::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    seconds = reporter.seconds;
    return true;
}

// One result line for each pair whose runs are both in seconds.
inline void ReportBenchmarkRatios(const std::string& benchmark, const std::vector<BenchmarkRatio>& ratios,
                                  const std::map<std::string, double>& seconds)
{
    for (const BenchmarkRatio& r : ratios) {
        const auto ours = seconds.find(r.ours);
        if (ours == seconds.end())
            continue;
        if (r.reference.empty()) {
            ReportFigureOnly(benchmark, r.what, ours->second * 1e6, "us");
            continue;
        }
        const auto reference = seconds.find(r.reference);
        if (reference == seconds.end() || reference->second <= 0)
            continue;
        if (r.target > 0)
            ReportRatio(benchmark, r.what, ours->second / reference->second, r.target);
        else
            ReportRatioOnly(benchmark, r.what, ours->second / reference->second);
    }
}

inline int RunBenchmarksWithRatios(int argc, char** argv, const std::string& benchmark,
                                   const std::vector<BenchmarkRatio>& ratios)
{
    std::map<std::string, double> seconds;
    if (!RunBenchmarksForTimes(argc, argv, seconds))
        return 1;
    ReportBenchmarkRatios(benchmark, ratios, seconds);
    return 0;
}
