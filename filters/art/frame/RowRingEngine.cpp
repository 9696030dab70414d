#include "filters/art/frame/RowRingEngine.h"

#include "filters/art/frame/ArtModuleState.h"
#include "filters/frame/FilterModuleState.h"
#include "filters/frame/HostRoutines.h"
#include "filters/frame/PreviewTile.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Rows beyond this many bytes are refused rather than attempted: a margin
// read from damaged settings must not wrap the size.
constexpr int64_t kMaxRowBytes = int64_t{1} << 30;

// Rows of a band asked for at once: a strip is wider than its band's rows
// by as many pixels.
constexpr int32_t kBandStripRows = 32;
// Diagonals read beyond the band on either side, so that a crop moved by a
// few pixels finds its band read (a move up and left by as many columns as
// rows keeps its diagonals).
constexpr int32_t kBandSlack = 8;

PreviewBand Widened(PreviewBand band)
{
    if (band.slant != 0) {
        band.left -= kBandSlack;
        band.right += kBandSlack;
    }
    return band;
}

class WaitCursor {
public:
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            set_ = true;
        }
    }
    ~WaitCursor()
    {
        if (set_)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool set_ = false;
};

} // namespace

RowRingEngine::RowRingEngine(FilterRecord* record, int32_t margin, int32_t ringSize)
    : record_(record), margin_(margin), ringSize_(ringSize)
{
}

RowRingEngine::~RowRingEngine() = default;

void RowRingEngine::RestartRandom() { RestartArtRand(); }

bool RowRingEngine::Begin()
{
    FilterModuleState& state = FrameState();
    const FilterRecord& r = *record_;
    planes_ = r.planes;
    ChoosePreviewRegion();
    workWidth_ = preview_ && tile_ ? region_.right - region_.left : r.filterRect.right - r.filterRect.left;
    const int64_t rowBytes = int64_t{planes_} * (int64_t{workWidth_} + 2 * int64_t{margin_}) + 16;
    if (margin_ < 0 || ringSize_ < 1 || planes_ <= 0 || workWidth_ <= 0 || rowBytes > kMaxRowBytes) {
        End();
        state.result = memFullErr;
        return false;
    }
    try {
        ring_.assign(size_t(ringSize_), std::vector<uint8_t>(size_t(rowBytes), 0));
        regionRow_.assign(preview_ ? size_t(workWidth_) * size_t(planes_) : 0, 0);
        bandRow_.assign(preview_ && regionKept_ && regionBand_.slant != 0 ? size_t(workWidth_) * size_t(planes_) : 0,
                        0);
    } catch (const std::bad_alloc&) {
        End();
        state.result = memFullErr;
        return false;
    }
    ready_ = true;
    firstBand_ = true;
    state.result = 0;
    return true;
}

void RowRingEngine::End()
{
    ring_.clear();
    ring_.shrink_to_fit();
    regionRow_.clear();
    regionRow_.shrink_to_fit();
    bandRow_.clear();
    bandRow_.shrink_to_fit();
    ready_ = false;
    fetchPending_ = true;
}

void RowRingEngine::RotateRing() { std::rotate(ring_.begin(), ring_.begin() + 1, ring_.end()); }

void RowRingEngine::FillMargins(uint8_t* ringRow) const
{
    const size_t p = size_t(planes_);
    const uint8_t* first = ringRow + size_t(margin_) * p;
    const uint8_t* right = first + size_t(workWidth_ - 1) * p;
    for (int32_t i = 0; i < margin_; ++i) {
        std::memcpy(ringRow + size_t(i) * p, first, p);
        std::memcpy(ringRow + size_t(margin_ + workWidth_ + i) * p, right, p);
    }
}

void RowRingEngine::PutRow(int32_t k, const uint8_t* row)
{
    uint8_t* ringRow = RingRow(k);
    std::memcpy(ringRow + size_t(margin_) * size_t(planes_), row, size_t(workWidth_) * size_t(planes_));
    FillMargins(ringRow);
}

void RowRingEngine::RunOnHost()
{
    FilterModuleState& state = FrameState();
    FilterRecord& r = *record_;
    const Rect f = r.filterRect;
    preview_ = false;
    tile_ = nullptr;
    if (f.bottom <= f.top || f.right <= f.left || r.planes <= 0) {
        r.inRect = r.outRect = r.maskRect = Rect{0, 0, 0, 0};
        return;
    }
    if (!ready_) {
        RestartRandom();
        if (!Begin())
            return;
        currentRow_ = f.top;
    }
    r.inRect.left = r.outRect.left = f.left;
    r.inRect.right = r.outRect.right = f.right;
    r.inLoPlane = r.outLoPlane = 0;
    r.inHiPlane = r.outHiPlane = int16_t(r.planes - 1);
    r.maskRect = Rect{0, 0, 0, 0};
    r.inputRate = r.maskRate = PI_FIXED_ONE;

    WaitCursor wait;
    bool aborted = false;
    const int32_t end = f.bottom + RowLag();
    for (int32_t row = currentRow_; row < end; ++row) {
        if (r.progressProc)
            r.progressProc(row - f.top, end - f.top);
        if (r.abortProc && r.abortProc()) {
            aborted = true;
            break;
        }
        if (HostRow(row) != 0) {
            if (AdvanceDeferred())
                return; // the host delivers the row and calls Continue again
            break;
        }
    }
    r.inRect = r.outRect = Rect{0, 0, 0, 0};
    End();
    // The rows done stay filtered; the host learns of the abort from the
    // answer too, not only from its own state.
    if (aborted)
        state.result = userCanceledErr;
}

int32_t RowRingEngine::FetchHostRect(const Rect& in, const Rect& out)
{
    FilterModuleState& state = FrameState();
    FilterRecord& r = *record_;
    if (fetchPending_) {
        fetchPending_ = false;
        r.inRect = in;
        r.outRect = out;
        if (state.advanceHost() != 0) {
            if (!AdvanceDeferred())
                End();
            return 1;
        }
    }
    if (!r.inData || !r.outData) {
        // The host answered without the rectangles asked for.
        state.result = filterBadParameters;
        End();
        return 1;
    }
    return 0;
}

void RowRingEngine::FeedRow(const uint8_t* in)
{
    if (firstBand_) {
        for (int32_t k = 0; k < ringSize_; ++k)
            PutRow(k, in);
        firstBand_ = false;
    } else {
        RotateRing();
        PutRow(ringSize_ - 1, in);
    }
}

int32_t RowRingEngine::HostRow(int32_t row)
{
    FilterRecord& r = *record_;
    const Rect& f = r.filterRect;
    const int16_t in = int16_t(std::min<int32_t>(row, f.bottom - 1));
    // The rows read before the window reaches down far enough for the top
    // row only fill the ring; they leave the top row as the host gave it.
    const int32_t out = row - RowLag();
    const int16_t shown = int16_t(std::max<int32_t>(out, f.top));
    if (FetchHostRect(Rect{in, f.left, int16_t(in + 1), f.right}, Rect{shown, f.left, int16_t(shown + 1), f.right}) !=
        0)
        return 1;
    FeedRow(static_cast<const uint8_t*>(r.inData));
    if (out >= f.top)
        ProcessRow(static_cast<uint8_t*>(r.outData), out);
    fetchPending_ = true;
    currentRow_ = row + 1;
    return 0;
}

void RowRingEngine::PreviewRow(int32_t row)
{
    FeedRow(RegionRow(std::min<int32_t>(row, region_.bottom - 1)));
    const int32_t out = row - RowLag();
    const Rect crop = Crop();
    // Rows read before the window reaches the region's top row only fill
    // the ring; rows above the crop are filtered only for the chains that
    // carry into it.
    if (out < region_.top || (out < crop.top && !CarriesDownRight()))
        return;
    ProcessRow(regionRow_.data(), out - crop.top);
    if (out >= crop.top)
        std::memcpy(tile_->WorkingAt(0, out - crop.top),
                    regionRow_.data() + size_t(crop.left - region_.left) * size_t(planes_),
                    size_t(tile_->width) * size_t(planes_));
}

void RowRingEngine::ProcessRow(uint8_t* out, int32_t)
{
    std::memcpy(out, RingPixel(ringSize_ - 1, margin_), size_t(workWidth_) * size_t(planes_));
}

void RowRingEngine::RunOnPreview(PreviewTile& tile)
{
    if (!tile.unfiltered || !tile.working || tile.width <= 0 || tile.height <= 0)
        return;
    preview_ = true;
    tile_ = &tile;
    RestartRandom();
    if (Begin()) {
        const int32_t end = tile.top + tile.height + RowLag();
        for (int32_t row = region_.top; row < end; ++row)
            PreviewRow(row);
        End();
    }
    preview_ = false;
    tile_ = nullptr;
}

PreviewReach RowRingEngine::Reach(const Rect& crop, bool largest) const
{
    const RingShape ring = largest ? LargestRing() : Ring();
    PreviewReach reach{ring.margin, ring.margin, std::max(0, ring.ringSize - 1 - ring.lag), std::max(0, ring.lag)};
    const Rect& f = record_->filterRect;
    if (RowsRunAcross())
        reach.left = reach.right = f.right - f.left;
    if (CarriesDownRight()) {
        reach.left += std::max(0, crop.bottom - 1 - f.top);
        reach.above += std::max(0, crop.right - 1 - f.left);
    }
    return reach;
}

PreviewBand RowRingEngine::Band(const Rect& crop, bool largest) const
{
    const Rect& f = record_->filterRect;
    const PreviewReach reach = Reach(crop, largest);
    if (!CarriesDownRight())
        return PreviewBand::Of(reach.Around(crop, f), f);
    // At row y the chains through the crop run in the columns from
    // y + crop.left - (crop.bottom - 1) to y + crop.right - 1 - crop.top;
    // around them what the ring reads, above, below and to the sides.
    const RingShape ring = largest ? LargestRing() : Ring();
    const int64_t side = int64_t{ring.margin} + ring.ringSize + std::max(0, ring.lag);
    const Rect rows = reach.Around(crop, f);
    PreviewBand band;
    band.area = f;
    band.slant = 1;
    band.top = rows.top;
    band.bottom = rows.bottom;
    band.left = int32_t(std::clamp<int64_t>(int64_t{rows.top} + crop.left - (crop.bottom - 1) - side, INT16_MIN,
                                            INT16_MAX));
    band.right =
        int32_t(std::clamp<int64_t>(int64_t{rows.top} + crop.right - crop.top + side, INT16_MIN, INT16_MAX));
    // Rows above where the band leaves the area's left column hold no chain
    // through the crop.
    while (band.top < band.bottom && band.RowRight(band.top) <= f.left) {
        ++band.top;
        ++band.left;
        ++band.right;
    }
    return band;
}

std::vector<Rect> RowRingEngine::PreviewInput(const Rect& crop) const
{
    const PreviewBand in = Band(crop, true);
    if (kept_.Holds(in) || in.Empty())
        return {crop};
    return Widened(in).Strips(kBandStripRows);
}

bool RowRingEngine::KeepPreviewInput(const Rect& crop, const Rect& part, const uint8_t* data, int32_t rowBytes)
{
    // The crop alone, when what was kept holds what it reads.
    const PreviewBand in = Band(crop, true);
    return kept_.Holds(in) || kept_.Keep(Widened(in), part, data, rowBytes, record_->planes);
}

RowRingEngine::Columns RowRingEngine::NeededColumns(int32_t row) const
{
    if (!preview_ || !tile_ || RowsRunAcross())
        return {0, workWidth_};
    int32_t from = tile_->left - region_.left, to = from + tile_->width;
    if (CarriesDownRight()) {
        // The diagonals from the crop's bottom-left pixel to its top-right
        // one.
        const int32_t down = PictureRow(row) - tile_->top;
        from += down - (tile_->height - 1);
        to += down;
    }
    return {std::clamp(from, 0, workWidth_), std::clamp(to, 0, workWidth_)};
}

Rect RowRingEngine::Crop() const
{
    return Rect{int16_t(tile_->top), int16_t(tile_->left), int16_t(tile_->top + tile_->height),
                int16_t(tile_->left + tile_->width)};
}

void RowRingEngine::ChoosePreviewRegion()
{
    if (!preview_ || !tile_)
        return;
    const Rect crop = Crop();
    const Rect& f = record_->filterRect;
    const PreviewBand need = Band(crop, false);
    regionKept_ = tile_->planes == record_->planes && Holds(f, crop) && kept_.Holds(need);
    regionBand_ = need;
    region_ = regionKept_ ? need.Bounds() : crop;
}

const uint8_t* RowRingEngine::RegionRow(int32_t y)
{
    if (!regionKept_)
        return tile_->UnfilteredAt(0, y - tile_->top);
    if (regionBand_.slant == 0)
        return kept_.At(region_.left, y);
    // The band's columns of the row at their places; the others are never
    // read for the chains through the crop.
    const int32_t l = regionBand_.RowLeft(y), r = regionBand_.RowRight(y);
    std::memcpy(bandRow_.data() + size_t(l - region_.left) * size_t(planes_), kept_.At(l, y),
                size_t(r - l) * size_t(planes_));
    return bandRow_.data();
}

int32_t RowRingEngine::RegionRowBytes() const { return regionKept_ ? kept_.RowBytes() : tile_->unfilteredRowBytes; }
