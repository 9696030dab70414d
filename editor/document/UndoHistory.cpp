#include "editor/document/UndoHistory.h"

#include "editor/document/ForgetResults.h"

void UndoHistory::Push(UndoRecord record, const PpQnExpr& reduct)
{
    records_.push_back(std::move(record));
    reducts_.push_back(reduct);
    if (reducts_.size() > limit_)
        DropOldestResult();
    // A state crossed on the way of a walk of several steps comes without
    // its result, which may still be cached from when it was current.
    if (!reduct)
        Forget(records_.size() - 1);
}

UndoRecord UndoHistory::PopLast()
{
    UndoRecord last = std::move(records_.back());
    records_.pop_back();
    if (!reducts_.empty())
        reducts_.pop_back();
    return last;
}

void UndoHistory::SetLimit(int32_t depth)
{
    limit_ = depth < 0 ? 0u : uint32_t(depth);
    while (reducts_.size() > limit_)
        DropOldestResult();
}

void UndoHistory::DropOldestResult()
{
    const size_t index = records_.size() - reducts_.size();
    reducts_.pop_front();
    Forget(index);
}

void UndoHistory::Forget(size_t index)
{
    const PpQnExpr previous = index > 0 ? records_[index - 1].expr : PpQnExpr();
    forgotten_ = LdForgetResults(records_[index].expr, previous) || forgotten_;
}

bool UndoHistory::TakeForgotten()
{
    const bool was = forgotten_;
    forgotten_ = false;
    return was;
}

void UndoHistory::Clear(bool forGood)
{
    // The held results first, so that the walk finds them nobody's.
    reducts_.clear();
    std::vector<PpQnExpr> states;
    for (const UndoRecord& r : records_)
        states.push_back(r.expr);
    records_.clear();
    forgotten_ = LdForgetResults(std::move(states), forGood) || forgotten_;
}
