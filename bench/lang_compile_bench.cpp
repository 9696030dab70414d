// The compiler from lambda terms to combinators on long terms: seven
// shapes at three or four depths each (10^4 to 10^6 levels; the nested
// lambdas 10^3 to 10^5, or 10^2 to 10^5), the time of compiling each and the
// time per level, which should not grow with the depth. No outside
// reference: each shape prints the ratio of its largest time per level to
// its smallest, against a target of 2x (linear, with room for the caches).
//
// - a chain of lets, each binding the next one's result:
//   λp. let x1 = (let x2 = (... (let xn = p + n in xn + n) ...) in x2 + 2) in x1 + 1
//   (every let is a combinator of its own, a constant of the one program
//   of λp);
// - nested lets, each in the scope of all before it:
//   λp. let x1 = p + 1 in let x2 = x1 + 2 in ... let xn = xn-1 + n in xn;
// - a chain of constants under one lambda: λx. (... ((x + 1) + 2) ...) + n;
// - nested lambdas, each the body of the one before, the innermost using
//   the first and the last variable: λx1. λx2. ... λxn. x1 + xn (each
//   lambda but the first leaves a stand-in for the one around it);
// - nested lambdas whose innermost uses every variable, the innermost last:
//   λx1. ... λxn. x1 + (x2 + (... + xn)) (the innermost lambda has n - 1
//   free expressions, each a parameter of its own, recorded innermost first);
// - a let between every two lambdas, using the level's variable and the let
//   before: λx1. let y1 = x1 + 0 in λx2. let y2 = x2 + y1 in ... yn (each
//   let looks up a variable bound two levels out);
// - deep, then wide: λx1. ... λxd. (λy1. y1 + xd) 1 + ... + (λyw. yw + xd) 1
//   with d + w = n, d the greatest depth up to n / 2 at which the
//   compiler's scope fills its block of slots to the last (blocks of 16,
//   grown by half once larger), so that each of the w lambdas takes and
//   frees the slot past the d in scope.
//
// Each compilation runs in a process of its own (this program started again
// with "shape-number levels result-file"), so that what one depth left in
// the heap does not slow the next; it writes the processor seconds of
// compiling (a term of 10^2 levels compiles in about a millisecond, which
// a pause of a busy machine would double in wall time). At
// the smallest depth the compiled term is also applied to 5 (and the
// nested lambdas to 1 for each further variable) and evaluated, to be sure
// of what was compiled.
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
#include "lang/StandardBiFun.h"
#include "lang/ValueExpr.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kTarget = 2;

PpQnComp I(int32_t v) { return PpQnCompConst(PpQnFlVal(v)); }
PpQnComp Add(const PpQnComp& x, const PpQnComp& y)
{
    return PpQnCompApply(PpQnCompApply(PpQnCompConst(FL_ADD, -1), x), y);
}
PpQnComp Let(const PpQnCompVar& x, const PpQnComp& value, const PpQnComp& body)
{
    return PpQnCompApply(PpQnCompLambda(x, body), value);
}
PpQnCompVar Var() { return PpQnCompVar(QnCompVar::NEW_VAR); }

struct Shape {
    const char* name;
    PpQnComp (*build)(int32_t n);
    // The value of the compiled term applied to 5, then to 1 as often as
    // arguments says.
    int64_t (*expected)(int64_t n);
    std::vector<int32_t> depths;
    int32_t (*arguments)(int32_t n) = [](int32_t) { return 1; };
};

int64_t Triangle(int64_t n) { return n * (n + 1) / 2; }

// The greatest depth up to n at which the compiler's scope fills its block
// of slots to the last.
int32_t ScopeJustFull(int32_t n)
{
    int32_t capacity = 16;
    for (;;) {
        const int32_t next = capacity + std::max(16, capacity / 2);
        if (next - 1 > n)
            return capacity - 1;
        capacity = next;
    }
}

// λx1. ... λxn. body.
PpQnComp Lambdas(const std::vector<PpQnCompVar>& x, PpQnComp body)
{
    for (size_t i = x.size(); i-- > 0;)
        body = PpQnComp(x[i], body);
    return body;
}

const Shape kShapes[] = {
    {"chain of lets",
     [](int32_t n) {
         const PpQnCompVar p = Var();
         PpQnComp t = Add(p, I(n));
         for (int32_t i = n; i >= 1; --i) {
             const PpQnCompVar x = Var();
             t = Let(x, t, Add(x, I(i)));
         }
         return PpQnComp(PpQnCompLambda(p, t));
     },
     [](int64_t n) { return 5 + n + Triangle(n); },
     {10000, 100000, 1000000}},
    {"nested lets",
     [](int32_t n) {
         std::vector<PpQnCompVar> x(size_t(n) + 1);
         for (PpQnCompVar& v : x)
             v = Var();
         PpQnComp t = x[size_t(n)];
         for (int32_t i = n; i >= 1; --i)
             t = Let(x[size_t(i)], Add(x[size_t(i - 1)], I(i)), t);
         return PpQnComp(PpQnCompLambda(x[0], t));
     },
     [](int64_t n) { return 5 + Triangle(n); },
     {10000, 100000, 1000000}},
    {"chain of constants",
     [](int32_t n) {
         const PpQnCompVar x = Var();
         PpQnComp t = x;
         for (int32_t i = 1; i <= n; ++i)
             t = Add(t, I(i));
         return PpQnComp(PpQnCompLambda(x, t));
     },
     [](int64_t n) { return 5 + Triangle(n); },
     {10000, 100000, 1000000}},
    {"nested lambdas",
     [](int32_t n) {
         std::vector<PpQnCompVar> x(size_t(n) + 1);
         for (PpQnCompVar& v : x)
             v = Var();
         PpQnComp t = Add(x[1], x[size_t(n)]);
         for (int32_t i = n; i >= 1; --i)
             t = PpQnComp(x[size_t(i)], t);
         return t;
     },
     [](int64_t) -> int64_t { return 5 + 1; },
     {1000, 10000, 100000},
     [](int32_t n) { return n; }},
    {"every variable",
     [](int32_t n) {
         std::vector<PpQnCompVar> x(static_cast<size_t>(n));
         for (PpQnCompVar& v : x)
             v = Var();
         PpQnComp t = x.back();
         for (size_t i = x.size() - 1; i-- > 0;)
             t = Add(x[i], t);
         return Lambdas(x, t);
     },
     [](int64_t n) { return 5 + (n - 1); },
     {100, 1000, 10000, 100000},
     [](int32_t n) { return n; }},
    {"lets between lambdas",
     [](int32_t n) {
         std::vector<PpQnCompVar> x(static_cast<size_t>(n)), y(x.size());
         for (size_t i = 0; i < x.size(); ++i) {
             x[i] = Var();
             y[i] = Var();
         }
         PpQnComp t = y.back();
         for (size_t i = x.size(); i-- > 0;)
             t = PpQnComp(x[i], Let(y[i], Add(x[i], i ? PpQnComp(y[i - 1]) : I(0)), t));
         return t;
     },
     [](int64_t n) { return 5 + (n - 1); },
     {100, 1000, 10000, 100000},
     [](int32_t n) { return n; }},
    {"deep, then wide",
     [](int32_t n) {
         const int32_t d = ScopeJustFull(n / 2);
         std::vector<PpQnCompVar> x(static_cast<size_t>(d));
         for (PpQnCompVar& v : x)
             v = Var();
         PpQnComp t = I(0);
         for (int32_t i = d; i < n; ++i) {
             const PpQnCompVar y = Var();
             t = Add(t, PpQnCompApply(PpQnCompLambda(y, Add(y, x.back())), I(1)));
         }
         return Lambdas(x, t);
     },
     [](int64_t n) { return 2 * (n - ScopeJustFull(int32_t(n / 2))); },
     {100, 1000, 10000, 100000},
     [](int32_t n) { return ScopeJustFull(n / 2); }},
};

// The child: compiles shape at n levels and writes "seconds right", right
// being 1 when the compiled term gave the expected value or was not tried.
int RunChild(const Shape& shape, int32_t n, const char* out)
{
    const PpQnComp term = shape.build(n);
    const double start = ProcessCpuMs();
    const PpQnExpr compiled = QnCompileFlExpr(term);
    const double seconds = (ProcessCpuMs() - start) / 1e3;
    bool right = true;
    if (n == shape.depths.front()) {
        PpQnExpr applied(compiled, PpQnExpr(PpQnFlVal(int32_t(5))));
        for (int32_t i = 1; i < shape.arguments(n); ++i)
            applied = PpQnExpr(applied, PpQnExpr(PpQnFlVal(int32_t(1))));
        QnMachineContext m;
        const PpQnExpr r = m.eval(applied, nullptr);
        const int32_t value = static_cast<QnFlInt*>(static_cast<QnValueExpr*>(r.Get())->ValuePtr())->Value();
        right = value == int32_t(uint32_t(uint64_t(shape.expected(n))));
    }
    std::ofstream(out) << seconds << ' ' << right << '\n';
    return 0;
}

// 10^k for a depth that is a power of ten.
std::string Power(int32_t n)
{
    int k = 0;
    for (; n >= 10; n /= 10)
        ++k;
    return "10^" + std::to_string(k);
}

struct Compiled {
    double seconds = 0; // the best run
    long peakKb = 0;
    bool ok = true;
};

// One run of a process compiling shape n levels deep, kept into c when it is
// the best so far.
void CompileOnce(size_t shape, int32_t n, const std::string& dir, Compiled& c, bool first)
{
    const std::string out = dir + "/result.txt";
    const Measure m = RunProcess({"/proc/self/exe", std::to_string(shape), std::to_string(n), out}, 1);
    double seconds = 0;
    bool right = false;
    std::ifstream(out) >> seconds >> right;
    c.ok = c.ok && m.ok && right;
    c.seconds = first ? seconds : std::min(c.seconds, seconds);
    c.peakKb = std::max(c.peakKb, m.maxrssKb);
}

// A shape at each of its depths: three rounds with the depths in turns, so
// that a change of the machine's load meets them alike; the largest depth
// only in the first (it takes seconds and gigabytes).
std::vector<Compiled> CompileDepths(size_t shape, const std::vector<int32_t>& depths, const std::string& dir)
{
    std::vector<Compiled> compiled(depths.size());
    for (int round = 0; round < 3; ++round)
        for (size_t d = 0; d < depths.size(); ++d)
            if (round == 0 || d + 1 < depths.size())
                CompileOnce(shape, depths[d], dir, compiled[d], round == 0);
    return compiled;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4)
        return RunChild(kShapes[std::atoi(argv[1])], std::atoi(argv[2]), argv[3]);

    char dirTemplate[] = "/tmp/qncompileXXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::printf("no temporary folder\n");
        return 1;
    }
    const std::string dir = dirTemplate;
    int status = 0;
    std::printf("compile time per level of terms n levels deep, a process each (best of 3 in turns below a shape's"
                " largest depth, one at it)\n");
    std::printf("%-20s %10s %12s %12s %10s\n", "shape", "levels", "compile ms", "us/level", "peak MB");
    for (size_t i = 0; i < std::size(kShapes); ++i) {
        const Shape& shape = kShapes[i];
        double smallest = 0, largest = 0;
        const std::vector<Compiled> compiled = CompileDepths(i, shape.depths, dir);
        for (size_t d = 0; d < shape.depths.size(); ++d) {
            const int32_t n = shape.depths[d];
            const Compiled& c = compiled[d];
            if (!c.ok) {
                std::printf("%-20s %10d failed or compiled to a wrong value\n", shape.name, n);
                status = 1;
                continue;
            }
            const double perLevel = c.seconds * 1e6 / n;
            smallest = smallest == 0 ? perLevel : std::min(smallest, perLevel);
            largest = std::max(largest, perLevel);
            std::printf("%-20s %10d %12.1f %12.3f %10.1f\n", shape.name, n, c.seconds * 1e3, perLevel,
                        c.peakKb / 1024.0);
        }
        const std::string what = std::string(shape.name) + ", " + Power(shape.depths.front()) + " to " +
                                 Power(shape.depths.back()) + " levels: time per level, largest / smallest";
        if (smallest > 0) {
            std::printf("%-20s largest / smallest time per level: %.2f (target %.0fx)\n", shape.name,
                        largest / smallest, kTarget);
            ReportRatio("lang_compile", what, largest / smallest, kTarget);
        } else {
            ReportNotMeasured("lang_compile", what, "2x");
        }
    }
    std::system(("rm -rf " + dir).c_str());
    return status;
}
