/*
 * Implements the free-expression array's searches and AddMfe, which gives each distinct free term
 * a single variable. Small arrays are scanned in slot order. Once an array holding more than
 * kSearched descriptors is searched, Indexed builds a shape-to-slot multimap of every descriptor,
 * which Add and Remove then keep in step. Position builds a variable-to-position map on demand,
 * and any Add or Remove clears it, because positions count used slots and can shift. Each search
 * adds the descriptors it looked at to QnCompileSteps.
 */
#include "lang/MfeContext.h"

#include "lang/CompileSteps.h"

#include <algorithm>
#include <memory>
#include <vector>

int32_t QnMfeArray::Add(const QnMfeDsc& element)
{
    const int32_t index = QnArray_<QnMfeDsc>::Add(element);
    if (indexes_) {
        // Positions may shift with a new used slot, so the position map is dropped and rebuilt by
        // the next Position.
        indexes_->positions.clear();
        try {
            // A descriptor without a term is indexed under shape 0. If the index cannot take the
            // entry, the slot is removed again, so the array and its index never disagree.
            indexes_->terms.emplace(element.term ? element.term->Shape() : 0, index);
        } catch (...) {
            QnArray_<QnMfeDsc>::Remove(index);
            throw;
        }
    }
    return index;
}

void QnMfeArray::Remove(int32_t index)
{
    if (!IsValid(index))
        return;
    if (indexes_) {
        indexes_->positions.clear();
        const QnMfeDsc& d = Get(index);
        // Several descriptors may share a shape, so only the entry for this slot is erased.
        const auto [first, last] = indexes_->terms.equal_range(d.term ? d.term->Shape() : 0);
        for (auto it = first; it != last; ++it)
            if (it->second == index) {
                indexes_->terms.erase(it);
                break;
            }
    }
    QnArray_<QnMfeDsc>::Remove(index);
}

void QnMfeArray::RemoveAll()
{
    QnArray_<QnMfeDsc>::RemoveAll();
    // An emptied array drops its indexes, and later searches scan again until the array is past
    // kSearched once more.
    indexes_.reset();
}

QnMfeArray::Indexes* QnMfeArray::Indexed() const
{
    // With kSearched at 8, the first search of an array of nine descriptors builds the indexes,
    // costing one step per descriptor.
    if (!indexes_ && GetCount() > kSearched) {
        auto indexes = std::make_unique<Indexes>();
        std::unique_ptr<QnContainerEnum_<QnMfeDsc>> e(const_cast<QnMfeArray*>(this)->CreateEnum(0));
        QnMfeDsc* d;
        int32_t i;
        while (e->Next(d, &i))
            indexes->terms.emplace(d->term ? d->term->Shape() : 0, i);
        QnCompileSteps::Add(uint64_t(GetCount()));
        indexes_ = std::move(indexes);
    }
    return indexes_.get();
}

int32_t QnMfeArray::FindTerm(uint64_t shape, const std::function<bool(const PpQnComp&)>& equal)
{
    const Indexes* indexes = Indexed();
    if (!indexes) {
        std::unique_ptr<QnContainerEnum_<QnMfeDsc>> e(CreateEnum(0));
        QnMfeDsc* d;
        int32_t i;
        uint64_t steps = 0;
        int32_t found = 0;
        while (e->Next(d, &i)) {
            ++steps;
            // Shape is compared first, so the costlier equal runs only on candidates.
            if (d->term && d->term->Shape() == shape && equal(d->term)) {
                found = i;
                break;
            }
        }
        QnCompileSteps::Add(steps);
        return found;
    }
    const auto [first, last] = indexes->terms.equal_range(shape);
    std::vector<int32_t> slots;
    for (auto it = first; it != last; ++it)
        slots.push_back(it->second);
    // The multimap's order within a shape is unspecified, so the candidate slots are sorted to
    // return the first in slot order, as the scan would. For example, equal terms in slots 12 and
    // 3 give 3.
    std::sort(slots.begin(), slots.end());
    QnCompileSteps::Add(1 + slots.size());
    for (int32_t i : slots)
        if (equal(Get(i).term))
            return i;
    return 0;
}

int32_t QnMfeArray::Position(const QnCompVar* v) const
{
    // Positions count used slots in enumeration order; with slots 1, 4 and 7 in use, their
    // positions are 0, 1 and 2.
    std::unique_ptr<QnContainerEnum_<QnMfeDsc>> e(const_cast<QnMfeArray*>(this)->CreateEnum(0));
    QnMfeDsc* d;
    Indexes* indexes = Indexed();
    if (!indexes) {
        uint64_t steps = 0;
        int32_t found = -1;
        for (int32_t position = 0; e->Next(d, nullptr); ++position) {
            ++steps;
            if (d->var.Get() == v) {
                found = position;
                break;
            }
        }
        QnCompileSteps::Add(steps);
        return found;
    }
    // One step for the lookup, plus one per descriptor when the map is rebuilt.
    uint64_t steps = 1;
    if (indexes->positions.empty()) {
        std::unordered_map<const QnCompVar*, int32_t> positions;
        for (int32_t position = 0; e->Next(d, nullptr); ++position)
            positions.try_emplace(d->var.Get(), position);
        steps += uint64_t(GetCount());
        indexes->positions = std::move(positions);
    }
    QnCompileSteps::Add(steps);
    const auto found = indexes->positions.find(v);
    return found == indexes->positions.end() ? -1 : found->second;
}

PpQnCompVar QnMfeContext::AddMfe(const PpQnComp& term, int level) const
{
    const int32_t found =
        mfes_->FindTerm(term->Shape(), [&term](const PpQnComp& recorded) { return QnComp::AreEqual(recorded, term); });
    // FindTerm's 0 means none. An equal term already recorded keeps its variable and its recorded
    // level; the level passed in here is not compared.
    if (found)
        return mfes_->Get(found).var;
    PpQnCompVar v(QnCompVar::NEW_VAR);
    mfes_->Add(QnMfeDsc{term, v, level});
    return v;
}
