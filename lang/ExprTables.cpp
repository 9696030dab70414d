/*
 * Holds the process-wide tables that share expression nodes (values, applications, tuples and
 * function expressions), each made on first use as a function-local static, along with the hashes
 * and value order they are keyed on. Tuple and function hashes come in pairs: one taken from a
 * built node (TupleHashOf, FunHashOf) and one from the parts a caller is about to build with
 * (TupleHash, FunHash). Each pair must give equal hashes for equal parts. Elements and functions
 * enter only by address, so nodes are told apart by identity, not by value.
 */
#include "lang/ExprTables.h"

#include "lang/FlInt.h"
#include "lang/FunExpr.h"
#include "lang/HashMix.h"
#include "lang/TupleExpr.h"

#include <cstdint>
#include <typeinfo>

namespace {

// Mixes the arity, then each element's address in index order, matching the order in which
// TupleHash walks its array.
size_t TupleHashOf(const QnExpr* node)
{
    const auto* t = static_cast<const QnTupleExpr*>(node);
    uint64_t h = QnHashMix(uint64_t(t->Arity()));
    for (int i = 0; i < t->Arity(); ++i)
        h = QnHashCombine(h, reinterpret_cast<uintptr_t>(t->ElementPtr(i)));
    return size_t(h);
}

size_t FunHashOf(const QnExpr* node)
{
    const auto* f = static_cast<const QnFunExpr*>(node);
    return QnExprTables::FunHash(f->FunctionPtr(), f->Arity());
}

} // namespace

// A strict weak order: nodes of different dynamic classes are ordered by type_info::before, and
// the same node is never less than itself.
bool QnValLessKey::operator()(QnFlVal* a, QnFlVal* b) const
{
    if (a == b)
        return false;
    const std::type_info& ta = typeid(*a);
    const std::type_info& tb = typeid(*b);
    if (ta != tb)
        return ta.before(tb);
    // Integers, the values looked up most, ordered as their Compare orders
    // them but without the handle that a call needs.
    if (ta == typeid(QnFlInt))
        return static_cast<QnFlInt*>(a)->Value() < static_cast<QnFlInt*>(b)->Value();
    return a->Compare(PpQnFlVal(b)) < 0;
}

QnValueTable& QnExprTables::Values()
{
    static QnValueTable table;
    return table;
}

QnApplyTable& QnExprTables::Applications()
{
    static QnApplyTable table;
    return table;
}

ExprTable& QnExprTables::Tuples()
{
    static ExprTable table(TupleHashOf);
    return table;
}

ExprTable& QnExprTables::FunExprs()
{
    static ExprTable table(FunHashOf);
    return table;
}

size_t QnExprTables::TupleHash(int n, const PpQnExpr* elements)
{
    // The same order as the node's elements: the array's last entry first.
    uint64_t h = QnHashMix(uint64_t(n));
    for (int i = n; i-- > 0;)
        h = QnHashCombine(h, reinterpret_cast<uintptr_t>(elements[i].Get()));
    return size_t(h);
}

size_t QnExprTables::FunHash(const QnFun* f, int n)
{
    // The arity goes in as its 32-bit pattern, so a negative n is hashed as a large unsigned
    // value, not sign-extended.
    return size_t(QnHashCombine(QnHashMix(reinterpret_cast<uintptr_t>(f)), uint64_t(uint32_t(n))));
}
