// A count of the compiler's elementary steps, over all threads: term nodes
// walked, compared or turned into code, and descriptors looked at to find a
// variable, a free expression or a parameter. A measure of a compilation's
// work that does not depend on the machine or its load, which the tests
// hold to a constant per level of a term however deep it is.
#pragma once

#include <atomic>
#include <cstdint>

class QnCompileSteps {
public:
    static uint64_t Count() { return count_.load(std::memory_order_relaxed); }
    static void Add(uint64_t n) { count_.fetch_add(n, std::memory_order_relaxed); }

private:
    static std::atomic<uint64_t> count_;
};
