// What the frame asks of a filter's engine: filtering the host's picture
// band by band (resumed by further Continue calls when the host delivers
// bands itself) and filtering the preview tile.
#pragma once

#include "filters/sdk/PIFilter.h"

#include <cstdint>
#include <vector>

class PreviewTile;

class FilterEngine {
public:
    virtual ~FilterEngine() = default;

    // Filters the filter area on the host; leaves failures, a user abort or
    // a deferred band in the module state and returns to the host.
    virtual void RunOnHost() = 0;
    // Filters the tile's unfiltered copy into its working copy.
    virtual void RunOnPreview(PreviewTile& tile) = 0;

    // What a preview of crop reads from the host, the rectangles in the
    // order asked for: the crop itself, unless the engine's pixels depend on
    // more of the picture. Each holds the crop's columns in the crop's rows
    // it holds, from where the tile is copied.
    virtual std::vector<Rect> PreviewInput(const Rect& crop) const { return {crop}; }
    // Keeps what the host delivered for one rectangle part of
    // PreviewInput(crop) (rows of rowBytes bytes) where the engine needs
    // more than the crop; false when memory runs out.
    virtual bool KeepPreviewInput(const Rect&, const Rect&, const uint8_t*, int32_t) { return true; }

    // Set by the dispatcher before every host run.
    bool running = false;
};
