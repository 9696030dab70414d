#include "render/PixCopy.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

void QnCopyPixels(QnPixBuf& dst, const QnPixBuf& src, const QnRect& part, int32_t bytesPerPixel)
{
    if (part.IsEmpty())
        return;
    const QnRect& d = dst.GetRect();
    const QnRect& s = src.GetRect();
    const size_t rowBytes = size_t(part.Width()) * bytesPerPixel;
    const size_t dstX = size_t(part.left - d.left) * bytesPerPixel;
    const size_t srcX = size_t(part.left - s.left) * bytesPerPixel;
    for (int32_t i = 0; i < part.Height(); ++i) {
        const int32_t y = part.top + i;
        std::memcpy(dst.Row(y - d.top) + dstX, src.CRow(y - s.top) + srcX, rowBytes);
    }
}

namespace {

template <int N>
void SampleFixed(uint8_t* dst, const uint8_t* srcRow, const int32_t* offsets, int32_t count)
{
    for (int32_t i = 0; i < count; ++i, dst += N)
        std::memcpy(dst, srcRow + offsets[i], N);
}

} // namespace

void QnSampleRow(uint8_t* dst, const uint8_t* srcRow, const int32_t* offsets, int32_t count,
                 int32_t bytesPerPixel)
{
    switch (bytesPerPixel) {
    case 1:
        for (int32_t i = 0; i < count; ++i)
            dst[i] = srcRow[offsets[i]];
        return;
    case 3:
        SampleFixed<3>(dst, srcRow, offsets, count);
        return;
    case 4:
        SampleFixed<4>(dst, srcRow, offsets, count);
        return;
    default:
        for (int32_t i = 0; i < count; ++i, dst += bytesPerPixel)
            std::memcpy(dst, srcRow + offsets[i], size_t(bytesPerPixel));
    }
}

namespace {

#if defined(__x86_64__)

// From this length on the C library's own ways of copying (string moves,
// stores that bypass the cache) serve better than a plain loop.
constexpr size_t kLongRow = 2048;
constexpr size_t kVector = 32;

__attribute__((target("avx2"))) inline __m256i Load(const uint8_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Rows of two vectors or more: the first and the last vector stored where
// they fall, those between at places aligned to the vector's size, which no
// cache line boundary crosses. Stores that overlap write the same bytes
// again.
__attribute__((target("avx2"), always_inline)) inline void CopyRowAvx2(uint8_t* dst, const uint8_t* src, size_t n)
{
    if (n < 2 * kVector || n >= kLongRow) {
        std::memcpy(dst, src, n);
        return;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), Load(src));
    for (size_t i = kVector - (reinterpret_cast<uintptr_t>(dst) & (kVector - 1)); i + kVector < n; i += kVector)
        _mm256_store_si256(reinterpret_cast<__m256i*>(dst + i), Load(src + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - kVector), Load(src + n - kVector));
}

__attribute__((target("avx2"))) void CopyBandAvx2(std::span<const QnBandPiece> pieces, ptrdiff_t dstStride,
                                                 int32_t lines)
{
    for (int32_t i = 0; i < lines; ++i)
        for (const QnBandPiece& p : pieces)
            CopyRowAvx2(p.dst + i * dstStride, p.src + i * p.srcStride, p.bytes);
}

bool HaveAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

const bool haveAvx2 = HaveAvx2();

#endif

} // namespace

// Without AVX2 memcpy copies every row.
void QnCopyBand(std::span<const QnBandPiece> pieces, ptrdiff_t dstStride, int32_t lines)
{
#if defined(__x86_64__)
    if (haveAvx2) {
        CopyBandAvx2(pieces, dstStride, lines);
        return;
    }
#endif
    for (int32_t i = 0; i < lines; ++i)
        for (const QnBandPiece& p : pieces)
            std::memcpy(p.dst + i * dstStride, p.src + i * p.srcStride, p.bytes);
}
