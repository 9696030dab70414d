// The colour-range fill's memory: its masks of a bit a pixel and its stack
// of seeds. The heap's while small; from 2 MB on the kept large blocks
// (huge pages, kept a few seconds once freed), which a fill on a picture of
// tens of megapixels takes: on fresh 4 KB pages it took a page fault every
// 4 KB of them (the seeds of a noisy photograph's fill grow to 12 MB), in a
// fresh process and again in every fill after.
#pragma once

#include "base/QnLargeBlocks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

// Room for a number of Ts.
template <class T>
class FillArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    FillArray() = default;
    ~FillArray() { Release(); }
    FillArray(const FillArray&) = delete;
    FillArray& operator=(const FillArray&) = delete;

    T* data() const { return data_; }
    size_t capacity() const { return capacity_; }
    // Room for n, the first kept of what it held; the rest is not cleared.
    void Reserve(size_t n, size_t kept = 0)
    {
        if (n <= capacity_)
            return;
        const QnLargeBlock block = QnListBlockAlloc(n * sizeof(T));
        if (kept)
            std::memcpy(block.data, data_, kept * sizeof(T));
        Release();
        data_ = static_cast<T*>(block.data);
        bytes_ = block.bytes;
        capacity_ = block.bytes / sizeof(T);
    }
    // Gives the memory back (to the kept blocks, for the next list or fill).
    void Release()
    {
        if (data_)
            QnListBlockFree(data_, bytes_);
        data_ = nullptr;
        capacity_ = bytes_ = 0;
    }

private:
    T* data_ = nullptr;
    size_t capacity_ = 0;
    size_t bytes_ = 0; // what the block holds
};

// The seeds still to fill from: a few thousand on the heap, then a large
// block at once (the sizes between would each be fresh memory of malloc's),
// grown by doubling.
template <class T>
class SeedStack {
public:
    bool empty() const { return size_ == 0; }
    void push(const T& seed)
    {
        if (size_ == room_.capacity())
            room_.Reserve(size_ == 0 ? kFirst : std::max(kQnLargeBlockMin / sizeof(T), 2 * size_), size_);
        room_.data()[size_++] = seed;
    }
    T pop() { return room_.data()[--size_]; }
    void clear() { size_ = 0; }
    void Release()
    {
        size_ = 0;
        room_.Release();
    }

private:
    static constexpr size_t kFirst = 4096;
    FillArray<T> room_;
    size_t size_ = 0;
};
