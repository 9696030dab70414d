// The engine of the photo module's neighbourhood filters: the window each
// output pixel reads (columns x rows) follows the filter's parameters as a
// run begins, and is both the ring's margin and its size. The row routine
// sees the window's rows, oldest first, each from its first margin pixel.
//
// The window is centred on the pixel it writes, down the rows as across
// them: a row is written (rows - 1) / 2 rows after it is read, so that its
// window's middle row (row rows / 2 of the ring) is the row itself. Beyond
// the picture the window sees its edge rows and columns repeated.
#pragma once

#include "filters/art/frame/ArtParams.h"
#include "filters/art/frame/RowRingEngine.h"

#include <cstdint>
#include <vector>

struct PhotoWindow {
    int32_t columns;
    int32_t rows;
};

class WindowEngine : public RowRingEngine {
public:
    WindowEngine(FilterRecord* record, ArtParams* params);

    bool Begin() override;
    void ProcessRow(uint8_t* out, int32_t row) override;

protected:
    int32_t RowLag() const override { return (ringSize_ - 1) / 2; }
    RingShape LargestRing() const override;
    // The window of a run with these parameters, and the largest any
    // parameters ask.
    virtual PhotoWindow Window(const ArtParams& params) const = 0;
    virtual PhotoWindow LargestWindow() const = 0;
    // One output row's pixels from the window's rows (see the class
    // comment), all from the first pixel of the columns written.
    virtual void FilterRow(const uint8_t* const* rows, uint8_t* out, int32_t row, Columns columns) const = 0;

    ArtParams* params_;

private:
    std::vector<const uint8_t*> rows_;
};
