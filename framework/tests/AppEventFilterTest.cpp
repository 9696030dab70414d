// The application-wide event filter held by its owner: asked only while on,
// whatever other filters do in a nested event loop meanwhile, and never once
// its owner has begun to go.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "framework/AppEventFilter.h"

namespace {

// Events of this type, sent to a receiver of their own, tell the test's
// filters apart from the program's other events.
const QEvent::Type kProbe = QEvent::Type(QEvent::User + 71);

void SendProbe()
{
    QObject receiver;
    QEvent probe(kProbe);
    QCoreApplication::sendEvent(&receiver, &probe);
}

// A filter that counts the probes it is asked about and may act on the
// first one.
struct Counting {
    explicit Counting(std::function<void()> onFirst = {})
        : filter([this](QObject*, QEvent* event) {
              if (event->type() != kProbe)
                  return false;
              if (++probes == 1 && first)
                  first();
              return consume;
          }),
          first(std::move(onFirst))
    {
    }
    int probes = 0;
    bool consume = false;
    fw::AppEventFilter filter;
    std::function<void()> first;
};

TEST(AppEventFilter, AskedWhileOnAndConsumesWhatItAnswersTrueFor)
{
    Counting counting;
    SendProbe();
    EXPECT_EQ(counting.probes, 0);
    counting.filter.Start();
    counting.filter.Start();  // again: still once on the list
    SendProbe();
    EXPECT_EQ(counting.probes, 1);

    // Consumed: the filters after it and the receiver never see it.
    Counting before;
    before.filter.Start();
    counting.filter.Stop();
    counting.filter.Start();  // now in front of before
    counting.consume = true;
    SendProbe();
    EXPECT_EQ(counting.probes, 2);
    EXPECT_EQ(before.probes, 0);

    counting.filter.Stop();
    SendProbe();
    EXPECT_EQ(counting.probes, 2);
    EXPECT_EQ(before.probes, 1);
}

TEST(AppEventFilter, OnForAScopeLeavesAFilterThatWasOnAsItWas)
{
    Counting counting;
    {
        const fw::AppEventFilter::OnFor outer(counting.filter);
        {
            const fw::AppEventFilter::OnFor inner(counting.filter);
        }
        EXPECT_TRUE(counting.filter.IsOn());
        SendProbe();
    }
    EXPECT_FALSE(counting.filter.IsOn());
    // However the scope is left.
    try {
        const fw::AppEventFilter::OnFor scope(counting.filter);
        throw 1;
    } catch (int) {
    }
    EXPECT_FALSE(counting.filter.IsOn());
    SendProbe();
    EXPECT_EQ(counting.probes, 1);
}

// While the application walks its filters for one event, the first filter
// asked runs a nested event loop of its own (a progress step, a dialog) in
// which another filter is stopped, destroyed or started: from then on that
// one is asked exactly while it is on.
TEST(AppEventFilter, FiltersChangedInANestedLoopAreAskedOnlyWhileOn)
{
    struct Case {
        const char* what;
        bool startsOn;
        std::function<void(std::unique_ptr<Counting>&)> change;
        int askedAfter;  // about the rest of the walk and the next event
    };
    const Case cases[] = {
        {"stopped", true, [](auto& other) { other->filter.Stop(); }, 0},
        {"destroyed", true, [](auto& other) { other.reset(); }, 0},
        {"started", false, [](auto& other) { other->filter.Start(); }, 1},
        {"stopped and started again", true, [](auto& other) { other->filter.Stop(), other->filter.Start(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = std::make_unique<Counting>();
        if (c.startsOn)
            other->filter.Start();
        int askedBefore = 0;
        Counting first([&] {
            // The nested loop, with the program's events in it.
            SendProbe();
            askedBefore = other->probes;
            c.change(other);
            QCoreApplication::processEvents();
        });
        first.filter.Start();
        SendProbe();
        SendProbe();
        EXPECT_EQ((other ? other->probes : askedBefore) - askedBefore, c.askedAfter);
        EXPECT_GE(first.probes, 3);
    }
}

TEST(AppEventFilter, AFilterMayStopItselfFromItsOwnHandler)
{
    std::unique_ptr<Counting> counting;
    counting = std::make_unique<Counting>([&] { counting->filter.Stop(); });
    counting->filter.Start();
    SendProbe();
    SendProbe();
    EXPECT_EQ(counting->probes, 1);
}

// An owner holds the filter as its last member: the events its other
// members send as they go find the filter off, and its handler never reads
// what has gone.
TEST(AppEventFilter, AnOwnerIsNotAskedOnceItsMembersGo)
{
    int askedWhileGoing = 0;
    struct Noisy {
        ~Noisy() { SendProbe(); }
    };
    struct Owner {
        explicit Owner(int& askedWhileGoing)
            : filter([this, &askedWhileGoing](QObject*, QEvent* event) {
                  if (event->type() == kProbe && going)
                      ++askedWhileGoing;
                  return false;
              })
        {
            filter.Start();
        }
        ~Owner() { going = true; }
        bool going = false;
        Noisy noisy;
        std::vector<int> parts{1, 2, 3};
        fw::AppEventFilter filter;
    };
    {
        Owner owner(askedWhileGoing);
        SendProbe();
    }
    EXPECT_EQ(askedWhileGoing, 0);
}

}  // namespace
