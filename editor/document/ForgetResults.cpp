#include "editor/document/ForgetResults.h"

#include "gc/QnGcGuards.h"
#include "lang/ApplyExpr.h"

#include <unordered_set>

namespace {

bool ForgetReachable(std::vector<PpQnExpr> pending, std::unordered_set<const QnExpr*> seen)
{
    bool forgotten = false;
    while (!pending.empty()) {
        const PpQnExpr e = std::move(pending.back());
        pending.pop_back();
        auto* app = dynamic_cast<QnApplyExpr*>(e.Get());
        if (!app || !seen.insert(app).second)
            continue;
        {
            // A result someone holds is theirs, and so is what it was made
            // of; the canonical twin's result is the one equal redexes share.
            QnLockGc lock;
            const auto held = [](const QnApplyExpr* a) {
                const QnExpr* reduct = a ? a->ReductPtr() : nullptr;
                return reduct && reduct->LockCount() > 0;
            };
            if (held(app) || held(app->CanonicalPtr()))
                continue;
            const QnApplyExpr* twin = app->CanonicalPtr();
            forgotten = forgotten || app->ReductPtr() || (twin && twin->ReductPtr());
        }
        QnForgetReduct(e);
        pending.push_back(app->Left());
        pending.push_back(app->Right());
    }
    return forgotten;
}

}  // namespace

bool LdForgetResults(const PpQnExpr& state, const PpQnExpr& stop)
{
    return ForgetReachable({state}, {stop.Get()});
}

bool LdForgetResults(std::vector<PpQnExpr> states)
{
    return ForgetReachable(std::move(states), {});
}
