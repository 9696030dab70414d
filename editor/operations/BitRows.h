// Rows of pixels as bits, one a pixel in 64-bit words (bit i of word w is
// pixel 64 w + i), and the runs of set bits in them that the colour-range
// fill walks: a word at a time, so that a run costs a few instructions
// whatever its length. A row is read through word(w), which may combine
// several rows of bits (the pixels in range and not yet found).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// Sets the bits of pixels left .. right (both included).
inline void SetBitRun(uint64_t* row, int32_t left, int32_t right)
{
    const size_t first = size_t(left) >> 6, last = size_t(right) >> 6;
    const uint64_t head = ~uint64_t(0) << (left & 63), tail = ~uint64_t(0) >> (63 - (right & 63));
    if (first == last) {
        row[first] |= head & tail;
        return;
    }
    row[first] |= head;
    for (size_t w = first + 1; w < last; ++w)
        row[w] = ~uint64_t(0);
    row[last] |= tail;
}

// The first pixel of the run of set bits that holds pixel x (whose bit is set).
template <class Word>
int32_t BitRunLeft(Word word, int32_t x)
{
    size_t w = size_t(x) >> 6;
    uint64_t clear = ~word(w) & ((uint64_t(1) << (x & 63)) - 1);
    while (!clear) {
        if (w == 0)
            return 0;
        clear = ~word(--w);
    }
    return int32_t(w << 6) + 64 - std::countl_zero(clear);
}

// The last pixel of the run of set bits that holds pixel x (whose bit is
// set), in a row of words words.
template <class Word>
int32_t BitRunRight(Word word, size_t words, int32_t x)
{
    size_t w = size_t(x) >> 6;
    uint64_t clear = ~word(w) & ~((uint64_t(2) << (x & 63)) - 1);
    while (!clear) {
        if (++w == words)
            return int32_t(words << 6) - 1;
        clear = ~word(w);
    }
    return int32_t(w << 6) + std::countr_zero(clear) - 1;
}

// Word w of a row read through word, its bits outside pixels left .. right
// cleared.
template <class Word>
uint64_t BitWordWithin(Word word, size_t w, int32_t left, int32_t right)
{
    uint64_t bits = word(w);
    if (w == size_t(left) >> 6)
        bits &= ~uint64_t(0) << (left & 63);
    if (w == size_t(right) >> 6)
        bits &= ~uint64_t(0) >> (63 - (right & 63));
    return bits;
}

// Calls run(start, end) for every run of set bits within pixels left ..
// right (both included; bits outside count as clear), left to right; end
// is one past the run's last pixel.
template <class Word, class Run>
void ForEachBitRun(Word word, int32_t left, int32_t right, Run run)
{
    int32_t start = -1;
    for (size_t w = size_t(left) >> 6; w <= size_t(right) >> 6; ++w) {
        const uint64_t bits = BitWordWithin(word, w, left, right);
        const int32_t base = int32_t(w << 6);
        // In turn the next set bit, a run's start, and the next clear one,
        // its end; bits below the one reached are masked off.
        uint64_t from = ~uint64_t(0);
        for (;;) {
            const uint64_t next = (start < 0 ? bits : ~bits) & from;
            if (!next)
                break;
            const int b = std::countr_zero(next);
            if (start < 0) {
                start = base + b;
            } else {
                run(start, base + b);
                start = -1;
            }
            from = ~uint64_t(0) << b;
        }
    }
    if (start >= 0)
        run(start, right + 1);
}

// The number of runs ForEachBitRun would call run for.
template <class Word>
size_t CountBitRuns(Word word, int32_t left, int32_t right)
{
    size_t runs = 0;
    uint64_t carry = 0; // the last bit of the word before
    for (size_t w = size_t(left) >> 6; w <= size_t(right) >> 6; ++w) {
        const uint64_t bits = BitWordWithin(word, w, left, right);
        runs += size_t(std::popcount(bits & ~(bits << 1 | carry)));
        carry = bits >> 63;
    }
    return runs;
}
