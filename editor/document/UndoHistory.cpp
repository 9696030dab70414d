#include "editor/document/UndoHistory.h"

#include "editor/document/ForgetResults.h"

void UndoHistory::Push(UndoRecord record, const PpQnExpr& reduct)
{
    records_.push_back(std::move(record));
    reducts_.push_back(reduct);
    if (reducts_.size() > limit_)
        DropOldestResult();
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
    const bool held = bool(reducts_.front());
    reducts_.pop_front();
    if (!held)
        return;
    LdForgetResults(records_[index].expr, index > 0 ? records_[index - 1].expr : PpQnExpr());
    forgotten_ = true;
}

bool UndoHistory::TakeForgotten()
{
    const bool was = forgotten_;
    forgotten_ = false;
    return was;
}

void UndoHistory::Clear()
{
    records_.clear();
    reducts_.clear();
}
