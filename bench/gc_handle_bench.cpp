// Dereferencing a handle: a hot object (already the most recently used) and
// a cold one (moved to the front of the use list on every dereference),
// beside a raw pointer and beside copying a std::shared_ptr. Each row's two
// sides run in batches in processor time, in turns
// (BestInTurnsPerOperation).
#include "BenchResult.h"
#include "GcBenchNode.h"
#include "InProcessTiming.h"

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kInner = 256; // dereferences or copies an operation

// Each loop reads its pointer or handle from memory on every dereference,
// as code that follows a field or a container entry does.
TimedWork RawPointer()
{
    auto node = std::make_shared<int64_t>(1);
    return {[node] {
        int64_t* volatile p = node.get();
        int64_t sum = 0;
        for (int i = 0; i < kInner; ++i)
            sum += *p;
        KeepValue(sum);
        return true;
    }};
}

TimedWork HandleHot()
{
    auto h = std::make_shared<QnPp<BenchNode>>(QnCreate<BenchNode>());
    return {[h] {
        int64_t sum = 0;
        for (int i = 0; i < kInner; ++i) {
            KeepValue(*h);
            sum += (*h)->value;
        }
        KeepValue(sum);
        return true;
    }};
}

TimedWork HandleCold()
{
    // Two objects used in turn: each dereference finds its object second.
    auto a = std::make_shared<QnPp<BenchNode>>(QnCreate<BenchNode>());
    auto b = std::make_shared<QnPp<BenchNode>>(QnCreate<BenchNode>());
    return {[a, b] {
        int64_t sum = 0;
        for (int i = 0; i < kInner; i += 2) {
            KeepValue(*a);
            sum += (*a)->value;
            KeepValue(*b);
            sum += (*b)->value;
        }
        KeepValue(sum);
        return true;
    }};
}

TimedWork HandleCopy()
{
    auto h = std::make_shared<QnPp<BenchNode>>(QnCreate<BenchNode>());
    return {[h] {
        int64_t sum = 0;
        for (int i = 0; i < kInner; ++i) {
            QnPp<BenchNode> copy = *h;
            KeepValue(copy);
            sum += copy->value;
        }
        KeepValue(sum);
        return true;
    }};
}

TimedWork SharedPtrCopy()
{
    auto shared = std::make_shared<std::shared_ptr<int64_t>>(std::make_shared<int64_t>(1));
    return {[shared] {
        int64_t sum = 0;
        for (int i = 0; i < kInner; ++i) {
            std::shared_ptr<int64_t> copy = *shared;
            KeepValue(copy);
            sum += *copy;
        }
        KeepValue(sum);
        return true;
    }};
}

double NsEach(const Timing& t) { return t.cpuMs * 1e6 / kInner; }

} // namespace

int main()
{
    std::printf("processor time of one dereference or copy, best of batches in turns:\n");
    const std::vector<Timing> deref = BestInTurnsPerOperation(kRuns, {HandleHot(), HandleCold(), RawPointer()});
    // glibc lets std::shared_ptr skip atomic counting until a process starts
    // its first thread: shown so first, then the figure that handle copies
    // compare with, since the editor always has more than one thread.
    const std::vector<Timing> alone = BestInTurnsPerOperation(kRuns, {SharedPtrCopy()});
    std::thread([] {}).join();
    const std::vector<Timing> copies = BestInTurnsPerOperation(kRuns, {HandleCopy(), SharedPtrCopy()});
    for (const Timing& t : {deref[0], deref[1], deref[2], alone[0], copies[0], copies[1]})
        if (!t.ok())
            return 1;
    std::printf("  %-40s %8.2f ns\n", "hot handle", NsEach(deref[0]));
    std::printf("  %-40s %8.2f ns\n", "cold handle", NsEach(deref[1]));
    std::printf("  %-40s %8.2f ns\n", "raw pointer", NsEach(deref[2]));
    std::printf("  %-40s %8.2f ns\n", "shared_ptr copy, one thread", NsEach(alone[0]));
    std::printf("  %-40s %8.2f ns\n", "handle copy", NsEach(copies[0]));
    std::printf("  %-40s %8.2f ns\n", "shared_ptr copy, threads", NsEach(copies[1]));
    ReportRatioOnly("gc_handle", "hot handle / raw pointer", deref[0].cpuMs / deref[2].cpuMs);
    ReportRatioOnly("gc_handle", "cold handle / raw pointer", deref[1].cpuMs / deref[2].cpuMs);
    ReportRatioOnly("gc_handle", "handle copy / shared_ptr copy (threads)", copies[0].cpuMs / copies[1].cpuMs);
    return 0;
}
