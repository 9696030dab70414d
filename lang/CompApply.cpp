/*
 * Compiles, generates and compares application terms. Compile hands the whole application to
 * QnCompileWalk, and Combine merges the two parts' results, turning a part with only outer
 * variables into a maximal free expression where it meets the innermost lambda's variable.
 * GenerateCode and IsEqualTo walk nested applications on explicit vectors inside
 * QnCompileWalk::Guard, and afterwards add the number of items they handled to QnCompileSteps.
 */
#include "lang/CompApply.h"

#include "lang/ApplyExpr.h"
#include "lang/CompConst.h"
#include "lang/CompileSteps.h"
#include "lang/CompileWalk.h"
#include "lang/LangExcept.h"
#include "lang/LangRcStr.h"
#include "lang/MfeContext.h"
#include "lang/Program.h"

#include <utility>
#include <vector>

namespace {

PpQnComp Const(const PpQnExpr& e) { return PpQnCompConst(e); }
PpQnComp Apply(const PpQnComp& f, const PpQnComp& x) { return PpQnCompApply(f, x); }

QnCompiled Term(const PpQnComp& t, QnComp::COMPSTAT s) { return QnCompiled{s, PpQnExpr(), t}; }

// An application of outer variables only, marked with its level so that
// the enclosing lambdas take it as it stands.
QnCompiled Free(const PpQnComp& f, const PpQnComp& x, int32_t level)
{
    // The level recorded in the term lets enclosing lambdas recognise it as already compiled.
    return Term(PpQnCompApply(f, x, level), QnComp::COMPSTAT(level));
}

} // namespace

QnCompiled QnCompApply::Combine(const QnCompiled& f, const QnCompiled& x, const QnMfeContext& mfes)
{
    auto valid = [](STATUS s) { return s == STAT_CLOSED || s == STAT_FREE || s == STAT_BOUND; };
    // Any status outside the three raises, so the nine cases below cover every input.
    if (!valid(f.stat.status) || !valid(x.stat.status))
        QN_LANG_RAISE(QN_LANG_BAD_COMPILED_STATUS, "Flcompil", 390);

    // Each status is 0 to 2, so status*3+status picks one of nine cases; a free function with a
    // bound argument gives 1*3+2 = 5.
    switch (f.stat.status * 3 + x.stat.status) {
    case STAT_CLOSED * 3 + STAT_CLOSED:
        // Both parts closed: a new application node of the two expressions, with no term.
        return QnCompiled{COMPSTAT(STAT_CLOSED, 0), PpQnExpr(f.expr, x.expr), PpQnComp()};
    case STAT_CLOSED * 3 + STAT_FREE:
        // A closed part is wrapped as a constant term; the result keeps the free part's level.
        return Free(Const(f.expr), x.term, x.stat.level);
    case STAT_CLOSED * 3 + STAT_BOUND:
        return Term(Apply(Const(f.expr), x.term), COMPSTAT(STAT_BOUND, 0));
    case STAT_FREE * 3 + STAT_CLOSED:
        return Free(f.term, Const(x.expr), f.stat.level);
    case STAT_FREE * 3 + STAT_FREE:
        // The deeper level wins: parts at levels 2 and 3 give level 3.
        return Free(f.term, x.term, f.stat.level > x.stat.level ? f.stat.level : x.stat.level);
    case STAT_FREE * 3 + STAT_BOUND:
        // The free function becomes a maximal free expression at its level, replaced by the term
        // AddMfe returns; the result holds the bound variable.
        return Term(Apply(mfes.AddMfe(f.term, f.stat.level), x.term), COMPSTAT(STAT_BOUND, 0));
    case STAT_BOUND * 3 + STAT_CLOSED:
        return Term(Apply(f.term, Const(x.expr)), COMPSTAT(STAT_BOUND, 0));
    case STAT_BOUND * 3 + STAT_FREE:
        return Term(Apply(f.term, mfes.AddMfe(x.term, x.stat.level)), COMPSTAT(STAT_BOUND, 0));
    default: // both bound
        // Reached only when both parts are bound, given the check above.
        return Term(Apply(f.term, x.term), COMPSTAT(STAT_BOUND, 0));
    }
}

QnComp::COMPSTAT QnCompApply::Compile(PpQnExpr& expr, PpQnComp& term, const QnMfeContext& mfes, QnVarContext& vars)
{
    return QnCompileWalk::Run(PpQnComp(this), expr, term, mfes.Array(), vars);
}

void QnCompApply::GenerateCode(const PpQnProgram& program, const QnMfeArray& parameters, int depth) const
{
    // Work items: a term to generate at a depth, or (null term) the
    // OP_APPLY that closes an application once both parts are out.
    struct Item {
        QnComp* term;
        int depth;
    };
    std::vector<Item> work;
    uint64_t steps = 0;
    // Pushing the closing marker, then the argument, then the function makes them pop as function,
    // argument, OP_APPLY; for (f x) y the order is f, x, APPLY, y, APPLY. Arguments go one depth
    // deeper.
    auto expand = [&work](const QnCompApply* a, int d) {
        work.push_back({nullptr, 0});
        work.push_back({a->argument_, d + 1});
        work.push_back({a->function_, d});
    };
    QnCompileWalk::Guard([&] {
        expand(this, depth);
        while (!work.empty()) {
            const Item item = work.back();
            work.pop_back();
            ++steps;
            if (!item.term) {
                program->AddCode(OP_APPLY);
                continue;
            }
            const PpQnComp t(item.term);
            // Nested applications are expanded here instead of calling their GenerateCode, so
            // nesting depth never uses the processor stack.
            if (GetNodeId(t) == NODE_APPLY)
                expand(static_cast<QnCompApply*>(item.term), item.depth);
            else
                QnComp::GenerateCode(t, program, parameters, item.depth);
        }
    });
    QnCompileSteps::Add(steps);
}

int QnCompApply::IsEqualTo(const PpQnComp& other) const
{
    // Pairs still to compare, the function pair above the argument pair so
    // that functions are compared first.
    std::vector<std::pair<QnComp*, QnComp*>> work;
    // Pushing the argument pair first leaves the function pair on top, so arguments are compared
    // only after the functions matched.
    auto expand = [&work](const QnCompApply* a, const QnCompApply* b) {
        work.emplace_back(a->argument_, b->argument_);
        work.emplace_back(a->function_, b->function_);
    };
    int equal = 1;
    uint64_t steps = 0;
    QnCompileWalk::Guard([&] {
        // Anything but an application is unequal, before any part is compared.
        if (GetNodeId(other) != NODE_APPLY) {
            equal = 0;
            return;
        }
        expand(this, static_cast<QnCompApply*>(other.Get()));
        while (!work.empty()) {
            const auto [a, b] = work.back();
            work.pop_back();
            ++steps;
            // The same object on both sides is equal without walking it.
            if (a == b)
                continue;
            const PpQnComp ha(a), hb(b);
            if (GetNodeId(ha) == NODE_APPLY) {
                if (GetNodeId(hb) != NODE_APPLY) {
                    equal = 0;
                    return;
                }
                expand(static_cast<QnCompApply*>(a), static_cast<QnCompApply*>(b));
            } else if (!AreEqual(ha, hb)) {
                equal = 0;
                return;
            }
        }
    });
    // Steps are added even when the walk stopped early at a mismatch.
    QnCompileSteps::Add(steps);
    return equal;
}

void QnCompApply::MarkFixedObjects(Visitor visit)
{
    visit(function_);
    visit(argument_);
}

// A caller's own application, with kUnknownLevel so the compiler walks it.
PpQnCompApply::PpQnCompApply(const PpQnComp& f, const PpQnComp& x)
    : QnPp(QnCreate<QnCompApply>(f.Get(), x.Get(), QnCompApply::kUnknownLevel))
{
}

PpQnCompApply::PpQnCompApply(const PpQnComp& f, const PpQnComp& x, int32_t level)
    : QnPp(QnCreate<QnCompApply>(f.Get(), x.Get(), level))
{
}
