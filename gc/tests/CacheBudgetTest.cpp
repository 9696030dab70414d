// The collections the allocator starts: they keep every cache while the
// caches hold no more objects than the live data (and at least a floor);
// past that, each owner keeps its caches while they, with what only they
// keep, fit the same budget, and loses them all once they do not. What a
// protected object reaches stays, and owners hear of every dropped cache
// before it goes.
#include "GcTestNode.h"

#include "gc/QnCollector.h"

#include <algorithm>

namespace {

// A locked owner holding live - 1 objects by fixed links (live objects
// kept, the owner included) and caches c0, c1, ... by discardable links.
struct Heap {
    PpTestNode owner = MakeNode("owner");
    std::vector<TestNode*> caches;
    Heap(int live, int cacheCount)
    {
        for (int i = 1; i < live; ++i)
            owner->fixed.push_back(MakeNode("live").Get());
        for (int i = 0; i < cacheCount; ++i) {
            caches.push_back(MakeNode(std::string(1, 'c').append(std::to_string(i))).Get());
            owner->discardable.push_back(caches.back());
        }
    }
    int Alive() const
    {
        return int(std::count_if(caches.begin(), caches.end(), [](TestNode* c) { return TestNode::IsAlive(c); }));
    }
};

// A block of total bytes (header included) from allocator.
void* Block(QnStdAlloc& allocator, size_t total) { return QnOperatorNew(total - QnBlockHeaderSize, &allocator); }

} // namespace

using CacheBudget = GcTest;

TEST_F(CacheBudget, CachesStayUpToTheBudgetAndAllGoPastIt)
{
    struct Case {
        const char* what;
        int live;
        int caches;
        int32_t floor;
        int dropped;
    };
    const std::vector<Case> cases{
        {"as many as the floor", 1, 4, 4, 0},
        {"one past the floor", 1, 5, 4, 5},
        {"as many as the live data, above the floor", 10, 10, 4, 0},
        {"one past the live data", 10, 11, 4, 11},
        {"no floor", 3, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Heap heap(c.live, c.caches);
            TestNode* garbage = MakeNode("garbage").Get();
            EXPECT_EQ(QnCollector::RunWithCacheBudget(QnObj::DF_FIX_PROTECTED, c.floor), c.dropped + 1);
            EXPECT_FALSE(TestNode::IsAlive(garbage));
            EXPECT_EQ(heap.Alive(), c.caches - c.dropped);
            EXPECT_EQ(heap.owner->discardable.size(), size_t(c.caches - c.dropped));
        }
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
        ASSERT_EQ(QnObj::GetTotalNumberOfObjects(), 0);
    }
}

TEST_F(CacheBudget, WhatAProtectedObjectReachesSurvivesADroppingCollection)
{
    // Six caches over a floor of four: the unprotected five go; c2 is
    // protected and keeps what it holds.
    Heap heap(1, 6);
    TestNode* held = MakeNode("held").Get();
    heap.caches[2]->fixed = {held};
    QnObjProtect protection(heap.caches[2]);
    QnCollector::RunWithCacheBudget(QnObj::DF_FIX_PROTECTED, 4);
    EXPECT_EQ(heap.Alive(), 1);
    EXPECT_TRUE(TestNode::IsAlive(heap.caches[2]));
    EXPECT_TRUE(TestNode::IsAlive(held));
    EXPECT_EQ(heap.owner->discardable, std::vector<QnObj*>{heap.caches[2]});
}

TEST_F(CacheBudget, EveryOwnerIsToldBeforeItsCacheGoes)
{
    // Three owners live, so a budget of three objects an owner. Two owners
    // share four caches; the third holds one that keeps three more.
    Heap a(1, 4);
    PpTestNode b = MakeNode("b"), c = MakeNode("c");
    b->discardable.assign(a.caches.begin(), a.caches.end());
    TestNode* own = MakeNode("own").Get();
    for (int i = 0; i < 3; ++i)
        own->fixed.push_back(MakeNode("x").Get());
    c->discardable = {own};
    TestNode::Log().clear();
    QnCollector::RunWithCacheBudget(QnObj::DF_FIX_PROTECTED, 0);

    const std::vector<std::string>& log = TestNode::Log();
    const auto firstDelete =
        std::find_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("delete ", 0) == 0; });
    std::vector<std::string> notes(log.begin(), firstDelete);
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ(notes, (std::vector<std::string>{"note b c0", "note b c1", "note b c2", "note b c3", "note c own",
                                               "note owner c0", "note owner c1", "note owner c2", "note owner c3"}));
    EXPECT_EQ(std::count_if(firstDelete, log.end(), [](const std::string& e) { return e.rfind("delete ", 0) == 0; }),
              8);
    EXPECT_TRUE(a.owner->discardable.empty() && b->discardable.empty() && c->discardable.empty());
}

// Past the budget each owner's caches are weighed apart, with all that only
// they keep: an owner whose caches outgrow it loses them all, the others
// keep theirs.
TEST_F(CacheBudget, EachOwnerKeepsItsCachesWhileTheyFitTheBudget)
{
    struct Case {
        const char* what;
        int caches;  // of the owner weighed
        int reached; // objects each of its caches keeps by fixed links
        bool twice;  // the owner reports each of its caches twice
        bool kept;
    };
    const std::vector<Case> cases{
        {"caches up to the budget", 4, 0, false, true},
        {"one cache more", 5, 0, false, false},
        {"caches and what they keep up to the budget", 2, 1, false, true},
        {"one cache keeping more than the budget", 1, 4, false, false},
        {"caches up to the budget, each reported twice", 4, 0, true, true},
        {"one cache more, each reported twice", 5, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Four objects live: a budget of four. A large owner outgrows
            // it, and so do the caches all together.
            Heap large(2, 20);
            Heap weighed(1, c.caches);
            PpTestNode other = MakeNode("other");
            for (TestNode* cache : weighed.caches)
                for (int i = 0; i < c.reached; ++i)
                    cache->fixed.push_back(MakeNode("reached").Get());
            if (c.twice)
                weighed.owner->discardable.insert(weighed.owner->discardable.end(), weighed.caches.begin(),
                                                  weighed.caches.end());
            QnCollector::RunWithCacheBudget(QnObj::DF_FIX_PROTECTED, 0);
            EXPECT_EQ(large.Alive(), 0);
            EXPECT_EQ(weighed.Alive(), c.kept ? c.caches : 0);
            EXPECT_EQ(weighed.owner->discardable.size(), size_t(weighed.Alive() * (c.twice ? 2 : 1)));
        }
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
        ASSERT_EQ(QnObj::GetTotalNumberOfObjects(), 0);
    }
}

// The allocator's collections past its threshold apply the rule with its
// floor: that many caches survive one, one more and they all go.
TEST_F(CacheBudget, TheAllocatorsCollectionsKeepCachesUpToItsFloor)
{
    for (int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        {
            Heap heap(1, QnStdAlloc::kMinCachedObjects + extra);
            QnStdAlloc allocator(1000);
            void* first = Block(allocator, 900);
            void* second = Block(allocator, 200); // past the threshold: collects
            EXPECT_EQ(heap.Alive(), extra ? 0 : QnStdAlloc::kMinCachedObjects);
            QnOperatorDelete(first);
            QnOperatorDelete(second);
        }
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    }
}
