/*
 * Checks the figures a SANE device reports for a frame before any memory is sized from them, and
 * raises QnScanExcept with a message for the user when they fail. QnCheckSaneFrame checks the
 * format and depth, then that a line covers its pixels, then the picture size against the imexp
 * limits, then the padding bound. QnCheckScanRows also serves alone while rows arrive.
 */
#include "scanner/SaneFrameCheck.h"

#include <algorithm>
#include <string>

#include "imexp/ImExp.h"
#include "scanner/ScanExcept.h"

int QnSaneChannelOf(SANE_Frame frame)
{
    switch (frame) {
    case SANE_FRAME_RED: return 0;
    case SANE_FRAME_GREEN: return 1;
    case SANE_FRAME_BLUE: return 2;
    default: return -1;
    }
}

int32_t QnSaneSamplesOf(SANE_Frame frame)
{
    return frame == SANE_FRAME_RGB ? 3 : 1;
}

void QnScanCantRead(int line)
{
    QnScanExcept("The scanner sent a picture of a kind that can't be read.", line).raise();
}

void QnCheckScanRows(int32_t width, int64_t rows)
{
    if (!imexp::WithinPictureLimits(width, rows))
        QnScanExcept("The scanner sent a picture too large to be read (" + std::to_string(width) + " x " +
                         std::to_string(rows) + " pixels; at most " + std::to_string(imexp::PixelLimit()) +
                         " pixels are allowed).\nChoose a lower resolution and try again.",
                     __LINE__)
            .raise();
}

void QnCheckSaneFrame(const SANE_Parameters& p)
{
    const bool known = p.format == SANE_FRAME_GRAY || p.format == SANE_FRAME_RGB || QnSaneChannelOf(p.format) >= 0;
    if (!known || (p.depth != 1 && p.depth != 8 && p.depth != 16) || p.pixels_per_line <= 0)
        QnScanCantRead(__LINE__);
    // For example, 16-bit red-green-blue gives 3 * 16 = 48 bits a pixel.
    const int64_t bitsAPixel = int64_t(QnSaneSamplesOf(p.format)) * p.depth;
    // Computed in 64 bits so width times bits cannot overflow: 4 pixels of 16-bit colour need 4 *
    // 48 / 8 = 24 bytes a line.
    if (int64_t(p.bytes_per_line) * 8 < int64_t(p.pixels_per_line) * bitsAPixel)
        QnScanCantRead(__LINE__);
    // A height of zero or less, not yet known, counts as one row here.
    QnCheckScanRows(p.pixels_per_line, std::max<int64_t>(p.lines, 1));
    // A line is read whole before its pixels are taken: one that holds
    // more than its pixels and a padding asks for memory the picture never
    // needs.
    const int64_t pixelBytes = (int64_t(p.pixels_per_line) * bitsAPixel + 7) / 8;
    if (int64_t(p.bytes_per_line) > pixelBytes + kSaneLinePadding)
        QnScanCantRead(__LINE__);
}
