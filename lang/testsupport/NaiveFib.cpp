/*
 * Builds a recursive Fibonacci term from small constant and application helpers, compiles it under
 * the fixed-point built-in, and evaluates one application of it on a fresh QnMachineContext.
 */
#include "lang/testsupport/NaiveFib.h"

#include "lang/CompApply.h"
#include "lang/CompConst.h"
#include "lang/CompLambda.h"
#include "lang/CompVar.h"
#include "lang/CompileFlExpr.h"
#include "lang/FlInt.h"
#include "lang/MachineContext.h"
#include "lang/ValueExpr.h"

namespace {

PpQnComp C(QnFunId id) { return PpQnCompConst(id, -1); }
PpQnComp I(int32_t v) { return PpQnCompConst(PpQnFlVal(v)); }
PpQnComp A(const PpQnComp& f, const PpQnComp& x) { return PpQnCompApply(f, x); }
PpQnComp A(const PpQnComp& f, const PpQnComp& x, const PpQnComp& y) { return A(A(f, x), y); }

} // namespace

int32_t QnEvaluateNaiveFib(int32_t n)
{
    // Y (λf. λk. SELECT (LT k 2) k (ADD (f (SUB k 1)) (f (SUB k 2))))
    const PpQnCompVar f(QnCompVar::NEW_VAR), k(QnCompVar::NEW_VAR);
    const PpQnComp body =
        A(A(C(FL_SELECT), A(C(FL_LT), k, I(2)), k), A(C(FL_ADD), A(f, A(C(FL_SUB), k, I(1))), A(f, A(C(FL_SUB), k, I(2)))));
    // FL_Y ties f to the function being defined, so the two calls of f in body recurse into fib
    // itself.
    const PpQnExpr fib(PpQnExpr(FL_Y, -1), QnCompileFlExpr(PpQnCompLambda(f, PpQnCompLambda(k, body))));
    QnMachineContext m;
    const PpQnExpr r = m.eval(PpQnExpr(fib, PpQnExpr(PpQnFlVal(n))), nullptr);
    // The result must be a value expression holding a QnFlInt. For example, n 10 gives 55, and n 0
    // or 1 gives n.
    return static_cast<QnFlInt*>(static_cast<QnValueExpr*>(r.Get())->ValuePtr())->Value();
}
