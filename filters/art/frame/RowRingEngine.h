// The engine base of the art filters: the filter area is filtered row by
// row, one host request per row, and the last few rows are kept in a ring
// so that a filter reads its neighbours without asking for a row twice.
// Each ring row holds the image row with margin pixels repeated beyond
// both ends. The preview runs the same rows over the tile, or, for an
// engine whose rows run across the whole row, over the picture's rows
// around the tile, of which it shows the tile's part.
//
// Ring coordinates, when image row y is read: ring row k (0 = oldest)
// holds image row max(top, y - (ring size - 1) + k), the area's top row
// standing for the rows above it (in a preview the tile's top row, or the
// first of the rows read around the tile); ring column j holds image
// column j - margin of the filter area, the columns before it repeating
// the first pixel and those after it the last one, so that a picture and
// its mirror image see the same beyond their edges.
#pragma once

#include "filters/frame/FilterEngine.h"
#include "filters/frame/PreviewTile.h"
#include "filters/sdk/PIFilter.h"

#include <cstdint>
#include <vector>

class RowRingEngine : public FilterEngine {
public:
    RowRingEngine(FilterRecord* record, int32_t margin, int32_t ringSize);
    ~RowRingEngine() override;

    // Allocates the ring for the run about to start; false (and the result
    // word memFullErr) when memory runs out.
    virtual bool Begin();
    virtual void End();
    // One image row on the host: 0 when the row is done, nonzero when the
    // run must return to the host (a row awaited by Continue, or a failure
    // left in the result word).
    virtual int32_t HostRow(int32_t row);
    // One tile row of a preview run.
    virtual void PreviewRow(int32_t row);
    void RunOnHost() override;
    // Filters one row from the ring into out: the host's output row (row is
    // the image row) or the tile's working row (row is the tile row). The
    // base copies the current row.
    virtual void ProcessRow(uint8_t* out, int32_t row);
    void RunOnPreview(PreviewTile& tile) override;

    // For an engine whose rows run across the whole row, the filter area's
    // whole rows from the ring's rows above the crop (the ring as it
    // stands) to those below it.
    Rect PreviewInput(const Rect& crop) const override;
    bool KeepPreviewInput(const Rect& input, const uint8_t* data, int32_t rowBytes) override;

    int32_t Margin() const { return margin_; }
    int32_t RingSize() const { return ringSize_; }
    bool Ready() const { return ready_; }

protected:
    // Asks the host for the rectangles in and out unless they were asked
    // for already (a deferred request the host has since delivered): 0 when
    // inData and outData hold them, nonzero when the run must return to the
    // host.
    int32_t FetchHostRect(const Rect& in, const Rect& out);
    // The image row in goes into the ring: the first row of a run, on the
    // host and in a preview alike, into every ring row (it stands for the
    // rows above it), later rows after the ring rotates.
    virtual void FeedRow(const uint8_t* in);
    // Rows the row written trails the row read: a filter whose window is
    // centred on the pixel it writes reads that many rows below it. A run
    // then goes as many rows past the last one, which reads it again, as if
    // the rows below the area repeated its bottom row.
    virtual int32_t RowLag() const { return 0; }
    // Whether a row's pixels depend on the whole of the row (a state
    // carried along it, random numbers drawn for every pixel of it): a
    // preview then filters the picture's rows as the run on the host does,
    // across the whole area, and shows the crop's part of them.
    virtual bool RowsRunAcross() const { return false; }

    // The picture row of the row written (the image row on the host, the
    // tile row in a preview), and the picture column of its first pixel:
    // the same on the host and at the preview crop's place in the picture.
    int32_t PictureRow(int32_t row) const { return preview_ && tile_ ? tile_->top + row : row; }
    int32_t PictureLeft() const { return preview_ && tile_ && !acrossRows_ ? tile_->left : record_->filterRect.left; }

    // Ring row k (0 = oldest) at ring column 0, the first margin pixel.
    uint8_t* RingRow(int32_t k) { return ring_[size_t(k)].data(); }
    // The pixel at ring column j of ring row k.
    uint8_t* RingPixel(int32_t k, int32_t j) { return RingRow(k) + size_t(j) * size_t(planes_); }
    // The oldest row pointer moves to the last place.
    void RotateRing();
    // Copies one row of pixels into ring row k and repeats its edges into
    // the margins.
    void PutRow(int32_t k, const uint8_t* row);
    void FillMargins(uint8_t* ringRow) const;
    // Starts the module's random sequence over for a run.
    static void RestartRandom();

    FilterRecord* record_;
    int32_t margin_;
    int32_t ringSize_;
    // Pixels of a row: the filter width on the host and in a preview whose
    // rows run across, the tile width in other previews.
    int32_t workWidth_ = 0;
    int32_t planes_ = 0;
    bool preview_ = false;
    // The preview under way filters the kept rows across the whole area.
    bool acrossRows_ = false;
    PreviewTile* tile_ = nullptr;
    // The next image row to filter.
    int32_t currentRow_ = 0;
    bool ready_ = false;
    // The next HostRow asks the host for its row first.
    bool fetchPending_ = true;
    // The ring has not been primed with the first row yet.
    bool firstBand_ = true;

private:
    // Whether the kept rows hold what a preview of the tile reads.
    bool KeptRowsHold(const PreviewTile& tile) const;
    // The preview's rows filtered from the kept rows as the host's run
    // filters them (memFullErr when memory runs out).
    void PreviewAcrossRows();

    std::vector<std::vector<uint8_t>> ring_;
    // The picture's rows a preview whose rows run across reads, and where
    // they lie.
    std::vector<uint8_t> kept_;
    Rect keptRect_{0, 0, 0, 0};
};
