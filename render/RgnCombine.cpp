#include "render/RgnCombine.h"

#include "render/RgnBandWriter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Rows of spans, each list left to right, neither overlapping nor touching
// within itself, merged into the band begun on out.

struct UnionRows {
    static constexpr bool kKeepA = true, kKeepB = true;
    static void Merge(const QnRect* a, const QnRect* aEnd, const QnRect* b, const QnRect* bEnd, QnBandWriter& out)
    {
        out.ReserveSpans(size_t(aEnd - a) + size_t(bEnd - b));
        // The spans of both rows in order of left; each that starts within
        // or just at the end of the span being gathered joins it.
        const bool aFirst = a->left < b->left;
        const QnRect* first = aFirst ? a++ : b++;
        int32_t left = first->left, right = first->right;
        const auto take = [&](const QnRect& r) {
            if (r.left <= right) {
                right = std::max(right, r.right);
            } else {
                out.PushReservedSpan(left, right);
                left = r.left;
                right = r.right;
            }
        };
        while (a != aEnd && b != bEnd) {
            const bool fromA = a->left < b->left;
            take(fromA ? *a : *b);
            a += fromA;
            b += !fromA;
        }
        for (; a != aEnd; ++a)
            take(*a);
        for (; b != bEnd; ++b)
            take(*b);
        out.PushReservedSpan(left, right);
    }
};

struct IntersectRows {
    static constexpr bool kKeepA = false, kKeepB = false;
    static void Merge(const QnRect* a, const QnRect* aEnd, const QnRect* b, const QnRect* bEnd, QnBandWriter& out)
    {
        // Rows often share nothing: room is made only for what is found.
        while (a != aEnd && b != bEnd) {
            const int32_t left = std::max(a->left, b->left), right = std::min(a->right, b->right);
            if (left < right)
                out.PushSpan(left, right);
            // The span that ends first can meet nothing further on.
            const int32_t aRight = a->right, bRight = b->right;
            a += aRight <= bRight;
            b += bRight <= aRight;
        }
    }
};

struct SubtractRows {
    static constexpr bool kKeepA = true, kKeepB = false;
    static void Merge(const QnRect* a, const QnRect* aEnd, const QnRect* b, const QnRect* bEnd, QnBandWriter& out)
    {
        // Each span of b cuts a span of a in two at most.
        out.ReserveSpans(size_t(aEnd - a) + size_t(bEnd - b));
        for (; a != aEnd; ++a) {
            int32_t left = a->left;
            const int32_t right = a->right;
            while (b != bEnd && b->right <= left)
                ++b;
            // A span of b may reach over several of a: it is left in place.
            for (const QnRect* cut = b; cut != bEnd && cut->left < right; ++cut) {
                if (cut->left > left)
                    out.PushReservedSpan(left, cut->left);
                left = std::max(left, cut->right);
                if (left >= right)
                    break;
            }
            if (left < right)
                out.PushReservedSpan(left, right);
        }
    }
};

struct XorRows {
    static constexpr bool kKeepA = true, kKeepB = true;
    // Every edge of either row flips the result; an edge both rows share
    // flips it twice, which is no flip.
    static void Merge(const QnRect* a, const QnRect* aEnd, const QnRect* b, const QnRect* bEnd, QnBandWriter& out)
    {
        constexpr int64_t kEnd = std::numeric_limits<int64_t>::max();
        const size_t aEdges = size_t(aEnd - a) * 2, bEdges = size_t(bEnd - b) * 2;
        const auto edge = [](const QnRect* spans, size_t i) { return i & 1 ? spans[i / 2].right : spans[i / 2].left; };
        out.ReserveSpans(size_t(aEnd - a) + size_t(bEnd - b));
        size_t i = 0, j = 0;
        bool inside = false;
        int32_t start = 0;
        while (i < aEdges || j < bEdges) {
            const int64_t x = i < aEdges ? edge(a, i) : kEnd, y = j < bEdges ? edge(b, j) : kEnd;
            const int64_t at = std::min(x, y);
            i += x == at;
            j += y == at;
            if (x == y)
                continue;
            if (inside)
                out.PushReservedSpan(start, int32_t(at));
            else
                start = int32_t(at);
            inside = !inside;
        }
    }
};

// The end of the band that starts at first.
const QnRect* BandEnd(const QnRect* first, const QnRect* end)
{
    const int32_t top = first->top;
    const QnRect* r = first + 1;
    while (r != end && r->top == top)
        ++r;
    return r;
}

template <class Rows>
void Combine(std::span<const QnRect> aList, std::span<const QnRect> bList, QnBandWriter& out)
{
    const QnRect *a = aList.data(), *aEnd = a + aList.size();
    const QnRect *b = bList.data(), *bEnd = b + bList.size();
    const QnRect* aBand = a != aEnd ? BandEnd(a, aEnd) : aEnd;
    const QnRect* bBand = b != bEnd ? BandEnd(b, bEnd) : bEnd;
    // Rows above y are written.
    int32_t y = std::numeric_limits<int32_t>::min();
    while (a != aEnd && b != bEnd) {
        const int32_t aTop = std::max(a->top, y), bTop = std::max(b->top, y);
        if (aTop < bTop) {
            y = std::min(a->bottom, bTop);
            if (Rows::kKeepA)
                out.CopyBand(a, aBand, aTop, y);
        } else if (bTop < aTop) {
            y = std::min(b->bottom, aTop);
            if (Rows::kKeepB)
                out.CopyBand(b, bBand, bTop, y);
        } else {
            y = std::min(a->bottom, b->bottom);
            out.BeginBand(aTop, y);
            Rows::Merge(a, aBand, b, bBand, out);
            out.EndBand();
        }
        if (a->bottom <= y) {
            a = aBand;
            aBand = a != aEnd ? BandEnd(a, aEnd) : aEnd;
        }
        if (b->bottom <= y) {
            b = bBand;
            bBand = b != bEnd ? BandEnd(b, bEnd) : bEnd;
        }
    }
    // Once one list is through, the other's rows stand alone.
    const auto rest = [&](const QnRect* r, const QnRect* band, const QnRect* end) {
        if (r == end)
            return;
        out.CopyBand(r, band, std::max(r->top, y), r->bottom);
        out.CopyBands({band, end});
    };
    if (Rows::kKeepA)
        rest(a, aBand, aEnd);
    if (Rows::kKeepB)
        rest(b, bBand, bEnd);
}

} // namespace

void QnCombineBands(std::span<const QnRect> a, std::span<const QnRect> b, QnRgnOp op, QnBandWriter& out)
{
    switch (op) {
    case QnRgnOp::Intersect:
        return Combine<IntersectRows>(a, b, out);
    case QnRgnOp::Union:
        return Combine<UnionRows>(a, b, out);
    case QnRgnOp::Subtract:
        return Combine<SubtractRows>(a, b, out);
    case QnRgnOp::Xor:
        return Combine<XorRows>(a, b, out);
    }
}
