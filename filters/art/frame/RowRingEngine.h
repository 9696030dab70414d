// The engine base of the art filters: the filter area is filtered row by
// row, one host request per row, and the last few rows are kept in a ring
// so that a filter reads its neighbours without asking for a row twice.
// Each ring row holds the image row with margin pixels repeated beyond
// both ends. A preview shows the result's pixels at the crop's place: it
// reads the picture around the crop as far as the crop's pixels reach
// (their ring's rows and margins, whole rows for an engine whose rows run
// across, back to where a chain down the diagonal starts), runs the same
// rows over that region as the host's run does, and shows the crop's part.
//
// Ring coordinates, when image row y is read: ring row k (0 = oldest)
// holds image row max(top, y - (ring size - 1) + k), the area's top row
// standing for the rows above it (in a preview, the first row of the
// region read; the crop's own rows lie below as many rows as the ring
// reaches up); ring column j holds image column j - margin of the region
// filtered, the columns before it repeating the first pixel and those after
// it the last one, so that a picture and its mirror image see the same
// beyond their edges.
#pragma once

#include "filters/art/frame/KeptPreviewInput.h"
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
    // One picture row of a preview run over the region read: fed into the
    // ring, and the row it completes filtered, its crop part into the tile.
    virtual void PreviewRow(int32_t row);
    void RunOnHost() override;
    // Filters one row from the ring into out: the host's output row (row is
    // the image row) or a row of a preview's region (row is the tile row
    // it lies at, negative above the crop). The base copies the current
    // row.
    virtual void ProcessRow(uint8_t* out, int32_t row);
    void RunOnPreview(PreviewTile& tile) override;

    // The crop with what its pixels reach at the largest ring the
    // settings can ask (a setting changed later finds its rows), in strips
    // of a few rows where that is a band down the diagonal, or the crop
    // alone when the rows kept from an earlier fetch hold that already.
    std::vector<Rect> PreviewInput(const Rect& crop) const override;
    bool KeepPreviewInput(const Rect& crop, const Rect& part, const uint8_t* data, int32_t rowBytes) override;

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
    // preview then reads the area's whole rows.
    virtual bool RowsRunAcross() const { return false; }
    // Whether a pixel's output carries to the pixel below and right of it
    // (a chain down the diagonal from the area's top row or left column): a
    // preview then filters the rows above and the columns left of its crop
    // from where the chains through the crop start.
    virtual bool CarriesDownRight() const { return false; }

    // The columns of the row written (numbered as ProcessRow numbers rows)
    // whose pixels the run needs, from the row's first: all of them on the
    // host and where the rows run across; in a preview, those of the crop,
    // or for chains down the diagonal those of the chains through the crop.
    // An engine may filter those alone.
    struct Columns {
        int32_t from;
        int32_t to;
    };
    Columns NeededColumns(int32_t row) const;

    // The ring of the run under way, and the largest the engine's settings
    // can ask (an engine of a fixed ring need not say).
    struct RingShape {
        int32_t margin;
        int32_t ringSize;
        int32_t lag;
    };
    RingShape Ring() const { return {margin_, ringSize_, RowLag()}; }
    virtual RingShape LargestRing() const { return Ring(); }
    // What the pixels of crop read beyond it with the ring of the run under
    // way, or with the largest ring.
    virtual PreviewReach Reach(const Rect& crop, bool largest) const;
    // The rows and columns of the picture the pixels of crop read: the
    // crop with its reach, or for chains down the diagonal the band of the
    // diagonals through the crop, back to where they start.
    PreviewBand Band(const Rect& crop, bool largest) const;

    // The picture row of the row written (the image row on the host, the
    // tile row in a preview), and the picture column of its first pixel:
    // the same on the host and in a preview over the region around the crop.
    int32_t PictureRow(int32_t row) const { return preview_ && tile_ ? tile_->top + row : row; }
    int32_t PictureLeft() const { return preview_ && tile_ ? region_.left : record_->filterRect.left; }
    // The picture row a run feeds first: the area's top row on the host,
    // the region's in a preview.
    int32_t FirstRow() const { return preview_ && tile_ ? region_.top : record_->filterRect.top; }

    // Chooses the region a preview of the tile filters: the rectangle
    // around what the crop's pixels reach, when the kept rows hold that,
    // else the crop alone (a tile not fetched through the crop fetch). Of
    // a band, a row holds the picture's pixels in the band's columns only.
    void ChoosePreviewRegion();
    // The region's picture row y from its first column, and the bytes from
    // one region row to the next.
    const uint8_t* RegionRow(int32_t y);
    int32_t RegionRowBytes() const;
    // The crop of the preview under way.
    Rect Crop() const;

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
    // Pixels of a row: the filter width on the host, the region's width in
    // a preview.
    int32_t workWidth_ = 0;
    int32_t planes_ = 0;
    bool preview_ = false;
    PreviewTile* tile_ = nullptr;
    // The picture a preview filters, in picture coordinates, and whether
    // its rows are the kept ones (else the tile's).
    Rect region_{0, 0, 0, 0};
    bool regionKept_ = false;
    PreviewBand regionBand_;
    // The next image row to filter.
    int32_t currentRow_ = 0;
    bool ready_ = false;
    // The next HostRow asks the host for its row first.
    bool fetchPending_ = true;
    // The ring has not been primed with the first row yet.
    bool firstBand_ = true;

private:
    std::vector<std::vector<uint8_t>> ring_;
    // One filtered row of the region, of which the crop's part is shown.
    std::vector<uint8_t> regionRow_;
    // A row of a band, its columns at their places in the region's row.
    std::vector<uint8_t> bandRow_;
    KeptPreviewInput kept_;
};
