// Timing of work done in this process, taken the same way for ours and for
// an outside library's: the processor time of the whole process (user and
// system, every thread, so a library's worker thread counts) and the wall
// time, best of some runs after one run of each side that is not counted,
// the sides in turns so that a change of the machine's load meets them
// alike. Processor time is what the ratios use: a machine busy with other
// work disturbs it less than wall time.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

struct Timing {
    double cpuMs = -1; // negative: not measured (missing or failed)
    double wallMs = -1;
    bool ok() const { return cpuMs >= 0; }
};

// One side's work: run is timed and says whether it worked; prepare and
// finish (either may be empty) are not timed, for making a fresh copy of
// the input and for dropping the result.
struct TimedWork {
    TimedWork() = default;
    TimedWork(std::function<bool()> run_, std::function<void()> prepare_ = nullptr,
              std::function<void()> finish_ = nullptr)
        : run(std::move(run_)), prepare(std::move(prepare_)), finish(std::move(finish_))
    {
    }

    std::function<bool()> run;
    std::function<void()> prepare;
    std::function<void()> finish;
};

// Keep the compiler from dropping timed work whose result nothing reads:
// the value is taken to be read, and memory to be read and written.
template <class T>
inline void KeepValue(const T& value)
{
    asm volatile("" : : "r,m"(value) : "memory");
}
inline void KeepMemory() { asm volatile("" : : : "memory"); }

inline double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline Timing TimeOnce(const TimedWork& work)
{
    if (work.prepare)
        work.prepare();
    const double cpu = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = work.run();
    Timing t;
    t.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    t.cpuMs = ProcessCpuMs() - cpu;
    if (work.finish)
        work.finish();
    return ok ? t : Timing{};
}

// The best of at least runs runs of each side, in turns after one warm-up
// run of each; short work runs more often, until each side has run for
// about a second or 50 times, so that its best is as steady as a long
// one's. A side without work (its library missing) or whose run failed is
// not measured.
inline std::vector<Timing> BestInTurns(int runs, const std::vector<TimedWork>& sides)
{
    constexpr double kEnoughMs = 1000;
    constexpr int kMostRuns = 50;
    std::vector<Timing> best(sides.size());
    std::vector<bool> failed(sides.size(), false);
    std::vector<double> totalMs(sides.size(), 0);
    for (int run = 0; run <= kMostRuns; ++run) {
        bool enough = run > runs;
        for (size_t i = 0; i < sides.size(); ++i)
            if (sides[i].run && !failed[i] && totalMs[i] < kEnoughMs)
                enough = false;
        if (enough)
            break;
        for (size_t i = 0; i < sides.size(); ++i) {
            if (!sides[i].run || failed[i])
                continue;
            const Timing t = TimeOnce(sides[i]);
            if (!t.ok()) {
                failed[i] = true;
                best[i] = Timing{};
                continue;
            }
            if (run == 0)
                continue; // the warm-up
            totalMs[i] += t.cpuMs;
            best[i].cpuMs = best[i].ok() ? std::min(best[i].cpuMs, t.cpuMs) : t.cpuMs;
            best[i].wallMs = best[i].wallMs >= 0 ? std::min(best[i].wallMs, t.wallMs) : t.wallMs;
        }
    }
    return best;
}

// Work too short for a clock of its own (a region operation of
// microseconds, a handle dereferenced in nanoseconds) timed as BestInTurns
// times any: each side's run is a batch of its operation (the run of its
// TimedWork) done n times in a row, prepare and finish around the batch; n
// is set once for each side, so that a batch takes about 10 ms of processor
// time. The Timings are an operation's, the batch's divided by n. A side
// whose operation fails is not measured.
inline std::vector<Timing> BestInTurnsPerOperation(int runs, const std::vector<TimedWork>& operations)
{
    constexpr double kBatchMs = 10;
    std::vector<TimedWork> batches(operations.size());
    std::vector<double> counts(operations.size(), 1);
    for (size_t i = 0; i < operations.size(); ++i) {
        const TimedWork& operation = operations[i];
        if (!operation.run)
            continue;
        // Twice as many each time until a batch is long enough to measure;
        // these runs warm the side up too.
        int64_t n = 1;
        double ms = 0;
        bool ok = true;
        for (;; n *= 2) {
            const TimedWork batch{[&operation, n] {
                                      for (int64_t k = 0; k < n; ++k)
                                          if (!operation.run())
                                              return false;
                                      return true;
                                  },
                                  operation.prepare, operation.finish};
            const Timing t = TimeOnce(batch);
            ok = t.ok();
            ms = t.cpuMs;
            if (!ok || ms >= kBatchMs / 4 || n >= (int64_t(1) << 40))
                break;
        }
        if (!ok)
            continue;
        const int64_t batchSize = std::max<int64_t>(1, int64_t(double(n) * kBatchMs / std::max(ms, 1e-3)));
        counts[i] = double(batchSize);
        batches[i] = TimedWork{[&operation, batchSize] {
                                   for (int64_t k = 0; k < batchSize; ++k)
                                       if (!operation.run())
                                           return false;
                                   return true;
                               },
                               operation.prepare, operation.finish};
    }
    std::vector<Timing> best = BestInTurns(runs, batches);
    for (size_t i = 0; i < best.size(); ++i) {
        if (!best[i].ok())
            continue;
        best[i].cpuMs /= counts[i];
        best[i].wallMs /= counts[i];
    }
    return best;
}

// A readable line of one side's figures, indented under its heading.
inline void PrintTiming(const char* what, const Timing& t)
{
    if (t.ok())
        std::printf("  %-48s %8.0f ms cpu %8.0f ms wall\n", what, t.cpuMs, t.wallMs);
    else
        std::printf("  %-48s   (not available)\n", what);
}
