// Runs a command as a process of its own and measures it as every
// benchmark does: the wall time and the child's peak resident memory
// (ru_maxrss), the first run's time, the best time and the largest peak
// over some runs.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct Measure {
    double firstMs = 0; // a process started cold: nothing of it in the caches
    double ms = 1e30;   // the best run
    long maxrssKb = 0;
    double cpuMs = 1e30; // the least user + system time of a run
    bool ok = false;
};

inline Measure RunProcess(const std::vector<std::string>& argv, int runs)
{
    Measure best;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // posix_spawn shares the parent's memory until the exec (no copy of
        // it counts against the child's peak, as a fork's would).
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
            std::fprintf(stderr, "failed to start: %s\n", argv[0].c_str());
            return {};
        }
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "failed: %s\n", argv[0].c_str());
            return {};
        }
        if (run == 0)
            best.firstMs = ms;
        best.ms = std::min(best.ms, ms);
        best.maxrssKb = std::max(best.maxrssKb, usage.ru_maxrss);
        const auto cpu = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
        best.cpuMs = std::min(best.cpuMs, cpu(usage.ru_utime) + cpu(usage.ru_stime));
        best.ok = true;
    }
    return best;
}
// The peak of a child counts the memory of this process at the time it was
// started, so the processes that measure keep themselves small.

// Commands run in turns, A B C A B C ..., after one run of each that is not
// counted (its time is each Measure's firstMs), so that a change of the
// machine's load meets all alike: each command's Measure over the counted
// runs, and the wall and processor times of its counted runs, round by
// round. A command that fails is not run again and its Measure is not ok;
// the others go on, so that an outside tool that fails does not lose the
// figures of ours.
struct TurnsMeasure {
    std::vector<Measure> measures;
    std::vector<std::vector<double>> runMs;    // [command][round]
    std::vector<std::vector<double>> runCpuMs; // [command][round]
};

inline TurnsMeasure RunAllInTurns(const std::vector<std::vector<std::string>>& commands, int rounds)
{
    TurnsMeasure turns;
    turns.measures.resize(commands.size());
    turns.runMs.resize(commands.size());
    turns.runCpuMs.resize(commands.size());
    std::vector<bool> failed(commands.size(), false);
    for (size_t i = 0; i < commands.size(); ++i) {
        const Measure warm = RunProcess(commands[i], 1);
        failed[i] = !warm.ok;
        turns.measures[i].firstMs = warm.firstMs;
    }
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < commands.size(); ++i) {
            if (failed[i])
                continue;
            const Measure run = RunProcess(commands[i], 1);
            Measure& into = turns.measures[i];
            if (!run.ok) {
                failed[i] = true;
                into = Measure{};
                turns.runMs[i].clear();
                turns.runCpuMs[i].clear();
                continue;
            }
            into.ms = std::min(into.ms, run.ms);
            into.cpuMs = std::min(into.cpuMs, run.cpuMs);
            into.maxrssKb = std::max(into.maxrssKb, run.maxrssKb);
            into.ok = true;
            turns.runMs[i].push_back(run.ms);
            turns.runCpuMs[i].push_back(run.cpuMs);
        }
    }
    return turns;
}

// The middle value (the upper of the two middle ones of an even count).
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of a[i] / b[i]: of the times of two sides run in turns, pair by
// pair, so that what the machine's load did to a turn meets both of its
// runs; negative when there are none.
inline double MedianOfRatios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        ratios.push_back(a[i] / b[i]);
    return ratios.empty() ? -1 : Median(ratios);
}

// The figure of command a against command b, run in turns: the median of
// the ratios of their processor times and that of their wall times, turn by
// turn, the worse of the two. For a side that waits for what it does
// itself (a disk's flushes of the files it writes), which processor time
// leaves out; negative when either has no runs.
inline double WorseOfTimeRatios(const TurnsMeasure& turns, size_t a, size_t b)
{
    const double cpu = MedianOfRatios(turns.runCpuMs[a], turns.runCpuMs[b]);
    const double wall = MedianOfRatios(turns.runMs[a], turns.runMs[b]);
    return cpu < 0 || wall < 0 ? -1 : std::max(cpu, wall);
}

// Two commands run in turns (RunAllInTurns): each command's Measure, and the
// median of the ratios of A's wall time to B's, pair by pair. When a run of
// either fails, neither Measure is ok and the ratio is negative.
struct PairedMeasure {
    Measure a, b;
    double medianRatio = -1;
};

inline PairedMeasure RunInTurns(const std::vector<std::string>& a, const std::vector<std::string>& b, int pairs)
{
    const TurnsMeasure turns = RunAllInTurns({a, b}, pairs);
    PairedMeasure paired;
    paired.a = turns.measures[0];
    paired.b = turns.measures[1];
    if (!paired.a.ok || !paired.b.ok) {
        // Both or nothing: one side's figures alone compare with nothing.
        paired.a.ok = paired.b.ok = false;
        return paired;
    }
    paired.medianRatio = MedianOfRatios(turns.runMs[0], turns.runMs[1]);
    return paired;
}
