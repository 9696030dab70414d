/*
 * Implements the descriptor's table of bound data objects, keyed by each object's dynamic class,
 * and the scoped notifications around loads and saves. Insert and Unbind change the table under
 * QnLockGc, and the collector reads it through MarkDiscardableObjects. When the collector drops an
 * object, NoteObjectDiscarded erases its entry only if the entry still maps to that object.
 * LoadSync and SaveSync call Begin in their constructor and End in their destructor, passing the
 * flags set in between. The base's Begin and End do nothing.
 */
#include "lang/LsmDsc.h"

#include "lang/LsmDataObj.h"

#include <exception>

QnLsmDsc::QnLsmDsc(int unique) : QnFlVal(unique) {}

// The bound objects are not told: they live on as plain values.
QnLsmDsc::~QnLsmDsc() { table_.clear(); }

void QnLsmDsc::BeginLoad(int) {}
void QnLsmDsc::EndLoad(int) {}
void QnLsmDsc::BeginSave(int) {}
void QnLsmDsc::EndSave(int, int) {}

PpQnLsmDataObj QnLsmDsc::FindBound(const std::type_info& type) const
{
    QnLockGc lock;
    auto it = table_.find(std::type_index(type));
    return it == table_.end() ? PpQnLsmDataObj() : PpQnLsmDataObj(it->second);
}

void QnLsmDsc::Insert(QnLsmDataObj* obj)
{
    QnLockGc lock;
    table_.emplace(std::type_index(typeid(*obj)), obj);
}

void QnLsmDsc::MarkDiscardableObjects(Visitor visit)
{
    for (const auto& [type, obj] : table_)
        visit(obj);
}

// The base keeps nothing apart, so Unbind with again nonzero still lets an object go here.
int QnLsmDsc::KeepWhatWasLoaded() { return 1; }

bool QnLsmDsc::Unbind(const QnLsmDataObj* obj, int again)
{
    // After a load or save of this descriptor that is under way.
    QnCriticalSectionLock section(cs_);
    // With again set, a still-bound object that the descriptor cannot keep as loaded stays bound.
    // FindBound takes QnLockGc on its own, before the lock below.
    if (again && FindBound(typeid(*obj)).Get() == obj && !KeepWhatWasLoaded())
        return false;
    QnLockGc lock;
    Erase(obj);
    return true;
}

// Erases only when the entry for obj's class is obj itself, so an object already replaced leaves
// the newer binding alone.
void QnLsmDsc::Erase(const QnObj* obj)
{
    auto it = table_.find(std::type_index(typeid(*obj)));
    if (it != table_.end() && it->second == obj)
        table_.erase(it);
}

void QnLsmDsc::NoteObjectDiscarded(QnObj* obj) { Erase(obj); }

QnLsmDsc::LoadSync::LoadSync(const PpQnLsmDsc& dsc, int bound) : dsc_(dsc) { dsc_->BeginLoad(bound); }

QnLsmDsc::LoadSync::~LoadSync() { dsc_->EndLoad(error_); }

QnLsmDsc::LoadSync& QnLsmDsc::LoadSync::operator=(const LoadSync& other)
{
    dsc_ = other.dsc_;
    error_ = other.error_;
    return *this;
}

QnLsmDsc::SaveSync::SaveSync(const PpQnLsmDsc& dsc, int bound)
    : dsc_(dsc), uncaught_(std::uncaught_exceptions())
{
    dsc_->BeginSave(bound);
}

QnLsmDsc::SaveSync::~SaveSync() noexcept(false)
{
    // More exceptions in flight than at construction means the save is unwinding. EndSave's error
    // is swallowed here, because throwing during unwinding would terminate the process.
    if (std::uncaught_exceptions() > uncaught_) {
        try {
            dsc_->EndSave(error_, lossy_);
        } catch (...) {
        }
        return;
    }
    dsc_->EndSave(error_, lossy_);
}

QnLsmDsc::SaveSync& QnLsmDsc::SaveSync::operator=(const SaveSync& other)
{
    dsc_ = other.dsc_;
    error_ = other.error_;
    lossy_ = other.lossy_;
    return *this;
}
