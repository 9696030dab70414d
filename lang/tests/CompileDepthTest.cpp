// Terms nested far deeper than the processor stack would allow a recursive
// compiler, compiled with work linear in their depth: each shape is
// compiled at a large depth and at one 50 times smaller, the compiler's
// steps per level compared (a count, not a time: the same on a loaded
// machine), and the compiled term applied and evaluated at both. The large
// depth is 10^5 levels, and two shapes run at 10^6 too; under sanitizers,
// whose stacks and heaps are larger and whose code is many times slower,
// 5 000 levels, which show the steps per level as well. A term too large
// for memory raises the language's error instead of ending the process.
#include "LangTestValues.h"
#include "MachineTestSupport.h"
#include "base/tests/MappedBytes.h"

#include "lang/CompileFlExpr.h"
#include "lang/CompileSteps.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QN_SANITIZED 1
#else
#define QN_SANITIZED 0
#endif

namespace {

// ADD (ADD (... (ADD seed 1) ...) 1) 1, depth levels.
PpQnComp Chain(const PpQnComp& seed, int depth)
{
    const PpQnComp add = CFn(FL_ADD), one = CInt(1);
    PpQnComp t = seed;
    for (int i = 0; i < depth; ++i)
        t = CApp(add, t, one);
    return t;
}

PpQnComp Add(const PpQnComp& x, const PpQnComp& y) { return CApp(CFn(FL_ADD), x, y); }

std::vector<PpQnCompVar> Vars(int n)
{
    std::vector<PpQnCompVar> v;
    for (int i = 0; i < n; ++i)
        v.push_back(NewVar());
    return v;
}

// λv1. ... λvn. body.
PpQnComp Lambdas(const std::vector<PpQnCompVar>& v, PpQnComp body)
{
    for (size_t i = v.size(); i-- > 0;)
        body = CLam(v[i], body);
    return body;
}

// An identity that leaves its argument as it stands (not strict).
QnFunId LazyId()
{
    static const QnFunId id = QnFun::RegisterFun(
        PpQnFun([](QnMachineContext& m, int, QnEvalControl*) { return *m.arg_get(1); },
                [](int, int) { return 0; }, 1));
    return id;
}

// A term of about depth levels; its compiled form, applied to the
// arguments, gives expected.
struct Built {
    PpQnComp term;
    int32_t expected = 0;
    std::vector<int32_t> arguments{5}; // none: the term is closed, evaluated as it stands
};

// 5, then n ones.
std::vector<int32_t> FiveAndOnes(int n)
{
    std::vector<int32_t> a(size_t(n) + 1, 1);
    a[0] = 5;
    return a;
}

struct Shape {
    const char* name;
    bool atMillion; // also run at 10^6 levels (the others take long there)
    std::function<Built(int depth)> build;
};

const Shape kShapes[] = {
    {"closed chain, no lambda", false,
     [](int depth) { return Built{Chain(CInt(0), depth), depth, {}}; }},
    {"chain over the parameter: (λx. ADD (... (ADD x 1) ...) 1) 5", true,
     [](int depth) {
         const PpQnCompVar x = NewVar();
         return Built{CLam(x, Chain(x, depth)), 5 + depth};
     }},
    {"the same deep free expression twice, one parameter: (λx. λy. ADD (ADD D y) D') 5 7", false,
     [](int depth) {
         const PpQnCompVar x = NewVar(), y = NewVar();
         // D and D' are built apart: equal terms, compared level by level.
         const PpQnComp body = Add(Add(Chain(x, depth), y), Chain(x, depth));
         return Built{CLam(x, CLam(y, body)), (5 + depth) + 7 + (5 + depth), {5, 7}};
     }},
    {"lets, each binding the next one's result: (λp. let x1 = (let x2 = (...) in ADD x2 2) in ADD x1 1) 5", false,
     [](int depth) {
         const PpQnCompVar p = NewVar();
         PpQnComp t = Add(p, CInt(depth));
         for (int i = depth; i >= 1; --i) {
             const PpQnCompVar x = NewVar();
             t = CApp(CLam(x, Add(x, CInt(i))), t);
         }
         return Built{CLam(p, t), 5 + depth + int32_t(int64_t(depth) * (depth + 1) / 2)};
     }},
    {"nested lets: (λp. let x1 = ADD p 1 in ... let xn = ADD xn-1 n in xn) 5", false,
     [](int depth) {
         const std::vector<PpQnCompVar> x = Vars(depth + 1);
         PpQnComp t = x.back();
         for (int i = depth; i >= 1; --i)
             t = CApp(CLam(x[size_t(i)], t), Add(x[size_t(i - 1)], CInt(i)));
         return Built{CLam(x[0], t), 5 + int32_t(int64_t(depth) * (depth + 1) / 2)};
     }},
    {"nested lambdas, the innermost using the first and the last: (λx1. ... λxn. ADD x1 xn) 5 1 ... 1", false,
     [](int depth) {
         const std::vector<PpQnCompVar> x = Vars(depth);
         return Built{Lambdas(x, Add(x.front(), x.back())), 5 + 1, FiveAndOnes(depth - 1)};
     }},
    {"nested lambdas, the innermost using every one: (λx1. ... λxn. ADD x1 (ADD x2 (... xn))) 5 1 ... 1", false,
     [](int depth) {
         const std::vector<PpQnCompVar> x = Vars(depth);
         PpQnComp t = x.back();
         for (int i = depth - 1; i-- > 0;)
             t = Add(x[size_t(i)], t);
         return Built{Lambdas(x, t), 5 + (depth - 1), FiveAndOnes(depth - 1)};
     }},
    {"nested lambdas, the innermost using every one twice: "
     "(λx1. ... λxn. ADD x1 (ADD (... (ADD xn xn) ...) x1)) 5 1 ... 1",
     false,
     [](int depth) {
         const std::vector<PpQnCompVar> x = Vars(depth);
         PpQnComp t = Add(x.back(), x.back());
         for (int i = depth - 1; i-- > 0;)
             t = Add(x[size_t(i)], Add(t, x[size_t(i)]));
         return Built{Lambdas(x, t), 2 * (5 + (depth - 1)), FiveAndOnes(depth - 1)};
     }},
    {"a let between every two lambdas, using the level's variable and the let before: "
     "(λx1. let y1 = ADD x1 0 in λx2. let y2 = ADD x2 y1 in ... λxn. let yn = ADD xn yn-1 in yn) 5 1 ... 1",
     false,
     [](int depth) {
         const std::vector<PpQnCompVar> x = Vars(depth), y = Vars(depth);
         PpQnComp t = y.back();
         for (int i = depth; i-- > 0;) {
             const PpQnComp before = i ? PpQnComp(y[size_t(i - 1)]) : CInt(0);
             t = CLam(x[size_t(i)], CApp(CLam(y[size_t(i)], t), Add(x[size_t(i)], before)));
         }
         return Built{t, 5 + (depth - 1), FiveAndOnes(depth - 1)};
     }},
    {"deep, then wide: (λx1. ... λxd. (λy1. ADD y1 xd) 1 + ... + (λyw. ADD yw xd) 1) 5 1 ... 1", false,
     [](int depth) {
         const int d = depth / 2, w = depth - d;
         const std::vector<PpQnCompVar> x = Vars(d);
         PpQnComp t = CInt(0);
         for (int i = 0; i < w; ++i) {
             const PpQnCompVar y = NewVar();
             t = Add(t, CApp(CLam(y, Add(y, x.back())), CInt(1)));
         }
         return Built{Lambdas(x, t), 2 * w, FiveAndOnes(d - 1)};
     }},
    {"left spine: (λx. I I ... I x) 5, I a lazy identity", true,
     [](int depth) {
         const PpQnCompVar x = NewVar();
         PpQnComp spine = CFn(LazyId());
         for (int i = 0; i < depth; ++i)
             spine = CApp(spine, CFn(LazyId()));
         return Built{CLam(x, CApp(spine, x)), 5};
     }},
};

// Compiles the shape at depth levels and evaluates what it compiled to;
// gives the compiler's steps per level.
double CompileAndEvaluate(const Shape& shape, int depth)
{
    const Built b = shape.build(depth);
    const uint64_t before = QnCompileSteps::Count();
    const PpQnExpr compiled = QnCompileFlExpr(b.term);
    const double perLevel = double(QnCompileSteps::Count() - before) / depth;
    PpQnExpr e = compiled;
    for (int32_t a : b.arguments)
        e = App(e, IntNode(a));
    QnMachineContext m;
    EXPECT_EQ(EvalInt(m, e), b.expected) << depth << " levels";
    EXPECT_EQ(m.f_getdepth(), 0u);
    return perLevel;
}

} // namespace

// Per level, compiling at the large depth takes as many steps as at a
// depth 50 times smaller, within a margin: a compiler that does work
// proportional to the depth at each level takes 50 times as many.
TEST(CompileDepth, StepsPerLevelDoNotGrowWithTheDepth)
{
    constexpr int kLarge = QN_SANITIZED ? 5000 : 100000, kSmall = kLarge / 50;
    constexpr double kMargin = 1.5;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const double small = CompileAndEvaluate(shape, kSmall);
        const double large = CompileAndEvaluate(shape, kLarge);
        EXPECT_LT(large, kMargin * small) << "steps per level: " << small << " at " << kSmall << " levels, " << large
                                          << " at " << kLarge;
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    }
}

TEST(CompileDepth, MillionLevels)
{
    if (QN_SANITIZED)
        GTEST_SKIP() << "10^6 levels only without sanitizers";
    for (const Shape& shape : kShapes) {
        if (!shape.atMillion)
            continue;
        SCOPED_TRACE(shape.name);
        CompileAndEvaluate(shape, 1000000);
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    }
}

// A deep term whose walks cannot get the memory they need: the compiler,
// and then the machine, raise the language's error and the process goes
// on. Ends the process with 0 when both did.
[[noreturn]] static void CompileAndEvaluateWithoutRoom()
{
    constexpr int kDepth = 500000;
    const PpQnComp term = Chain(CInt(0), kDepth);
    PpQnExpr closed = IntNode(0);
    for (int i = 0; i < kDepth; ++i)
        closed = App(Fn(FL_ADD), closed, IntNode(1));
    // Room for a few more small objects, not for the walks' stacks.
    const rlimit limit{MappedBytes() + (16u << 20), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    const std::string expected = "Expression too large (out of memory)";
    int raised = 0;
    try {
        QnCompileFlExpr(term);
    } catch (const QnLangExcept& e) {
        raised += e.what() == expected;
    }
    try {
        QnMachineContext m;
        m.eval(closed, nullptr);
    } catch (const QnLangExcept& e) {
        raised += e.what() == expected;
    }
    std::fprintf(stderr, "raised %d\n", raised);
    _exit(raised == 2 ? 0 : 1);
}

TEST(CompileDepthDeathTest, TooLargeForMemoryRaisesTheLanguagesError)
{
    if (QN_SANITIZED)
        GTEST_SKIP() << "sanitizers reserve address space of their own";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CompileAndEvaluateWithoutRoom(), ::testing::ExitedWithCode(0), "raised 2");
}
