/*
 * Implements a combinator's program: code words appended and read back with a range check, and a
 * pool of constant nodes deduplicated by address. Up to kSearchedPool constants, the pool is
 * scanned. Past that size, FindConstant builds an address-to-index map once, and AddConstant keeps
 * it in step. The collector reads the pool through MarkFixedObjects, so the pool's accessors hold
 * QnLockGc.
 */
#include "lang/Program.h"

#include "base/QnExcept.h"

void QnProgram::AddCode(uint32_t w) { code_.push_back(w); }

void QnProgram::AddCode(uint32_t w1, uint32_t w2)
{
    code_.push_back(w1);
    code_.push_back(w2);
}

uint32_t QnProgram::GetCode(uint32_t i) const
{
    if (i >= code_.size())
        QnRangeExcept("Flmachin", __LINE__).raise();
    return code_[i];
}

uint32_t QnProgram::FindConstant(const QnExpr* node)
{
    const uint32_t count = uint32_t(constants_.size());
    // At 16 constants this still scans. The 17th is pushed without entering a map, and the next
    // call, finding 17, indexes all of them.
    if (count <= kSearchedPool) {
        // Each node is pooled once, so scanning from the end gives the same index a forward scan
        // would.
        for (uint32_t i = count; i-- > 0;)
            if (constants_[i] == node)
                return i;
        return count;
    }
    if (constantIndex_.empty()) {
        // Just past the searched size: index what the pool holds. Built
        // apart, so that a failure leaves the pool searched as before.
        std::unordered_map<const QnExpr*, uint32_t> index;
        for (uint32_t i = 0; i < count; ++i)
            index.emplace(constants_[i], i);
        constantIndex_ = std::move(index);
    }
    const auto found = constantIndex_.find(node);
    return found == constantIndex_.end() ? count : found->second;
}

uint32_t QnProgram::AddConstant(const PpQnExpr& e)
{
    QnLockGc lock;
    QnExpr* const node = e.Get();
    const uint32_t i = FindConstant(node);
    // An already pooled node gives its existing index and adds nothing.
    if (i < constants_.size())
        return i;
    constants_.push_back(node);
    if (!constantIndex_.empty()) {
        // If the map cannot take the entry, the push is undone, so the pool and its index hold the
        // same nodes.
        try {
            constantIndex_.emplace(node, i);
        } catch (...) {
            constants_.pop_back();
            throw;
        }
    }
    return i;
}

PpQnExpr QnProgram::GetConstant(uint32_t i) const
{
    QnLockGc lock;
    if (i >= constants_.size())
        QnRangeExcept("Flmachin", __LINE__).raise();
    return PpQnExpr(constants_[i]);
}

uint32_t QnProgram::GetConstantCount() const
{
    QnLockGc lock;
    return uint32_t(constants_.size());
}

void QnProgram::MarkFixedObjects(Visitor visit)
{
    for (size_t i = constants_.size(); i-- > 0;)
        visit(constants_[i]);
}

PpQnProgram::PpQnProgram(EP) : QnPp(QnCreate<QnProgram>()) {}
