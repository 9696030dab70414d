/*
 * A scanline seed fill over bit masks of a 24-bit DIB, and its conversion to a region. FindRegion
 * sets up the range and the masks, then pops seeds from a stack. Each seed is widened to the whole
 * run of in-range, unfound pixels in its row, that run is marked found, and the rows above and
 * below get one seed for each open run beneath it. InsideRow computes a row's range bits the first
 * time the row is used. GetRegion reads the found mask only within the bounds the fill kept, and
 * turns its rows over into top-down bands.
 */
#include "editor/operations/RgnFinder.h"

#include "editor/operations/BitRows.h"
#include "render/RgnBandWriter.h"

#include <algorithm>
#include <cstring>

const uint64_t* CRgnFinder::InsideRow(int32_t y)
{
    uint64_t* row = inside_.data() + size_t(y) * words_;
    if (insideReady_[size_t(y)])
        return row;
    insideReady_[size_t(y)] = 1;
    // Each channel tested by one unsigned comparison, the three joined
    // without branches: on noise, whether a pixel is in range cannot be
    // guessed.
    const uint32_t blueSpan = uint32_t(highBlue_ - lowBlue_), greenSpan = uint32_t(highGreen_ - lowGreen_),
                   redSpan = uint32_t(highRed_ - lowRed_);
    const uint8_t* p = bits_ + size_t(y) * stride_;
    for (size_t w = 0; w < words_; ++w) {
        // The last word covers only what is left of the width: for width 70, word 1 tests 6
        // pixels.
        const int n = int(std::min<size_t>(64, size_t(width_) - w * 64));
        uint64_t word = 0;
        for (int i = 0; i < n; ++i, p += 3) {
            // A value below the low end wraps to a huge unsigned number, so one test catches both
            // sides: with low 90 and high 150 the span is 60; 80 gives 80 - 90, which wraps far
            // above 60, while 150 gives exactly 60 and is in.
            const bool in = (uint32_t(p[0] - lowBlue_) <= blueSpan) & (uint32_t(p[1] - lowGreen_) <= greenSpan)
                & (uint32_t(p[2] - lowRed_) <= redSpan);
            word |= uint64_t(in) << i;
        }
        row[w] = word; // the bits past the width stay clear, so no run passes the edge
    }
    return row;
}

void CRgnFinder::FindRegion(const platform::BITMAPINFOHEADER* dib, int32_t x, int32_t y, platform::COLORREF low,
                            platform::COLORREF high)
{
    bits_ = reinterpret_cast<const uint8_t*>(dib) + dib->biSize;
    width_ = std::max(dib->biWidth, 0);
    height_ = std::max(dib->biHeight, 0);
    stride_ = (size_t(width_) * 3 + 3) / 4 * 4;
    words_ = (size_t(width_) + 63) / 64;
    lowRed_ = int(low & 0xFF), lowGreen_ = int(low >> 8 & 0xFF), lowBlue_ = int(low >> 16 & 0xFF);
    highRed_ = int(high & 0xFF), highGreen_ = int(high >> 8 & 0xFF), highBlue_ = int(high >> 16 & 0xFF);
    const size_t maskWords = words_ * size_t(height_);
    // Reserve keeps old contents, so found_ is cleared by hand; inside_ is not, because
    // insideReady_ records which of its rows hold data.
    found_.Reserve(maskWords);
    inside_.Reserve(maskWords);
    if (maskWords)
        std::memset(found_.data(), 0, maskWords * sizeof(uint64_t));
    insideReady_.assign(size_t(height_), 0);
    boundLeft_ = boundTop_ = 0;
    boundRight_ = boundBottom_ = -1;
    work_.clear();
    // A channel whose range is turned over holds no value (the test below
    // by one comparison would take it for nearly all).
    const bool noRange = lowRed_ > highRed_ || lowGreen_ > highGreen_ || lowBlue_ > highBlue_;
    if (noRange || x < 0 || y < 0 || x >= width_ || y >= height_ || !(InsideRow(y)[x >> 6] >> (x & 63) & 1))
        return;
    work_.push({x, y});
    boundLeft_ = boundRight_ = x;
    boundTop_ = boundBottom_ = y;

    while (!work_.empty()) {
        const Seed seed = work_.pop();
        const uint64_t* inside = InsideRow(seed.y);
        uint64_t* found = FoundRow(seed.y);
        // One run can be pushed more than once, by each run next to it that reaches it; the first
        // pop marks it and the later ones stop here.
        if (found[seed.x >> 6] >> (seed.x & 63) & 1)
            continue; // a span marked since this seed was pushed
        const auto open = [inside, found](size_t w) { return inside[w] & ~found[w]; };
        // PushRuns sees only the part of a neighbour run that lies under the pushing run; walking
        // left and right here finds its full length, past either end.
        const int32_t left = BitRunLeft(open, seed.x), right = BitRunRight(open, words_, seed.x);
        SetBitRun(found, left, right);
        boundLeft_ = std::min(boundLeft_, left);
        boundRight_ = std::max(boundRight_, right);
        boundTop_ = std::min(boundTop_, seed.y);
        boundBottom_ = std::max(boundBottom_, seed.y);
        if (seed.y + 1 < height_)
            PushRuns(seed.y + 1, left, right);
        if (seed.y > 0)
            PushRuns(seed.y - 1, left, right);
    }
    // Gives the seed stack's memory back for the next fill instead of keeping it with this finder.
    work_.Release();
}

void CRgnFinder::PushRuns(int32_t y, int32_t left, int32_t right)
{
    const uint64_t* inside = InsideRow(y);
    const uint64_t* found = FoundRow(y);
    ForEachBitRun([inside, found](size_t w) { return inside[w] & ~found[w]; }, left, right,
                  [this, y](int32_t start, int32_t) { work_.push({start, y}); });
}

void CRgnFinder::GetRegion(QnRgn* out) const
{
    // Right below left means the fill never started.
    if (boundRight_ < boundLeft_) {
        *out = QnRgn();
        return;
    }
    // Counted first, the rectangles go straight into a list of their size
    // instead of one that grows by doubling.
    size_t runs = 0;
    for (int32_t y = boundTop_; y <= boundBottom_; ++y) {
        const uint64_t* row = FoundRow(y);
        runs += CountBitRuns([row](size_t w) { return row[w]; }, boundLeft_, boundRight_);
    }
    // Picture rows run top-down: from the DIB's last row to its first.
    QnBandWriter writer(runs);
    for (int32_t y = boundBottom_; y >= boundTop_; --y) {
        const uint64_t* row = FoundRow(y);
        // DIB row y becomes picture row height_ - 1 - y: in a 5-row picture, DIB row 0 is the band
        // from 4 to 5.
        writer.BeginBand(height_ - 1 - y, height_ - y);
        ForEachBitRun([row](size_t w) { return row[w]; }, boundLeft_, boundRight_,
                      [&writer](int32_t start, int32_t end) { writer.PushSpan(start, end); });
        writer.EndBand();
    }
    *out = writer.Finish();
}

QnRgn ColourRangeSelection(const std::vector<uint8_t>& dib, const QnPoint& seed, uint32_t colour,
                           int32_t tolerance)
{
    if (dib.size() < sizeof(platform::BITMAPINFOHEADER))
        return QnRgn();
    const auto* header = reinterpret_cast<const platform::BITMAPINFOHEADER*>(dib.data());
    const int32_t height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    if (seed.x < 0 || seed.y < 0 || seed.x >= header->biWidth || seed.y >= height)
        return QnRgn();
    uint32_t low = 0, high = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t c = int32_t((colour >> shift) & 0xFF);
        // Each channel is clamped to 0..255: red 250 with tolerance 10 gives 240 to 255.
        low |= uint32_t(std::max(0, c - tolerance)) << shift;
        high |= uint32_t(std::min(255, c + tolerance)) << shift;
    }
    CRgnFinder finder;
    // The seed comes in top-down picture rows and is turned over into the finder's DIB rows.
    finder.FindRegion(header, seed.x, height - 1 - seed.y, low, high);
    QnRgn found;
    finder.GetRegion(&found);
    return found;
}
