#include "lang/MfeContext.h"

#include "lang/CompileSteps.h"

#include <algorithm>
#include <memory>
#include <vector>

int32_t QnMfeArray::Add(const QnMfeDsc& element)
{
    const int32_t index = QnArray_<QnMfeDsc>::Add(element);
    positions_.clear();
    if (termsIndexed_) {
        try {
            terms_.emplace(element.term ? element.term->Shape() : 0, index);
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
    positions_.clear();
    if (termsIndexed_) {
        const QnMfeDsc& d = Get(index);
        const auto [first, last] = terms_.equal_range(d.term ? d.term->Shape() : 0);
        for (auto it = first; it != last; ++it)
            if (it->second == index) {
                terms_.erase(it);
                break;
            }
    }
    QnArray_<QnMfeDsc>::Remove(index);
}

void QnMfeArray::RemoveAll()
{
    QnArray_<QnMfeDsc>::RemoveAll();
    positions_.clear();
    terms_.clear();
    termsIndexed_ = false;
}

void QnMfeArray::IndexTerms()
{
    std::unordered_multimap<uint64_t, int32_t> terms;
    std::unique_ptr<QnContainerEnum_<QnMfeDsc>> e(CreateEnum(0));
    QnMfeDsc* d;
    int32_t i;
    while (e->Next(d, &i))
        terms.emplace(d->term ? d->term->Shape() : 0, i);
    QnCompileSteps::Add(terms.size());
    terms_ = std::move(terms);
    termsIndexed_ = true;
}

int32_t QnMfeArray::FindTerm(uint64_t shape, const std::function<bool(const PpQnComp&)>& equal)
{
    if (!termsIndexed_ && GetCount() > kSearched)
        IndexTerms();
    if (!termsIndexed_) {
        std::unique_ptr<QnContainerEnum_<QnMfeDsc>> e(CreateEnum(0));
        QnMfeDsc* d;
        int32_t i;
        while (e->Next(d, &i)) {
            QnCompileSteps::Add(1);
            if (d->term && d->term->Shape() == shape && equal(d->term))
                return i;
        }
        return 0;
    }
    const auto [first, last] = terms_.equal_range(shape);
    std::vector<int32_t> slots;
    for (auto it = first; it != last; ++it)
        slots.push_back(it->second);
    std::sort(slots.begin(), slots.end());
    QnCompileSteps::Add(1 + slots.size());
    for (int32_t i : slots)
        if (equal(Get(i).term))
            return i;
    return 0;
}

int32_t QnMfeArray::Position(const QnCompVar* v) const
{
    auto* self = const_cast<QnMfeArray*>(this);
    if (positions_.empty() && GetCount() > kSearched) {
        std::unordered_map<const QnCompVar*, int32_t> positions;
        std::unique_ptr<QnContainerEnum_<QnMfeDsc>> e(self->CreateEnum(0));
        QnMfeDsc* d;
        for (int32_t position = 0; e->Next(d, nullptr); ++position)
            positions.try_emplace(d->var.Get(), position);
        QnCompileSteps::Add(uint64_t(GetCount()));
        positions_ = std::move(positions);
    }
    if (!positions_.empty()) {
        QnCompileSteps::Add(1);
        const auto found = positions_.find(v);
        return found == positions_.end() ? -1 : found->second;
    }
    std::unique_ptr<QnContainerEnum_<QnMfeDsc>> e(self->CreateEnum(0));
    QnMfeDsc* d;
    for (int32_t position = 0; e->Next(d, nullptr); ++position) {
        QnCompileSteps::Add(1);
        if (d->var.Get() == v)
            return position;
    }
    return -1;
}

PpQnCompVar QnMfeContext::AddMfe(const PpQnComp& term, int level) const
{
    const int32_t found =
        mfes_->FindTerm(term->Shape(), [&term](const PpQnComp& recorded) { return QnComp::AreEqual(recorded, term); });
    if (found)
        return mfes_->Get(found).var;
    PpQnCompVar v(QnCompVar::NEW_VAR);
    mfes_->Add(QnMfeDsc{term, v, level});
    return v;
}
