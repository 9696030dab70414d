/*
 * Fixes the ring's size and margin from the subclass's window at Begin and copies them into the
 * parameter block. For each output row it points at every ring row from the first needed column,
 * then calls FilterRow.
 */
#include "filters/photo/WindowEngine.h"

WindowEngine::WindowEngine(FilterRecord* record, ArtParams* params) : RowRingEngine(record, 1, 1), params_(params) {}

bool WindowEngine::Begin()
{
    const PhotoWindow w = Window(params_ ? *params_ : ArtParams{});
    margin_ = w.columns;
    ringSize_ = w.rows;
    if (params_) {
        params_->ringMargin = w.columns;
        params_->ringSize = w.rows;
    }
    rows_.assign(size_t(ringSize_), nullptr);
    return RowRingEngine::Begin();
}

RowRingEngine::RingShape WindowEngine::LargestRing() const
{
    const PhotoWindow w = LargestWindow();
    return {w.columns, w.rows, (w.rows - 1) / 2};
}

void WindowEngine::ProcessRow(uint8_t* out, int32_t row)
{
    const Columns columns = NeededColumns(row);
    // Skip is counted in bytes, as columns times planes, and it applies to both the inputs and the
    // output.
    const size_t skip = size_t(columns.from) * size_t(planes_);
    for (int32_t k = 0; k < ringSize_; ++k)
        rows_[size_t(k)] = RingRow(k) + skip;
    FilterRow(rows_.data(), out + skip, row, columns);
}
