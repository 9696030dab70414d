/*
 * Holds QnObj::cs per thread, taking the mutex only on the outermost entry and counting threads
 * blocked on it. Copyable guards build on it: a lock that re-enters when copied, one that turns
 * collections off and restores the old setting, and a counter whose last instance runs a
 * collection that drops every cache.
 */
#include "gc/QnGcGuards.h"

#include "gc/QnGcSection.h"
#include "gc/QnObj.h"

#include <thread>

__thread int qnGcHeldDepth __attribute__((tls_model("initial-exec"))) = 0;

namespace {
std::atomic<int> waiting{0};
} // namespace

void QnGcSection::EnterFirst()
{
    // Only a thread whose try fails counts as waiting, so OthersWaiting sees blocked threads
    // alone.
    if (!QnObj::cs.TryEnter()) {
        waiting.fetch_add(1, std::memory_order_relaxed);
        QnObj::cs.Enter();
        waiting.fetch_sub(1, std::memory_order_relaxed);
    }
    qnGcHeldDepth = 1;
}

bool QnGcSection::TryEnterFirst()
{
    if (!QnObj::cs.TryEnter())
        return false;
    qnGcHeldDepth = 1;
    return true;
}

void QnGcSection::LeaveLast()
{
    qnGcHeldDepth = 0;
    QnObj::cs.Leave();
}

bool QnGcSection::OthersWaiting() { return waiting.load(std::memory_order_relaxed) > 0; }

// QnLockGc's section is QnObj::cs or none (null).

QnLockGc::QnLockGc(const QnLockGc& other) : cs_(other.cs_)
{
    if (cs_)
        QnGcSection::Enter();
}

QnLockGc& QnLockGc::operator=(const QnLockGc& other)
{
    if (this != &other) {
        // The section is entered before it is left, so the depth never reaches zero in between and
        // the mutex stays held.
        if (other.cs_)
            QnGcSection::Enter();
        if (cs_)
            QnGcSection::Leave();
        cs_ = other.cs_;
    }
    return *this;
}

bool QnLockGc::HeldByThisThread() { return QnGcSection::HeldDepth() > 0; }

void QnLockGc::LetOthersIn()
{
    // Only the outermost holder can yield, since at a deeper level Leave just counts down.
    if (QnGcSection::HeldDepth() != 1 || !QnGcSection::OthersWaiting())
        return;
    QnGcSection::Leave();
    std::this_thread::yield();
    QnGcSection::Enter();
}

QnDisableGc::QnDisableGc() : saved_(QnObj::EnableGc(0)) {}

QnDisableGc& QnDisableGc::operator=(const QnDisableGc& other)
{
    saved_ = other.saved_;
    return *this;
}

QnDisableGc::~QnDisableGc() { QnObj::EnableGc(saved_); }

std::atomic<int32_t> QnForceGCOnExit::cnt{0};

QnForceGCOnExit::QnForceGCOnExit() { ++cnt; }

QnForceGCOnExit::~QnForceGCOnExit()
{
    // fetch_sub returns the old count, so 1 means this was the last instance.
    if (cnt.fetch_sub(1) == 1)
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
}
