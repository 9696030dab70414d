/*
 * Shared parts of all lambda terms: shape hashes, static entry points that forward to each kind's
 * private virtual operations, equality with a same-object shortcut, and the PpQnComp constructors,
 * each of which builds its kind through that kind's own factory.
 */
#include "lang/Comp.h"

#include "lang/CompApply.h"
#include "lang/CompConst.h"
#include "lang/CompLambda.h"
#include "lang/CompVar.h"
#include "lang/FlVal.h"
#include "lang/Fun.h"
#include "lang/HashMix.h"

// A leaf's shape mixes its object's address, so all constants of one node share a shape, while
// distinct variables or lambdas differ except by hash collision.
uint64_t QnComp::ShapeOf(const void* object) { return QnHashMix(uint64_t(reinterpret_cast<uintptr_t>(object))); }

uint64_t QnComp::ShapeOf(const QnComp* function, const QnComp* argument)
{
    // A null part counts as 0; applications that AreEqual calls equal have equal parts, hence
    // equal part shapes and one combined shape.
    return QnHashCombine(function ? function->shape_ : 0, argument ? argument->shape_ : 0);
}

QnComp::COMPSTAT QnComp::Compile(const PpQnComp& t, PpQnExpr& expr, PpQnComp& term, const QnMfeContext& mfes,
                                 QnVarContext& vars)
{
    return t->Compile(expr, term, mfes, vars);
}

void QnComp::GenerateCode(const PpQnComp& t, const PpQnProgram& program, const QnMfeArray& parameters, int depth)
{
    t->GenerateCode(program, parameters, depth);
}

QnComp::nodeid QnComp::GetNodeId(const PpQnComp& t) { return t->NodeId(); }

int QnComp::AreEqual(const PpQnComp& a, const PpQnComp& b)
{
    // The same object is equal without a virtual call, so even a lambda compared with itself gets
    // 1 here rather than its IsEqualTo's raise.
    if (a.Get() == b.Get())
        return 1;
    return a->IsEqualTo(b);
}

PpQnComp::PpQnComp(const PpQnExpr& e) : QnPp(PpQnCompConst(e)) {}
PpQnComp::PpQnComp(const PpQnFlVal& v) : QnPp(PpQnCompConst(v)) {}
PpQnComp::PpQnComp(int n, const PpQnExpr* elements) : QnPp(PpQnCompConst(n, elements)) {}
PpQnComp::PpQnComp(QnFunId id, int arity) : QnPp(PpQnCompConst(id, arity)) {}
PpQnComp::PpQnComp(const PpQnFun& f, int arity) : QnPp(PpQnCompConst(f, arity)) {}
PpQnComp::PpQnComp(const PpQnExpr& f, const PpQnExpr& x) : QnPp(PpQnCompConst(f, x)) {}
PpQnComp::PpQnComp(QnCompVarTag) : QnPp(PpQnCompVar(QnCompVarTag::NEW_VAR)) {}
PpQnComp::PpQnComp(const PpQnCompVar& v, const PpQnComp& body) : QnPp(PpQnCompLambda(v, body)) {}
PpQnComp::PpQnComp(const PpQnComp& f, const PpQnComp& x) : QnPp(PpQnCompApply(f, x)) {}
