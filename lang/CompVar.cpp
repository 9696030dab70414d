/*
 * Compiles a variable to itself with its binding status and generates it as the OP_ARG of its
 * parameter position.
 */
#include "lang/CompVar.h"

#include "lang/LangExcept.h"
#include "lang/LangRcStr.h"
#include "lang/MfeContext.h"
#include "lang/Program.h"
#include "lang/VarContext.h"

QnComp::COMPSTAT QnCompVar::Compile(PpQnExpr&, PpQnComp& term, const QnMfeContext&, QnVarContext& vars)
{
    // The term is set before the checks, including on the path that raises.
    term = PpQnComp(this);
    // The innermost lambda's own variable is bound; enclosing ones are free at their binding
    // depth.
    if (vars.current.var.Get() == this)
        return COMPSTAT(STAT_BOUND, 0);
    int32_t depth;
    if (vars.FindDepth(this, depth))
        return COMPSTAT(depth);
    QN_LANG_RAISE(QN_LANG_UNBOUND_VARIABLES, "Flcompil", 122);
}

void QnCompVar::GenerateCode(const PpQnProgram& program, const QnMfeArray& parameters, int) const
{
    const int32_t position = parameters.Position(this);
    // A variable with no parameter position raises the unbound-variable message.
    if (position < 0)
        QN_LANG_RAISE(QN_LANG_UNBOUND_VARIABLES, "Flcompil", 142);
    program->AddCode(OP_ARG, uint32_t(position));
}

PpQnCompVar::PpQnCompVar(QnCompVar::VAR) : QnPp(QnCreate<QnCompVar>()) {}
