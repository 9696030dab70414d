#include "base/QnPhysicalMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
uint64_t huge() { return uint64_t(6) << 30; }
uint64_t small() { return 12345; }
} // namespace

TEST(QnPhysicalMemory, SystemReadingIsPlausible)
{
    // Within the machine's memory: the kernel's figure was read.
    const uint64_t physical = uint64_t(sysconf(_SC_PHYS_PAGES)) * uint64_t(sysconf(_SC_PAGESIZE));
    const uint64_t available = QnReadSystemMemoryAvailable();
    EXPECT_GT(available, uint64_t(1) << 20);
    EXPECT_LE(available, physical);
    EXPECT_LE(QnGetPhysicalMemoryAvailableNow64(), physical);
}

TEST(QnPhysicalMemory, ProviderReplacesTheReadingAndSaturatesAt32Bits)
{
    auto previous = QnSetPhysicalMemoryProvider(huge);
    EXPECT_EQ(QnGetPhysicalMemoryAvailable64(), uint64_t(6) << 30);
    EXPECT_EQ(QnGetPhysicalMemoryAvailable(), 0xFFFFFFFFu);
    QnSetPhysicalMemoryProvider(small);
    EXPECT_EQ(QnGetPhysicalMemoryAvailable(), 12345u);
    QnSetPhysicalMemoryProvider(previous);
}

// Code that may take all it is told is free is told the reading less the
// reserve the program lives on, and nothing once the reserve is all there is.
TEST(QnPhysicalMemory, WhatIsToSpareKeepsTheReserve)
{
    struct Case {
        uint64_t reading, spare;
    };
    const Case cases[] = {{uint64_t(100) << 20, uint64_t(84) << 20},
                          {kQnMemoryReserve + 1, 1},
                          {kQnMemoryReserve, 0},
                          {12345, 0},
                          {uint64_t(6) << 30, (uint64_t(6) << 30) - kQnMemoryReserve}};
    static uint64_t reading;
    const auto previous = QnSetPhysicalMemoryProvider([] { return reading; });
    for (const Case& c : cases) {
        reading = c.reading;
        EXPECT_EQ(QnGetPhysicalMemoryToSpare64(), c.spare) << c.reading;
    }
    QnSetPhysicalMemoryProvider(previous);
}

TEST(QnPhysicalMemory, BudgetCapsTheReading)
{
    QnSetMemoryBudget(uint64_t(1) << 40);
    const uint64_t generous = QnGetPhysicalMemoryAvailable64();
    // A budget below what the process already holds leaves nothing.
    QnSetMemoryBudget(4096);
    EXPECT_EQ(QnGetPhysicalMemoryAvailable64(), 0u);
    QnSetMemoryBudget(0);
    EXPECT_GT(generous, 0u);
}

// The reading keeps its files open; a child forked without exec reads its
// own memory, not its parent's through the files the parent opened.
TEST(QnPhysicalMemory, AForkedChildReadsItsOwnMemory)
{
    constexpr size_t kTouched = size_t(64) << 20;
    const uint64_t parent = QnReadResidentBytes();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        void* pages = mmap(nullptr, kTouched, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            _exit(2);
        std::memset(pages, 1, kTouched);
        _exit(QnReadResidentBytes() >= parent + kTouched / 2 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
