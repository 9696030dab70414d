// Writes a region's list band by band, top to bottom, keeping it in the one
// form regions hold: spans of a band that touch become one rectangle, a band
// without spans is left out, and a band alike to the band it meets above is
// joined to that one. Every region operation and every shape builder hands
// its bands to this writer.
#pragma once

#include "render/RectList.h"
#include "render/Rgn.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

class QnBandWriter {
public:
    explicit QnBandWriter(size_t expected = 0) { list_.reserve(expected); }

    // Bands must come in order: each starts at or below where the last ended.
    void BeginBand(int32_t top, int32_t bottom)
    {
        top_ = top;
        bottom_ = bottom;
        bandStart_ = list_.size();
    }

    // Spans of a band come in order of left, each non-empty; one that
    // touches or overlaps the span before joins it.
    void AddSpan(int32_t left, int32_t right)
    {
        if (list_.size() > bandStart_ && left <= list_.back().right)
            list_.back().right = std::max(list_.back().right, right);
        else
            list_.push_back(QnRect{left, top_, right, bottom_});
    }

    // The fast forms for the region operations, for spans that neither
    // touch nor overlap the one before: one at a time, or after room for n
    // more is made.
    void PushSpan(int32_t left, int32_t right) { list_.push_back(QnRect{left, top_, right, bottom_}); }
    void ReserveSpans(size_t n) { list_.reserve(list_.size() + n); }
    void PushReservedSpan(int32_t left, int32_t right)
    {
        list_.push_back_reserved(QnRect{left, top_, right, bottom_});
    }

    void EndBand()
    {
        const size_t n = list_.size() - bandStart_;
        if (n == 0)
            return;
        if (lastBand_ != kNone && list_[lastBand_].bottom == top_ && bandStart_ - lastBand_ == n
            && SameSpans(lastBand_, bandStart_, n)) {
            for (size_t i = lastBand_; i < bandStart_; ++i)
                list_[i].bottom = bottom_;
            list_.truncate(bandStart_);
            return;
        }
        lastBand_ = bandStart_;
    }

    // The rows top .. bottom of a band of a region, as they are.
    void CopyBand(const QnRect* first, const QnRect* last, int32_t top, int32_t bottom)
    {
        BeginBand(top, bottom);
        ReserveSpans(size_t(last - first));
        for (const QnRect* r = first; r != last; ++r)
            PushReservedSpan(r->left, r->right);
        EndBand();
    }

    // Whole bands of a region that neither meet nor are alike to the band
    // written last (they came after it in a region's own list).
    void CopyBands(std::span<const QnRect> bands)
    {
        if (bands.empty())
            return;
        size_t last = bands.size() - 1;
        while (last > 0 && bands[last - 1].top == bands.back().top)
            --last;
        lastBand_ = list_.size() + last;
        list_.append(bands.data(), bands.size());
        bandStart_ = list_.size();
    }

    // The region written; its box is the bounding box of its rectangles.
    QnRgn Finish()
    {
        QnRgn rgn = Finish(QnRect{});
        rgn.RecomputeBox();
        return rgn;
    }

    // The region written, with a box known to hold it.
    QnRgn Finish(const QnRect& box)
    {
        list_.shrink_if_loose();
        QnRgn rgn;
        rgn.list_ = std::move(list_);
        rgn.box_ = box;
        return rgn;
    }

private:
    static constexpr size_t kNone = ~size_t(0);

    bool SameSpans(size_t a, size_t b, size_t n) const
    {
        for (size_t i = 0; i < n; ++i)
            if (list_[a + i].left != list_[b + i].left || list_[a + i].right != list_[b + i].right)
                return false;
        return true;
    }

    QnRectList list_;
    int32_t top_ = 0;
    int32_t bottom_ = 0;
    size_t bandStart_ = 0;
    size_t lastBand_ = kNone;
};
