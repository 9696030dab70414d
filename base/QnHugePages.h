// Memory mapped 2 MB aligned with huge pages advised, for buffers of
// megabytes that are written soon after they are taken (a decoded picture,
// the chunks of the picture tiles): memory otherwise comes one 4 KB page at
// a time at its first touch, and on a virtual machine each such fault cost
// 10 us, where a huge page takes one fault for 512 pages. The advice is a
// hint: without huge pages the memory still works.
#pragma once

#include <cstddef>
#include <cstdint>

// bytes (rounded up to 2 MB) aligned to 2 MB; null for none, or when the
// system has no memory left.
void* QnMapHugePages(size_t bytes);
// Returns memory of QnMapHugePages; bytes must be the size it was asked with.
// A tail of it from a 2 MB step on may be returned alone.
void QnUnmapHugePages(void* at, size_t bytes);
// Memory of QnMapHugePages made newBytes long, perhaps at another address:
// its pages move, none is copied, and those added are fresh. Null when the
// system has no room; the memory is then as it was. The result is aligned
// to 4 KB only.
void* QnRemapHugePages(void* at, size_t bytes, size_t newBytes);

// A buffer of bytes from QnMapHugePages, or from operator new under the
// sanitizers, which watch only the heap's blocks for overruns.
class QnHugePageBuffer {
public:
    QnHugePageBuffer() = default;
    // Raises std::bad_alloc when the system has no memory left; no bytes
    // make no buffer.
    explicit QnHugePageBuffer(size_t bytes);
    ~QnHugePageBuffer();
    QnHugePageBuffer(QnHugePageBuffer&& other) noexcept;
    QnHugePageBuffer& operator=(QnHugePageBuffer&& other) noexcept;

    uint8_t* Data() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    uint8_t* data_ = nullptr;
    size_t bytes_ = 0;
};
