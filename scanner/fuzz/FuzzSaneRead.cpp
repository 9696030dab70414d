// A scan from a device that announces and sends anything (FuzzScan.h):
// the read refuses it in words, or is stopped, or hands the sink one whole
// picture within the limits, every row once and in order; nothing else
// leaves it, and the scan is always ended on the device.
#include <cstdint>

#include "imexp/ImExp.h"
#include "scanner/SaneRead.h"
#include "scanner/ScanExcept.h"
#include "scanner/fuzz/FuzzScan.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Reads every sample it is given, so that a short row shows up under
// AddressSanitizer.
class CheckingSink : public QnScanSink {
public:
    void Begin(const QnScanFormat& format) override
    {
        Check(!begun_ && imexp::WithinPictureLimits(format.width, format.height));
        begun_ = true;
        format_ = format;
    }
    void Row(int32_t y, const uint8_t* samples) override
    {
        Check(begun_ && y == rows_);
        ++rows_;
        unsigned sum = 0;
        for (size_t i = 0; i < size_t(format_.width) * size_t(format_.Channels()); ++i)
            sum += samples[i];
        sum_ = sum_ + sum;
    }
    bool Whole() const { return begun_ && rows_ == format_.height; }

private:
    QnScanFormat format_;
    bool begun_ = false;
    int32_t rows_ = 0;
    volatile unsigned sum_ = 0;
};

class StoppingProgress : public QnScanProgress {
public:
    explicit StoppingProgress(uint16_t stopAt) : stopAt_(stopAt) {}
    bool Step(int32_t done, int32_t total) override
    {
        Check(done >= 0 && total >= 0);
        return stopAt_ == 0 || ++steps_ < stopAt_;
    }

private:
    uint16_t stopAt_;
    uint16_t steps_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Keep pictures small enough that the fuzzer spends its time on the
    // device's figures rather than on memory.
    imexp::SetPixelLimit(1 << 22);
    FuzzScan scan = FuzzScanCoder::Decode({data, size});
    ScriptedSane device(std::move(scan.frames));
    CheckingSink sink;
    StoppingProgress progress(scan.stopAtStep);
    try {
        QnSaneRead(device, 100, scan.transfer, sink, &progress);
        Check(sink.Whole());
    } catch (const QnScanExcept& e) {
        Check(*e.what() != '\0');
    } catch (const QnScanCancelExcept&) {
    }
    Check(device.cancels > 0);
    return 0;
}
