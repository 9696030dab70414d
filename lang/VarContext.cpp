/*
 * Keeps, beside the array of scope descriptors, a map from each variable to its first slot and to
 * how many descriptors hold it, so FindDepth answers without a scan. Add and Remove keep the map
 * in step with the array. FindDepth counts each of its calls in lookups_, which TakeLookups hands
 * over and resets.
 */
#include "lang/VarContext.h"

#include "lang/CompileSteps.h"

#include <algorithm>
#include <memory>

int32_t QnVarContext::Add(const QnVarDsc& element)
{
    const int32_t index = QnArray_<QnVarDsc>::Add(element);
    try {
        // A variable new to the map starts at count 0 with this slot. One already bound keeps the
        // smaller slot; for example, a first slot of 5 and a new slot of 2 give 2.
        Binding& b = bindings_.try_emplace(element.var.Get(), Binding{index, 0}).first->second;
        ++b.count;
        b.first = std::min(b.first, index);
    } catch (...) {
        // Undoing the array's add keeps the array and the map in step when the map throws.
        QnArray_<QnVarDsc>::Remove(index);
        throw;
    }
    return index;
}

void QnVarContext::Remove(int32_t index)
{
    if (!IsValid(index))
        return;
    const QnCompVar* v = Get(index).var.Get();
    QnArray_<QnVarDsc>::Remove(index);
    const auto found = bindings_.find(v);
    if (found == bindings_.end())
        return;
    Binding& b = found->second;
    // A rescan is needed only when the removed slot was the first. It stops at the first remaining
    // descriptor with v, and one exists since the count is still positive.
    if (--b.count == 0) {
        bindings_.erase(found);
    } else if (b.first == index) {
        // A variable bound twice lost its first descriptor: the next in
        // slot order is now the first.
        std::unique_ptr<QnContainerEnum_<QnVarDsc>> e(CreateEnum(0));
        QnVarDsc* d;
        int32_t i;
        uint64_t steps = 0;
        while (e->Next(d, &i)) {
            ++steps;
            if (d->var.Get() == v) {
                b.first = i;
                break;
            }
        }
        QnCompileSteps::Add(steps);
    }
}

void QnVarContext::RemoveAll()
{
    QnArray_<QnVarDsc>::RemoveAll();
    bindings_.clear();
}

bool QnVarContext::FindDepth(const QnCompVar* v, int32_t& depth) const
{
    ++lookups_;
    const auto found = bindings_.find(v);
    if (found == bindings_.end())
        return false;
    // The depth of the first descriptor, as a forward scan would give, even when an inner lambda
    // binds the same variable again.
    depth = Get(found->second.first).depth;
    return true;
}
