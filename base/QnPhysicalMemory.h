// Free physical memory as the collector should see it: the smallest of the
// kernel's MemAvailable, the headroom left under the limits of the
// process's cgroup (QnCgroupMemory.h) and an optional budget for this
// process.
#pragma once

#include <cstdint>

// Memory kept free beside what is handed out. Under a hard limit (a control
// group's, without swap) the kernel ends the program when its charge
// reaches the limit, so there must still be room for what is taken between
// two readings: what the collecting allocator takes (QnStdAlloc's
// kReadAfterBytes at most), what other code takes meanwhile in pieces under
// a megabyte (a painting's buffers, a decoder's rows; larger ones ask first,
// QnMakeRoom.h) and the kernel's own charges for the memory. None of these
// grows with the limit: a fixed reserve, the same under a group of 200 MB
// and of 20 GB.
inline constexpr uint64_t kQnMemoryReserve = uint64_t(16) << 20;

// Bytes available, saturating at 0xFFFFFFFF.
uint32_t QnGetPhysicalMemoryAvailable();
// Bytes available, unsaturated. A reading up to 100 ms old: the allocator
// asks at every allocation (and reads afresh as its heap grows).
uint64_t QnGetPhysicalMemoryAvailable64();
// Bytes available now, for one who has just freed memory and asks whether
// it was enough (the allocator between the collections of a shortage).
// Costs a few reads of files kept open (some ten microseconds); refreshes
// the reading the others get.
uint64_t QnGetPhysicalMemoryAvailableNow64();
// Bytes available less the reserve (0 when no more is free): what code that
// may take all it is told is free (a filter plug-in) is told.
uint64_t QnGetPhysicalMemoryToSpare64();

// Replaces the reading (tests simulate memory pressure with it); null
// restores the system reading. Returns the previous provider.
using QnPhysicalMemoryProvider = uint64_t (*)();
QnPhysicalMemoryProvider QnSetPhysicalMemoryProvider(QnPhysicalMemoryProvider provider);

// A cap on the process's resident memory, in bytes (0: none). Read at first
// use from the environment variable QN_MEMORY_BUDGET (bytes, or with a suffix
// K, M or G); a program may set it from its settings.
void QnSetMemoryBudget(uint64_t bytes);
uint64_t QnGetMemoryBudget();

// Reads the control groups' files under root instead of the system's own
// ("" again): tests lay out a fake tree there and change its files, and the
// system's reading, cached as ever, follows them.
void QnSetCgroupRoot(const char* root);

// The system reading, uncached and without the provider (for tests).
uint64_t QnReadSystemMemoryAvailable();
// The process's resident memory, in bytes: what the budget caps.
uint64_t QnReadResidentBytes();
