#include "render/PixCopy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A row of every length from none to past the long rows, from and to every
// place within a cache line: the bytes arrive in order, and the 64 bytes
// before and after the destination keep what they held.
TEST(QnCopyBand, CopiesARowExactlyAtEveryAlignmentAndLength)
{
    constexpr size_t kGuard = 64;
    constexpr uint8_t kKept = 0xA5;
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 200; ++n)
        lengths.push_back(n);
    for (size_t n : {255, 256, 257, 383, 384, 385, 1000, 2047, 2048, 2049, 5760})
        lengths.push_back(n);
    std::vector<uint8_t> src(6000 + 2 * kGuard);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint8_t(i * 7 + i / 251);
    std::vector<uint8_t> dst(src.size() + 2 * kGuard);
    // Places counted from the start of a cache line.
    uint8_t* const line = dst.data() + (64 - reinterpret_cast<uintptr_t>(dst.data()) % 64) + kGuard;
    const uint8_t* const srcLine = src.data() + (64 - reinterpret_cast<uintptr_t>(src.data()) % 64);
    for (size_t n : lengths)
        for (size_t to = 0; to < 64; ++to)
            for (size_t from : {size_t(0), size_t(1), size_t(13), size_t(32), to}) {
                uint8_t* const d = line + to;
                const uint8_t* const s = srcLine + from;
                std::fill(d - kGuard, d + n + kGuard, kKept);
                const QnBandPiece piece{d, s, 0, n};
                QnCopyBand({&piece, 1}, 0, 1);
                for (uint8_t* p = d - kGuard; p < d + n + kGuard; ++p) {
                    const uint8_t want = p >= d && p < d + n ? s[p - d] : kKept;
                    ASSERT_EQ(*p, want) << "length " << n << " to " << to << " from " << from << " at "
                                        << (p - d);
                }
            }
}

} // namespace

namespace {

// Three pieces over a destination of lines 2600 bytes apart: one read
// upwards (a bottom-up source), one long enough for memcpy, and one that
// overlaps the first, which must cover it.
TEST(QnCopyBand, CopiesEveryLineOfEveryPieceAndALaterPieceCovers)
{
    constexpr ptrdiff_t kStride = 2600;
    constexpr int32_t kLines = 5;
    std::vector<uint8_t> src(size_t(kStride) * kLines);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint8_t(i % 251 + 1);
    std::vector<uint8_t> dst(size_t(kStride) * kLines, 0);
    // Line y of a piece comes from source line from + y * step.
    struct Piece {
        size_t at, bytes;
        int32_t from, step;
        size_t column;
    };
    const Piece plan[] = {{5, 301, kLines - 1, -1, 17}, {320, 2100, 0, 1, 3}, {100, 90, 2, 0, 400}};
    std::vector<QnBandPiece> pieces;
    for (const Piece& p : plan)
        pieces.push_back(QnBandPiece{dst.data() + p.at, src.data() + size_t(p.from) * kStride + p.column,
                                     p.step * kStride, p.bytes});
    QnCopyBand(pieces, kStride, kLines);

    for (int32_t y = 0; y < kLines; ++y)
        for (size_t x = 0; x < size_t(kStride); ++x) {
            uint8_t want = 0;
            for (const Piece& p : plan)
                if (x >= p.at && x < p.at + p.bytes)
                    want = src[size_t(p.from + y * p.step) * kStride + p.column + (x - p.at)];
            ASSERT_EQ(dst[size_t(y) * kStride + x], want) << "line " << y << " byte " << x;
        }
}

} // namespace
