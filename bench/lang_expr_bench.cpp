// The cost of one typical editor expression: a registered built-in applied
// to a value object and a few integers, built as a lambda term over the
// value, compiled, applied to a fresh value object and evaluated. Shown in
// its stages and as a whole, in microseconds of processor time, best of
// batches (BestInTurnsPerOperation).
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "lang/CompApply.h"
#include "lang/CompConst.h"
#include "lang/CompLambda.h"
#include "lang/CompVar.h"
#include "lang/CompileFlExpr.h"
#include "lang/FlInt.h"
#include "lang/MachineContext.h"
#include "lang/ValueExpr.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Stands for a picture: a value never shared with an equal one.
class PictureLike : public QnFlVal {
protected:
    friend struct ::QnObjCreator;
    PictureLike() : QnFlVal(1) {}
};

// Stands for a picture operation: reads its four arguments, makes a new
// picture.
PpQnExpr Operation(QnMachineContext& m, int, QnEvalControl*)
{
    const PpQnExpr* a = m.arg_get(4);
    for (int i = 0; i < 3; ++i)
        KeepValue(a[i]->CastToValue()->ValuePtr());
    return PpQnExpr(PpQnFlVal(QnCreate<PictureLike>()));
}

QnFunId OperationId()
{
    static const QnFunId id = QnFun::RegisterFun(PpQnFun(Operation, 4));
    return id;
}

// λp. OP p 640 480 1
PpQnExpr Compile()
{
    const PpQnCompVar p(QnCompVar::NEW_VAR);
    PpQnComp body = PpQnCompApply(PpQnCompConst(OperationId(), -1), p);
    for (int32_t v : {640, 480, 1})
        body = PpQnCompApply(body, PpQnCompConst(PpQnFlVal(v)));
    return QnCompileFlExpr(PpQnCompLambda(p, body));
}

constexpr int kRuns = 5;

// Every expression leaves its nodes behind as caches, which ordinary
// collections keep. Dropping them before each batch, outside the timed
// part, as memory pressure does in the editor, keeps the heap at a steady
// size, so the figure does not grow with the number of runs.
void DropCaches() { QnObj::CollectGarbage(QnObj::DF_DISCARD, -1); }

TimedWork BuildAndCompile()
{
    return {[] {
                KeepValue(Compile().Get());
                return true;
            },
            DropCaches};
}

TimedWork Evaluate()
{
    auto op = std::make_shared<PpQnExpr>(Compile());
    auto m = std::make_shared<QnMachineContext>();
    return {[op, m] {
                const PpQnExpr picture(PpQnFlVal(QnCreate<PictureLike>()));
                KeepValue(m->eval(PpQnExpr(*op, picture), nullptr).Get());
                return true;
            },
            DropCaches};
}

TimedWork BuildCompileAndEvaluate()
{
    auto m = std::make_shared<QnMachineContext>();
    return {[m] {
                const PpQnExpr picture(PpQnFlVal(QnCreate<PictureLike>()));
                KeepValue(m->eval(PpQnExpr(Compile(), picture), nullptr).Get());
                return true;
            },
            DropCaches};
}

} // namespace

int main()
{
    const std::vector<Timing> t =
        BestInTurnsPerOperation(kRuns, {BuildAndCompile(), Evaluate(), BuildCompileAndEvaluate()});
    for (const Timing& stage : t)
        if (!stage.ok())
            return 1;
    std::printf("processor time, best of batches in turns:\n");
    std::printf("  %-32s %8.2f us\n", "build and compile", t[0].cpuMs * 1e3);
    std::printf("  %-32s %8.2f us\n", "evaluate", t[1].cpuMs * 1e3);
    std::printf("  %-32s %8.2f us\n", "build, compile and evaluate", t[2].cpuMs * 1e3);
    ReportFigureOnly("lang_expr", "build, compile and evaluate", t[2].cpuMs * 1e3, "us");
    return 0;
}
