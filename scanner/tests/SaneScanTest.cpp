// Scans from SANE's test back end through both transfers and the shapes a
// device may send its data in, checking the picture's size and the grid.
#include <gtest/gtest.h>

#include <pthread.h>

#include "scanner/SaneDevice.h"
#include "scanner/SaneLibrary.h"
#include "scanner/ScanExcept.h"
#include "scanner/ScanFrame.h"
#include "scanner/tests/SaneTestBackend.h"

namespace {

struct Case {
    const char* name;
    std::vector<std::string> settings;
    bool colour;
    int32_t width;  // 0: the usual 157
};

class CountingProgress : public QnScanProgress {
public:
    explicit CountingProgress(int32_t stopAt = -1) : stopAt_(stopAt) {}
    bool Step(int32_t done, int32_t total) override
    {
        last = done;
        this->total = total;
        ++calls;
        return stopAt_ < 0 || done < stopAt_;
    }
    int32_t last = 0, total = 0, calls = 0;

private:
    int32_t stopAt_;
};

void ExpectGrid(const QnScanFrame& frame)
{
    const int32_t channels = frame.Format().Channels();
    for (const auto& probe : SaneTestBackend::kProbes) {
        const uint8_t* pixel = frame.RowSamples(probe[1]) + probe[0] * channels;
        for (int32_t c = 0; c < channels; ++c)
            EXPECT_EQ(pixel[c], SaneTestBackend::GridAt(probe[0], probe[1]))
                << "at " << probe[0] << "," << probe[1] << " channel " << c;
    }
}

const Case kCases[] = {
    {"grey", {}, false, 0},
    {"colour", {}, true, 0},
    // Reads that end in the middle of a line.
    {"short reads", {"read-limit true", "read-limit-size 100"}, true, 0},
    // Lines longer than their pixels.
    {"padded lines", {"ppl-loss 3"}, false, 157 - 3},
    // Sixteen bits a sample, in the machine's order.
    {"16 bit", {"depth 16"}, true, 0},
    // Line art: a bit a pixel, set for black.
    {"1 bit", {"depth 1"}, false, 0},
    // Colour in three frames, one per primary.
    {"three pass", {"three-pass true"}, true, 0},
    // The height is known only at the end.
    {"hand scanner", {"hand-scanner true"}, false, 216},
};

}  // namespace

TEST(SaneScan, DeliversTheGridThroughBothTransfers)
{
    for (const Case& c : kCases) {
        for (QnScanTransfer transfer : {QnScanTransfer::WholeFrame, QnScanTransfer::LineByLine}) {
            SCOPED_TRACE(std::string(c.name) + (transfer == QnScanTransfer::WholeFrame ? " whole" : " lines"));
            SaneTestBackend backend(c.settings);
            QnSaneLibrary sane;
            QnSaneDevice device(SaneTestBackend::kDevice);
            device.SetColour(c.colour);
            device.SetResolution(50);
            QnScanFrame frame;
            CountingProgress progress;
            device.Scan(frame, transfer, &progress);
            EXPECT_EQ(frame.Format().width, c.width ? c.width : SaneTestBackend::kWidth);
            if (std::string(c.name) != "hand scanner") {
                EXPECT_EQ(frame.Format().height, SaneTestBackend::kHeight);
            }
            EXPECT_GT(frame.Format().height, 190);
            EXPECT_EQ(frame.Format().colour, c.colour);
            EXPECT_EQ(frame.Format().dpi, 50);
            EXPECT_GT(progress.calls, 0);
            ExpectGrid(frame);
        }
    }
}

TEST(SaneScan, StoppedMidwayDeliversNothingAndTheDeviceScansAgain)
{
    SaneTestBackend backend(SaneTestBackend::kLarge);
    QnSaneLibrary sane;
    QnSaneDevice device(SaneTestBackend::kDevice);
    device.SetResolution(50);
    for (QnScanTransfer transfer : {QnScanTransfer::WholeFrame, QnScanTransfer::LineByLine}) {
        QnScanFrame frame;
        CountingProgress stopping(SaneTestBackend::kLargeSide / 2);
        EXPECT_THROW(device.Scan(frame, transfer, &stopping), QnScanCancelExcept);
        EXPECT_GE(stopping.last, SaneTestBackend::kLargeSide / 2);
        EXPECT_EQ(stopping.total, SaneTestBackend::kLargeSide);
        if (transfer == QnScanTransfer::WholeFrame) {
            EXPECT_EQ(frame.Format().height, 0) << "a stopped frame reached the sink";
        }

        QnScanFrame again;
        device.Scan(again, transfer, nullptr);
        EXPECT_EQ(again.Format().height, SaneTestBackend::kLargeSide);
        ExpectGrid(again);
    }
}

TEST(SaneScan, DeviceFailureIsAnErrorInWords)
{
    SaneTestBackend backend({"read-status-code \"SANE_STATUS_JAMMED\""});
    QnSaneLibrary sane;
    QnSaneDevice device(SaneTestBackend::kDevice);
    device.SetResolution(50);
    QnScanFrame frame;
    try {
        device.Scan(frame, QnScanTransfer::LineByLine, nullptr);
        ADD_FAILURE() << "a jammed scanner delivered a picture";
    } catch (const QnScanExcept& e) {
        EXPECT_NE(std::string(e.what()).find("jammed"), std::string::npos)
            << "the error does not say jammed: " << e.what();
    }
}

// Back ends read in a thread they ask to be cancelled at any instruction,
// and cancel it at every scan's end, often while it leaves on its own: a
// thread stopped inside the C library keeps its locks and the scan never
// returns. In a program that scans, that request is deferred cancellation.
TEST(SaneScan, AReaderThreadIsCancelledOnlyWhereItWaits)
{
    static int typeAfterward = -1;
    pthread_t reader;
    ASSERT_EQ(pthread_create(
                  &reader, nullptr,
                  [](void*) -> void* {
                      int before = 0;
                      pthread_setcanceltype(PTHREAD_CANCEL_ASYNCHRONOUS, &before);
                      pthread_setcanceltype(PTHREAD_CANCEL_DEFERRED, &typeAfterward);
                      return nullptr;
                  },
                  nullptr),
              0);
    pthread_join(reader, nullptr);
    EXPECT_EQ(typeAfterward, PTHREAD_CANCEL_DEFERRED);
}

TEST(SaneScan, ListsTheTestDeviceOrNothing)
{
    {
        SaneTestBackend backend;
        QnSaneLibrary sane;
        const auto devices = sane.Devices();
        ASSERT_EQ(devices.size(), 1u);
        EXPECT_EQ(devices[0].name, SaneTestBackend::kDevice);
        QnSaneDevice device(SaneTestBackend::kDevice);
        EXPECT_TRUE(device.OffersColour());
        EXPECT_TRUE(device.OffersGrey());
        device.SetResolution(300);
        EXPECT_EQ(device.Resolution(), 300);
    }
    SaneTestBackend none({}, false);
    QnSaneLibrary sane;
    EXPECT_TRUE(sane.Devices().empty());
    EXPECT_THROW(QnSaneDevice("nosuch:0"), QnScanExcept);
}

TEST(ScanFrame, PackedDibIsBottomUpBlueGreenRed)
{
    QnScanFrame frame;
    frame.Begin({2, 2, true, 100});
    const uint8_t top[] = {255, 0, 0, 0, 255, 0};  // red, green
    const uint8_t bottom[] = {0, 0, 255, 9, 9, 9};  // blue, grey
    frame.Row(0, top);
    frame.Row(1, bottom);
    const std::vector<uint8_t> dib = frame.ToPackedDib();
    ASSERT_EQ(dib.size(), 40u + 2 * 8);
    const uint8_t bits[] = {255, 0, 0, 9, 9, 9, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(bits), std::end(bits), dib.begin() + 40));
    EXPECT_EQ(dib[14], 24);  // bits a pixel

    QnScanFrame grey;
    grey.Begin({1, 1, false, 100});
    const uint8_t level[] = {77};
    grey.Row(0, level);
    const std::vector<uint8_t> greyDib = grey.ToPackedDib();
    ASSERT_EQ(greyDib.size(), 40u + 256 * 4 + 4);
    EXPECT_EQ(greyDib[40 + 77 * 4], 77);
    EXPECT_EQ(greyDib[40 + 256 * 4], 77);
}
