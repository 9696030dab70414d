// A picture's stored lines handed to a ReadTarget where the file's
// orientation (the TIFF and Exif codes 1 to 8) says they show: mirrored,
// turned half round, or standing as columns (codes 5 to 8, whose pictures
// are gathered whole before their first row can go out).
#pragma once

#include "base/QnHugePages.h"
#include "imexp/ReadTarget.h"

#include <cstdint>
#include <vector>

namespace imexp {

class OrientedTarget {
public:
    // orientation: the file's code; anything else shows as stored.
    OrientedTarget(ReadTarget& target, uint16_t orientation);

    // Whether the stored rows show as columns (codes 5 to 8): the picture
    // shows height x width.
    bool Turned() const { return across_; }
    // Announces a picture of width x height stored pixels, at the size it
    // shows, as ReadTarget::Begin, for its stored lines to follow.
    void Begin(uint32_t width, uint32_t height, int type, const PALETTEENTRY* palette, int count, int32_t hdpi,
               int32_t vdpi);
    // The same announcement where no lines follow (a header read for the
    // size alone).
    void Announce(uint32_t width, uint32_t height, int type, const PALETTEENTRY* palette, int count, int32_t hdpi,
                  int32_t vdpi);
    // Where the decoder puts stored line y (a padded row of the type at the
    // stored width) before it calls Put(y).
    uint8_t* Line(uint32_t y);
    void Put(uint32_t y);
    // After the last line: the rows of a picture stored across go out.
    void End();

private:
    ReadTarget& target_;
    bool across_ = false, mirrorX_ = false, mirrorY_ = false;
    uint32_t width_ = 0, height_ = 0;
    int bits_ = 0;
    size_t lineBytes_ = 0;
    // One line to mirror.
    std::vector<uint8_t> line_;
    // The whole stored picture to turn, in huge pages: a photograph's
    // megabytes are written once, and page by page they would cost more
    // than the turn.
    QnHugePageBuffer stored_;
};

} // namespace imexp
