// Replaces the physical-memory reading for the life of the scope: tests
// choose whether memory reads as short.
#pragma once

#include "base/QnPhysicalMemory.h"

#include <cstdint>

class MemoryReadingScope {
public:
    explicit MemoryReadingScope(QnPhysicalMemoryProvider provider) : previous_(QnSetPhysicalMemoryProvider(provider))
    {
    }
    ~MemoryReadingScope() { QnSetPhysicalMemoryProvider(previous_); }
    MemoryReadingScope(const MemoryReadingScope&) = delete;
    MemoryReadingScope& operator=(const MemoryReadingScope&) = delete;

    // A reading of more memory than any test asks for.
    static uint64_t Plenty() { return uint64_t(1) << 40; }

private:
    QnPhysicalMemoryProvider previous_;
};
