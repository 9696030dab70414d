#include "editor/document/ForgetResults.h"

#include "gc/QnGcGuards.h"
#include "lang/ApplyExpr.h"
#include "lang/LsmDataObj.h"
#include "lang/ValueExpr.h"

#include <unordered_set>

namespace {

QnFlVal* ValueOfNode(QnExpr* e)
{
    auto* node = dynamic_cast<QnValueExpr*>(e);
    return node ? node->ValuePtr() : nullptr;
}

// A picture loaded from a descriptor (the application of a load to it) is
// also bound to the descriptor as a cache, which would keep it as long as
// the descriptor lives: an opened file's first state, past the depth.
struct Loaded {
    PpQnLsmDsc descriptor;
    const QnLsmDataObj* object = nullptr;
};

// Under QnLockGc.
Loaded LoadedBy(const QnApplyExpr& app, const QnExpr* reduct)
{
    auto* descriptor = dynamic_cast<QnLsmDsc*>(ValueOfNode(app.RightPtr()));
    auto* object = dynamic_cast<QnLsmDataObj*>(ValueOfNode(const_cast<QnExpr*>(reduct)));
    if (!descriptor || !object || object->LockCount() > 0)
        return {};
    return {PpQnLsmDsc(descriptor), object};
}

bool ForgetReachable(std::vector<PpQnExpr> pending, std::unordered_set<const QnExpr*> seen, bool forGood)
{
    bool forgotten = false;
    while (!pending.empty()) {
        const PpQnExpr e = std::move(pending.back());
        pending.pop_back();
        auto* app = dynamic_cast<QnApplyExpr*>(e.Get());
        if (!app || !seen.insert(app).second)
            continue;
        Loaded loaded;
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
            const QnExpr* reduct = app->ReductPtr() ? app->ReductPtr() : twin ? twin->ReductPtr() : nullptr;
            forgotten = forgotten || reduct;
            if (reduct)
                loaded = LoadedBy(*app, reduct);
        }
        QnForgetReduct(e);
        // Outside the collector's lock: the descriptor's own comes first.
        if (loaded.descriptor)
            loaded.descriptor->Unbind(loaded.object, forGood ? 0 : 1);
        pending.push_back(app->Left());
        pending.push_back(app->Right());
    }
    return forgotten;
}

}  // namespace

bool LdForgetResults(const PpQnExpr& state, const PpQnExpr& stop)
{
    return ForgetReachable({state}, {stop.Get()}, false);
}

bool LdForgetResults(std::vector<PpQnExpr> states, bool forGood)
{
    return ForgetReachable(std::move(states), {}, forGood);
}
