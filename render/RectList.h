// The rectangle list of a region: a growable array that holds one rectangle
// in place, so that the regions of single rectangles, which a redraw makes
// and drops by the hundred, never touch the heap. Longer lists live on the
// heap and grow by doubling; lists of megabytes (a colour range of a noisy
// photograph, its unions and intersections) in large blocks that are kept
// for the next such list, which then finds its memory touched already.
#pragma once

#include "base/QnLargeBlocks.h"
#include "render/Rect.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <utility>

class QnRectList {
public:
    QnRectList() = default;
    QnRectList(const QnRectList& other) { Assign(other.data(), other.size()); }
    QnRectList(QnRectList&& other) noexcept { Take(other); }
    QnRectList& operator=(const QnRectList& other)
    {
        if (this != &other) {
            size_ = 0;
            Assign(other.data(), other.size());
        }
        return *this;
    }
    QnRectList& operator=(QnRectList&& other) noexcept
    {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    ~QnRectList() { Free(); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }
    QnRect* data() { return data_; }
    const QnRect* data() const { return data_; }
    QnRect* begin() { return data_; }
    QnRect* end() { return data_ + size_; }
    const QnRect* begin() const { return data_; }
    const QnRect* end() const { return data_ + size_; }
    QnRect& operator[](size_t i) { return data_[i]; }
    const QnRect& operator[](size_t i) const { return data_[i]; }
    const QnRect& front() const { return data_[0]; }
    QnRect& back() { return data_[size_ - 1]; }
    const QnRect& back() const { return data_[size_ - 1]; }
    operator std::span<const QnRect>() const { return {data_, size_}; }

    void push_back(const QnRect& r)
    {
        if (size_ == capacity_)
            Grow(size_ + 1);
        data_[size_++] = r;
    }
    // After reserve: room is known to be there.
    void push_back_reserved(const QnRect& r) { data_[size_++] = r; }
    void append(const QnRect* first, size_t n)
    {
        reserve(size_ + n);
        if (n)
            std::memcpy(data_ + size_, first, n * sizeof(QnRect));
        size_ += n;
    }
    void reserve(size_t n)
    {
        if (n > capacity_)
            Grow(n);
    }
    // n rectangles whose values the caller writes before it reads them
    // (scratch space, not cleared first).
    void resize_for_overwrite(size_t n)
    {
        reserve(n);
        size_ = n;
    }
    // Drops the rectangles from n on.
    void truncate(size_t n)
    {
        if (n < size_)
            size_ = n;
    }
    void clear() { size_ = 0; }
    // Gives back room beyond twice what is held.
    void shrink_if_loose()
    {
        if (data_ == &inline_ || capacity_ <= 2 * size_ + 8)
            return;
        // A large block that the list still needs is cut where it stands:
        // its tail goes, nothing is copied.
        if (QnLargeBlockSize(capacity_ * sizeof(QnRect)) && QnLargeBlockSize(size_ * sizeof(QnRect)))
            capacity_ = QnLargeBlockShrink(data_, capacity_ * sizeof(QnRect), size_ * sizeof(QnRect)) / sizeof(QnRect);
        else
            Reallocate(size_);
    }

private:
    void Assign(const QnRect* first, size_t n)
    {
        // One rectangle, the common case, is copied in place.
        if (n == 1) {
            data_[0] = first[0];
            size_ = 1;
            return;
        }
        append(first, n);
    }

    void Take(QnRectList& other)
    {
        if (other.data_ == &other.inline_) {
            inline_ = other.inline_;
            data_ = &inline_;
            capacity_ = 1;
        } else {
            data_ = other.data_;
            capacity_ = other.capacity_;
        }
        size_ = other.size_;
        other.data_ = &other.inline_;
        other.capacity_ = 1;
        other.size_ = 0;
    }

    void Grow(size_t atLeast) { Reallocate(std::max(atLeast, 2 * capacity_)); }

    void Reallocate(size_t capacity)
    {
        if (capacity <= 1) {
            if (data_ != &inline_) {
                if (size_)
                    inline_ = data_[0];
                Release(data_, capacity_);
                data_ = &inline_;
                capacity_ = 1;
            }
            return;
        }
        // The capacity tells where a list's memory came from: a large block
        // holds at least the bytes that send a list there.
        const QnLargeBlock block = QnListBlockAlloc(capacity * sizeof(QnRect));
        auto* fresh = static_cast<QnRect*>(block.data);
        capacity = block.bytes / sizeof(QnRect);
        if (size_)
            std::memcpy(fresh, data_, size_ * sizeof(QnRect));
        Free();
        data_ = fresh;
        capacity_ = capacity;
    }

    static void Release(QnRect* data, size_t capacity) { QnListBlockFree(data, capacity * sizeof(QnRect)); }

    void Free()
    {
        if (data_ != &inline_)
            Release(data_, capacity_);
        data_ = &inline_;
        capacity_ = 1;
    }

    QnRect* data_ = &inline_;
    size_t size_ = 0;
    size_t capacity_ = 1;
    QnRect inline_;
};
