// Bytes of address space the process has mapped now: where tests that end
// a child for want of memory set its limit from.
#pragma once

#include <cstddef>
#include <cstdio>
#include <unistd.h>

inline size_t MappedBytes()
{
    size_t pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%zu", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    return pages * size_t(sysconf(_SC_PAGESIZE));
}
