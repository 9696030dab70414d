// Reading a picture from devices that announce what they cannot deliver:
// each figure a device gives is checked before anything is taken for it,
// and a scan that ends short says so rather than passing for whole.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/QnLittleEndian.h"
#include "scanner/SaneFrameCheck.h"
#include "scanner/SaneRead.h"
#include "scanner/ScanExcept.h"
#include "scanner/ScanFrame.h"
#include "scanner/tests/ScriptedSane.h"

namespace {

ScriptedFrame Frame(SANE_Frame format, int32_t width, int32_t bytesPerLine, int32_t lines, int32_t linesSent,
                    bool last = true, int32_t depth = 8)
{
    ScriptedFrame frame;
    frame.parameters = {format, last ? SANE_TRUE : SANE_FALSE, bytesPerLine, width, lines, depth};
    frame.bytes.assign(size_t(bytesPerLine) * size_t(linesSent), 200);
    frame.chunk = 7;
    return frame;
}

struct Case {
    const char* name;
    std::vector<ScriptedFrame> frames;
    const char* error;  // a part of the message, or null for a picture
    int32_t height;     // of the picture delivered
};

const Case kCases[] = {
    {"three passes of 2^31 - 1 lines",
     {Frame(SANE_FRAME_RED, 4, 4, INT_MAX, 10, false), Frame(SANE_FRAME_GREEN, 4, 4, INT_MAX, 10, false),
      Frame(SANE_FRAME_BLUE, 4, 4, INT_MAX, 10)},
     "too large to be read (4 x 2147483647 pixels",
     0},
    {"a frame of 2^31 - 1 lines of 300 bytes",
     {Frame(SANE_FRAME_RGB, 100, 300, INT_MAX, 10)},
     "too large to be read (100 x 2147483647 pixels",
     0},
    {"one pixel in a line of 2 GiB", {Frame(SANE_FRAME_GRAY, 1, INT_MAX, 1, 0)}, "can't be read", 0},
    // At the default pixel limit a line of 1.5 GiB holds no more 16-bit
    // colour pixels than a picture may have.
    {"one 16-bit colour pixel in a line of 1.5 GiB",
     {Frame(SANE_FRAME_RGB, 1, 1536 << 20, 1, 0, true, 16)},
     "can't be read",
     0},
    {"16-bit colour lines with all the padding allowed",
     {Frame(SANE_FRAME_RGB, 4, 24 + kSaneLinePadding, 3, 3, true, 16)},
     nullptr,
     3},
    {"16-bit colour lines with a byte more",
     {Frame(SANE_FRAME_RGB, 4, 24 + kSaneLinePadding + 1, 3, 3, true, 16)},
     "can't be read",
     0},
    {"3 of 10 lines", {Frame(SANE_FRAME_GRAY, 4, 4, 10, 3)}, "stopped after 3 of the picture's 10 lines", 0},
    {"a three-pass scan whose blue pass stops short",
     {Frame(SANE_FRAME_RED, 4, 4, -1, 5, false), Frame(SANE_FRAME_GREEN, 4, 4, -1, 5, false),
      Frame(SANE_FRAME_BLUE, 4, 4, -1, 2)},
     "stopped after 2 of the picture's 5 lines",
     0},
    {"a grey frame followed by a red one",
     {Frame(SANE_FRAME_GRAY, 4, 4, 5, 5, false), Frame(SANE_FRAME_RED, 4, 4, 5, 5)},
     nullptr,
     5},
    {"a three-pass scan without its blue pass",
     {Frame(SANE_FRAME_RED, 4, 4, 5, 5, false), Frame(SANE_FRAME_GREEN, 4, 4, 5, 5)},
     "can't be read",
     0},
    {"all 10 lines, padded", {Frame(SANE_FRAME_GRAY, 4, 6, 10, 10)}, nullptr, 10},
    {"more lines than announced", {Frame(SANE_FRAME_GRAY, 4, 4, 10, 12)}, nullptr, 10},
    {"a height known only at the end", {Frame(SANE_FRAME_GRAY, 4, 4, -1, 3)}, nullptr, 3},
    {"a height known only at the end, and no line", {Frame(SANE_FRAME_GRAY, 4, 4, -1, 0)}, "sent no picture", 0},
};

}  // namespace

TEST(SaneRead, RefusesWhatTheDeviceCannotDeliverAndTellsOfAShortScan)
{
    for (const Case& c : kCases) {
        for (QnScanTransfer transfer : {QnScanTransfer::WholeFrame, QnScanTransfer::LineByLine}) {
            SCOPED_TRACE(std::string(c.name) + (transfer == QnScanTransfer::WholeFrame ? " whole" : " lines"));
            ScriptedSane device(c.frames);
            QnScanFrame frame;
            try {
                QnSaneRead(device, 100, transfer, frame, nullptr);
                if (c.error) {
                    ADD_FAILURE() << "a picture of " << frame.Format().height << " rows was delivered";
                } else {
                    EXPECT_EQ(frame.Format().height, c.height);
                    EXPECT_EQ(frame.RowSamples(c.height - 1)[0], 200);
                }
            } catch (const QnScanExcept& e) {
                EXPECT_TRUE(c.error && std::string(e.what()).find(c.error) != std::string::npos) << e.what();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the scan ended with " << e.what();
            }
            EXPECT_GE(device.cancels, 1) << "the scan was not ended on the device";
        }
    }
}

// A device may report any number as its resolution: the scanned picture
// keeps the ones a scanner can have, in pixels per metre, and no resolution
// (0) for the others.
TEST(SaneRead, ThePictureKeepsOnlyAResolutionAScannerCanHave)
{
    const struct {
        int32_t dpi;
        int32_t dibDpi;
        int32_t pelsPerMeter;
    } cases[] = {
        {300, 300, 11811}, {1, 1, 39},       {32767, 32767, 1290039}, {32768, 0, 0}, {21474837, 0, 0},
        {INT_MAX, 0, 0},   {0, 0, 0},        {-1, 0, 0},              {-300, 0, 0},  {INT_MIN, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        ScriptedSane device({Frame(SANE_FRAME_GRAY, 4, 4, 2, 2)});
        QnScanFrame frame;
        QnSaneRead(device, c.dpi, QnScanTransfer::WholeFrame, frame, nullptr);
        EXPECT_EQ(frame.Format().dpi, c.dibDpi);
        const std::vector<uint8_t> dib = frame.ToPackedDib();
        ASSERT_GE(dib.size(), 32u);
        EXPECT_EQ(int32_t(QnGetLE32(dib.data() + 24)), c.pelsPerMeter);
        EXPECT_EQ(int32_t(QnGetLE32(dib.data() + 28)), c.pelsPerMeter);
    }
}
