// The evaluation machine on whole programs, each run as a process of its
// own so that its time and its peak memory are those of that program alone:
//
// - naive Fibonacci of 25 through the fixed-point built-in, compiled from a
//   lambda term, against the same program run by the Hugs interpreter
//   (runhugs): the wall time of the first run, the processor time (user and
//   system) of the best of three, the same less each side's start-up (an
//   empty program), and the peak resident memory of each side;
// - a sum through the fixed-point built-in, n + (n-1) + ... + 0, at 10^4,
//   10^5 and 10^6 levels: the time per level, which should not grow with n,
//   and the peak memory;
// - fib 18 while the free-memory reading stays below every request (a
//   budget of 1 MB, less than the process holds), against fib 18 read
//   normally: the collector's attempts to relieve memory that no collection
//   can relieve should cost little.
//
// The machine's side is this program started again with a task ("fib 25",
// "fib-short 18", "sum 100000", "empty"); it writes its result and the
// processor time of compiling and evaluating to a file named on its command
// line. The runs that a figure compares go in turns, so that a change of the
// machine's load meets them alike.
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "ProcessMeasure.h"

#include "lang/CompApply.h"
#include "lang/CompConst.h"
#include "lang/CompLambda.h"
#include "lang/CompVar.h"
#include "lang/CompileFlExpr.h"
#include "lang/FlInt.h"
#include "lang/MachineContext.h"
#include "lang/ValueExpr.h"

#include "base/QnPhysicalMemory.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kFibN = 25;
constexpr int kShortFibN = 18;
constexpr int kRuns = 3;
// Less than the process holds once started: memory reads as short.
constexpr uint64_t kShortBudget = uint64_t(1) << 20;

PpQnComp C(QnFunId id) { return PpQnCompConst(id, -1); }
PpQnComp I(int32_t v) { return PpQnCompConst(PpQnFlVal(v)); }
PpQnComp A(const PpQnComp& f, const PpQnComp& x) { return PpQnCompApply(f, x); }
PpQnComp A(const PpQnComp& f, const PpQnComp& x, const PpQnComp& y) { return A(A(f, x), y); }

// Y (λf. λn. body(f, n)), compiled.
using BodyOf = PpQnComp (*)(const PpQnComp& f, const PpQnComp& n);
PpQnExpr Recursive(BodyOf body)
{
    const PpQnCompVar f(QnCompVar::NEW_VAR), n(QnCompVar::NEW_VAR);
    return PpQnExpr(PpQnExpr(FL_Y, -1), QnCompileFlExpr(PpQnCompLambda(f, PpQnCompLambda(n, body(f, n)))));
}

// SELECT (LT n 2) n (ADD (f (SUB n 1)) (f (SUB n 2)))
PpQnExpr Fib()
{
    return Recursive([](const PpQnComp& f, const PpQnComp& n) -> PpQnComp {
        return A(A(C(FL_SELECT), A(C(FL_LT), n, I(2)), n),
                 A(C(FL_ADD), A(f, A(C(FL_SUB), n, I(1))), A(f, A(C(FL_SUB), n, I(2)))));
    });
}

// SELECT (LT n 1) 0 (ADD n (f (SUB n 1)))
PpQnExpr Sum()
{
    return Recursive([](const PpQnComp& f, const PpQnComp& n) -> PpQnComp {
        return A(A(C(FL_SELECT), A(C(FL_LT), n, I(1)), I(0)), A(C(FL_ADD), n, A(f, A(C(FL_SUB), n, I(1)))));
    });
}

// The child: compiles and evaluates one task, writes "result seconds".
int RunTask(const std::string& task, int32_t n, const char* out)
{
    if (task == "fib-short")
        QnSetMemoryBudget(kShortBudget);
    const double t0 = ProcessCpuMs();
    int32_t result = 0;
    if (task != "empty") {
        const PpQnExpr e(task == "sum" ? Sum() : Fib(), PpQnExpr(PpQnFlVal(n)));
        QnMachineContext m;
        const PpQnExpr r = m.eval(e, nullptr);
        result = static_cast<QnFlInt*>(static_cast<QnValueExpr*>(r.Get())->ValuePtr())->Value();
    }
    const double s = (ProcessCpuMs() - t0) / 1e3;
    std::ofstream(out) << result << ' ' << s << '\n';
    return 0;
}

struct Child {
    Measure process;
    int32_t result = 0;
    double evalSeconds = 0; // the least of its runs
};

// Each task's runs, rounds of them with the tasks in turns, each run a
// process of its own: its best evaluation time and the result of its last
// run (0 when a run failed).
std::vector<Child> BestEvaluations(const std::vector<std::pair<std::string, int32_t>>& tasks, const std::string& dir,
                                   int rounds)
{
    const std::string out = dir + "/result.txt";
    std::vector<Child> best(tasks.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < tasks.size(); ++i) {
            Child& c = best[i];
            if (round > 0 && !c.process.ok)
                continue;
            c.process = RunProcess({"/proc/self/exe", tasks[i].first, std::to_string(tasks[i].second), out}, 1);
            double seconds = 0;
            std::ifstream(out) >> c.result >> seconds;
            c.evalSeconds = round == 0 ? seconds : std::min(c.evalSeconds, seconds);
            if (!c.process.ok)
                c.result = 0;
        }
    }
    return best;
}

int32_t FibOf(int32_t n) { return n < 2 ? n : FibOf(n - 1) + FibOf(n - 2); }

int32_t SumTo(int32_t n) { return int32_t(uint32_t(int64_t(n) * (n + 1) / 2)); }

void PrintRow(const char* name, const Measure& m, const Measure& start)
{
    std::printf("%-26s %9.0f %9.0f %11.0f %11.0f %9.1f\n", name, m.firstMs, m.cpuMs, m.firstMs - start.firstMs,
                m.cpuMs - start.cpuMs, m.maxrssKb / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4)
        return RunTask(argv[1], std::atoi(argv[2]), argv[3]);

    char dirTemplate[] = "/tmp/qnfibXXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::printf("no temporary folder\n");
        return 1;
    }
    const std::string dir = dirTemplate;
    int status = 0;

    // Fibonacci, both sides, and each side's empty program, in turns.
    std::ofstream(dir + "/fib.hs") << "fib :: Int -> Int\n"
                                      "fib n = if n < 2 then n else fib (n - 1) + fib (n - 2)\n"
                                      "main :: IO ()\n"
                                      "main = print (fib "
                                   << kFibN << ")\n";
    std::ofstream(dir + "/empty.hs") << "main :: IO ()\nmain = return ()\n";
    // Through the shell for its output to go, which then becomes runhugs.
    auto runhugs = [](const std::string& file) {
        return std::vector<std::string>{"sh", "-c", "exec runhugs " + file + " >/dev/null"};
    };
    const std::string fibOut = dir + "/fib.txt";
    const std::vector<Measure> m =
        RunAllInTurns({{"/proc/self/exe", "fib", std::to_string(kFibN), fibOut},
                       {"/proc/self/exe", "empty", "0", dir + "/empty.txt"}, runhugs(dir + "/fib.hs"),
                       runhugs(dir + "/empty.hs")},
                      kRuns)
            .measures;
    const Measure &fib = m[0], &empty = m[1], &hugs = m[2], &hugsEmpty = m[3];
    int32_t fibResult = 0;
    std::ifstream(fibOut) >> fibResult;
    if (!fib.ok || fibResult != FibOf(kFibN)) {
        std::printf("machine: fib %d failed (result %d)\n", kFibN, fibResult);
        status = 1;
    }

    std::printf("fib %d, the whole process: wall time of the first run, processor time of the best (ms), and peak "
                "resident memory (MB):\n",
                kFibN);
    std::printf("%-26s %9s %9s %11s %11s %9s\n", "", "first", "best cpu", "first-start", "best-start", "peak MB");
    PrintRow("machine", fib, empty);
    PrintRow("machine, empty program", empty, empty);
    if (fib.ok && empty.ok && hugs.ok && hugsEmpty.ok) {
        PrintRow("hugs", hugs, hugsEmpty);
        PrintRow("hugs, empty program", hugsEmpty, hugsEmpty);
        std::printf("machine / hugs: time %.2f (first, wall) %.2f (best, processor), less start-up %.2f (first) %.2f "
                    "(best); peak memory %.2f\n",
                    fib.firstMs / hugs.firstMs, fib.cpuMs / hugs.cpuMs,
                    (fib.firstMs - empty.firstMs) / (hugs.firstMs - hugsEmpty.firstMs),
                    (fib.cpuMs - empty.cpuMs) / (hugs.cpuMs - hugsEmpty.cpuMs),
                    double(fib.maxrssKb) / double(hugs.maxrssKb));
        ReportRatio("lang_fib", "fib 25 / Hugs, time (best)", fib.cpuMs / hugs.cpuMs, 5);
        ReportRatioOnly("lang_fib", "fib 25 / Hugs, time less start-up (best)",
                        (fib.cpuMs - empty.cpuMs) / (hugs.cpuMs - hugsEmpty.cpuMs));
        ReportRatioOnly("lang_fib", "fib 25 / Hugs, peak memory", double(fib.maxrssKb) / double(hugs.maxrssKb));
    } else {
        std::printf("hugs: runhugs not found or failed (install the hugs package)\n");
        ReportNotMeasured("lang_fib", "fib 25 / Hugs, time (best)", "5x");
    }

    // The recursive sum: time per level at three depths, one run each (the
    // deepest takes seconds and gigabytes).
    std::printf("\nsum through Y, compile and evaluate in one process each, processor time:\n");
    std::printf("%10s %12s %12s %10s\n", "levels", "eval ms", "us/level", "peak MB");
    const int32_t depths[] = {10000, 100000, 1000000};
    const std::vector<Child> sums =
        BestEvaluations({{"sum", depths[0]}, {"sum", depths[1]}, {"sum", depths[2]}}, dir, 1);
    double perLevelFirst = 0, perLevelLast = 0;
    for (size_t i = 0; i < sums.size(); ++i) {
        const int32_t n = depths[i];
        const Child& sum = sums[i];
        if (!sum.process.ok || sum.result != SumTo(n)) {
            std::printf("%10d failed (result %d)\n", n, sum.result);
            status = 1;
            continue;
        }
        const double perLevel = sum.evalSeconds * 1e6 / n;
        if (perLevelFirst == 0)
            perLevelFirst = perLevel;
        perLevelLast = perLevel;
        std::printf("%10d %12.1f %12.2f %10.1f\n", n, sum.evalSeconds * 1e3, perLevel,
                    sum.process.maxrssKb / 1024.0);
    }
    if (perLevelFirst > 0) {
        std::printf("time per level, 10^6 / 10^4: %.2f\n", perLevelLast / perLevelFirst);
        ReportRatioOnly("lang_fib", "sum through Y: time per level, 10^6 / 10^4", perLevelLast / perLevelFirst);
    }

    // fib 18 with the reading short and read normally, in turns: evaluation
    // processor times.
    const std::vector<Child> fib18 = BestEvaluations({{"fib", kShortFibN}, {"fib-short", kShortFibN}}, dir, 5);
    const Child &normal = fib18[0], &shortOfMemory = fib18[1];
    if (normal.result != FibOf(kShortFibN) || shortOfMemory.result != FibOf(kShortFibN)) {
        std::printf("\nfib %d with memory short failed (results %d, %d)\n", kShortFibN, normal.result,
                    shortOfMemory.result);
        status = 1;
        ReportNotMeasured("lang_fib", "fib 18, memory reading short / read normally", "2x");
    } else {
        std::printf("\nfib %d, evaluation processor ms (best of 5 in turns): memory read normally %.1f, reading short "
                    "%.1f\n",
                    kShortFibN, normal.evalSeconds * 1e3, shortOfMemory.evalSeconds * 1e3);
        ReportRatio("lang_fib", "fib 18, memory reading short / read normally",
                    shortOfMemory.evalSeconds / normal.evalSeconds, 2);
    }

    std::system(("rm -rf " + dir).c_str());
    return status;
}
