// Hashes of addresses and of pairs, for the language's tables and indexes.
#pragma once

#include <cstdint>

// splitmix64's finaliser: pointers differ in few low bits, which a plain
// multiply would leave clustered.
inline uint64_t QnHashMix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// h followed by v: not symmetric, so (a, b) and (b, a) differ.
inline uint64_t QnHashCombine(uint64_t h, uint64_t v)
{
    return QnHashMix(h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)));
}
