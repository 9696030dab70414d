/*
 * Hands out 2 MB aligned anonymous mappings with huge pages advised, and wraps them in a move-only
 * buffer that asks QnMakeRoomFor for room first.
 */
#include "base/QnHugePages.h"

#include "base/QnMakeRoom.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMapped = false;
#else
constexpr bool kMapped = true;
#endif

// Rounds up to a whole 2 MB step, kHugePage being a power of two: 3 MB becomes 4 MB, and 4 MB
// stays.
size_t Rounded(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

} // namespace

void* QnMapHugePages(size_t bytes)
{
    // A size the rounding and the room for the alignment would wrap is
    // more than any system has.
    if (bytes == 0 || bytes > SIZE_MAX - 2 * kHugePage)
        return nullptr;
    bytes = Rounded(bytes);
    // Room for the alignment is mapped too, and the ends trimmed.
    void* raw = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (begin + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > begin)
        munmap(raw, aligned - begin);
    if (begin + bytes + kHugePage > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), begin + bytes + kHugePage - (aligned + bytes));
    void* at = reinterpret_cast<void*>(aligned);
    madvise(at, bytes, MADV_HUGEPAGE);
    return at;
}

void QnUnmapHugePages(void* at, size_t bytes)
{
    // Rounded as at mapping, so the length matches what was kept.
    munmap(at, Rounded(bytes));
}

void* QnRemapHugePages(void* at, size_t bytes, size_t newBytes)
{
    if (newBytes == 0 || newBytes > SIZE_MAX - 2 * kHugePage)
        return nullptr;
    newBytes = Rounded(newBytes);
    // The kernel may move the pages, so the result need not stay 2 MB aligned.
    void* moved = mremap(at, Rounded(bytes), newBytes, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED)
        return nullptr;
    madvise(moved, newBytes, MADV_HUGEPAGE);
    return moved;
}

QnHugePageBuffer::QnHugePageBuffer(size_t bytes) : bytes_(bytes)
{
    if (bytes == 0)
        return;
    QnMakeRoomFor(bytes);
    data_ = static_cast<uint8_t*>(kMapped ? QnMapHugePages(bytes) : ::operator new(bytes));
    if (!data_)
        throw std::bad_alloc();
}

QnHugePageBuffer::~QnHugePageBuffer()
{
    if (!data_)
        return;
    if (kMapped)
        QnUnmapHugePages(data_, bytes_);
    else
        ::operator delete(data_);
}

QnHugePageBuffer::QnHugePageBuffer(QnHugePageBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0))
{
}

QnHugePageBuffer& QnHugePageBuffer::operator=(QnHugePageBuffer&& other) noexcept
{
    // The old memory moves into a local whose destructor gives it back on return.
    QnHugePageBuffer old(std::move(*this));
    data_ = std::exchange(other.data_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
    return *this;
}
