// Look-up and insertion in the expression graph's list tables (tuples,
// function nodes), which keep a hash index beside their list, against a
// plain std::unordered_map of the same keys, for tables of 10^3 to 10^6
// entries. Values and applications sit in ordered maps and are shown too.
// The sides of a size run in processor time, in turns: look-ups in batches
// (BestInTurnsPerOperation), a table's insertions whole (BestInTurns).
#include "BenchResult.h"
#include "InProcessTiming.h"
#include "lang/ExprTables.h"
#include "lang/FlInt.h"
#include "lang/TupleExpr.h"
#include "lang/ValueExpr.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct PairHash {
    size_t operator()(const std::pair<const void*, const void*>& k) const
    {
        return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
    }
};

// n distinct element nodes and the tuples (element i, shared) over them.
struct TupleFixture {
    explicit TupleFixture(int64_t n) : shared(PpQnExpr(PpQnFlVal(-1)))
    {
        elements.reserve(size_t(n));
        tuples.reserve(size_t(n));
        for (int64_t i = 0; i < n; ++i) {
            elements.emplace_back(PpQnFlVal(int32_t(i)));
            const PpQnExpr el[] = {elements.back(), shared};
            tuples.emplace_back(2, el);
        }
    }
    ~TupleFixture()
    {
        tuples.clear();
        elements.clear();
        shared.Reset();
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    }
    PpQnExpr shared;
    std::vector<PpQnExpr> elements;
    std::vector<PpQnExpr> tuples;
};

std::vector<size_t> RandomOrder(int64_t n)
{
    std::vector<size_t> order(static_cast<size_t>(n));
    std::mt19937_64 rng(42);
    for (auto& i : order)
        i = size_t(rng() % uint64_t(n));
    return order;
}

using PairMap = std::unordered_map<std::pair<const void*, const void*>, const void*, PairHash>;

constexpr int kRuns = 5;

TimedWork TupleTableLookup(const std::shared_ptr<TupleFixture>& f, const std::shared_ptr<std::vector<size_t>>& order)
{
    auto k = std::make_shared<size_t>(0);
    return {[f, order, k] {
        const size_t i = (*order)[(*k)++ % order->size()];
        const PpQnExpr el[] = {f->elements[i], f->shared};
        PpQnExpr t(2, el);
        KeepValue(t.Get());
        return true;
    }};
}

TimedWork UnorderedMapLookup(const std::shared_ptr<TupleFixture>& f, const std::shared_ptr<std::vector<size_t>>& order)
{
    auto map = std::make_shared<PairMap>();
    for (size_t i = 0; i < f->tuples.size(); ++i)
        map->emplace(std::make_pair(f->elements[i].Get(), f->shared.Get()), f->tuples[i].Get());
    auto k = std::make_shared<size_t>(0);
    return {[f, order, map, k] {
        const size_t i = (*order)[(*k)++ % order->size()];
        KeepValue(map->find(std::make_pair(f->elements[i].Get(), f->shared.Get()))->second);
        return true;
    }};
}

// The ordered-map tables, for comparison: a value node by value and an
// application by its two nodes.
TimedWork ValueTableLookup(const std::shared_ptr<std::vector<size_t>>& order)
{
    auto probes = std::make_shared<std::vector<PpQnFlVal>>();
    for (size_t i = 0; i < 1024; ++i)
        probes->emplace_back(int32_t((*order)[i % order->size()]));
    auto k = std::make_shared<size_t>(0);
    return {[probes, k] {
        PpQnValueExpr v((*probes)[(*k)++ & 1023]);
        KeepValue(v.Get());
        return true;
    }};
}

TimedWork ApplyTableLookup(const std::shared_ptr<TupleFixture>& f, const std::shared_ptr<std::vector<size_t>>& order)
{
    auto apps = std::make_shared<std::vector<PpQnExpr>>();
    for (auto& e : f->elements)
        apps->emplace_back(e, f->shared);
    auto k = std::make_shared<size_t>(0);
    return {[f, order, apps, k] {
        PpQnExpr a(f->elements[(*order)[(*k)++ % order->size()]], f->shared);
        KeepValue(a.Get());
        return true;
    }};
}

// Insertion: a table of n tuples built; the time is n insertions into a
// table growing to n (node and entry made, list and index updated). The
// elements are made before the clock starts, the tuples dropped and
// collected after it stops.
TimedWork TupleTableInsert(int64_t n)
{
    struct Table {
        PpQnExpr shared;
        std::vector<PpQnExpr> elements, tuples;
    };
    auto table = std::make_shared<Table>();
    return {[table, n] {
                for (int64_t i = 0; i < n; ++i) {
                    const PpQnExpr el[] = {table->elements[size_t(i)], table->shared};
                    table->tuples.emplace_back(2, el);
                }
                return true;
            },
            [table, n] {
                table->shared = PpQnExpr(PpQnFlVal(-1));
                for (int64_t i = 0; i < n; ++i)
                    table->elements.emplace_back(PpQnFlVal(int32_t(i)));
                table->tuples.reserve(size_t(n));
            },
            [table] {
                table->tuples.clear();
                table->elements.clear();
                table->shared.Reset();
                QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
            }};
}

// The same keys: the nodes of a fixture made before the clock starts and
// dropped after it stops, so that the tuple table is as empty during the
// other side's runs as it was before.
TimedWork UnorderedMapInsert(int64_t n)
{
    auto f = std::make_shared<std::unique_ptr<TupleFixture>>();
    return {[f] {
                PairMap map;
                for (size_t i = 0; i < (*f)->tuples.size(); ++i)
                    map.emplace(std::make_pair((*f)->elements[i].Get(), (*f)->shared.Get()), (*f)->tuples[i].Get());
                KeepValue(map.size());
                return true;
            },
            [f, n] { *f = std::make_unique<TupleFixture>(n); },
            [f] { f->reset(); }};
}

} // namespace

int main()
{
    std::printf("processor time, best of runs in turns: a look-up (ns), a table of n built (ms)\n");
    std::printf("%10s %12s %12s %12s %12s %14s %14s\n", "n", "tuple", "unordered", "value", "apply", "tuple insert",
                "unordered ins");
    for (const int64_t n : {int64_t(1000), int64_t(10000), int64_t(100000), int64_t(1000000)}) {
        std::vector<Timing> lookups, inserts;
        {
            auto f = std::make_shared<TupleFixture>(n);
            auto order = std::make_shared<std::vector<size_t>>(RandomOrder(n));
            lookups = BestInTurnsPerOperation(kRuns, {TupleTableLookup(f, order), UnorderedMapLookup(f, order),
                                                      ValueTableLookup(order), ApplyTableLookup(f, order)});
        }
        inserts = BestInTurns(kRuns, {TupleTableInsert(n), UnorderedMapInsert(n)});
        for (const Timing& t : {lookups[0], lookups[1], lookups[2], lookups[3], inserts[0], inserts[1]})
            if (!t.ok())
                return 1;
        std::printf("%10lld %12.1f %12.1f %12.1f %12.1f %14.2f %14.2f\n", static_cast<long long>(n),
                    lookups[0].cpuMs * 1e6, lookups[1].cpuMs * 1e6, lookups[2].cpuMs * 1e6, lookups[3].cpuMs * 1e6,
                    inserts[0].cpuMs, inserts[1].cpuMs);
        if (n == 1000000) {
            ReportRatioOnly("lang_tables", "tuple lookup / unordered_map, 10^6", lookups[0].cpuMs / lookups[1].cpuMs);
            ReportRatioOnly("lang_tables", "tuple insert / unordered_map, 10^6", inserts[0].cpuMs / inserts[1].cpuMs);
        }
    }
    return 0;
}
