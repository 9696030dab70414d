#include "scanner/SaneRead.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "scanner/SaneFrameCheck.h"
#include "scanner/SaneResolution.h"
#include "scanner/SaneSamples.h"
#include "scanner/ScanExcept.h"

namespace {

// Bytes asked for at once when the whole frame is read.
constexpr size_t kFrameBlock = size_t(1) << 20;

[[noreturn]] void Fail(SANE_Status status, int line)
{
    if (status == SANE_STATUS_CANCELLED)
        QnScanCancelExcept(line).raise();
    QnScanExcept(std::string("The scanner stopped: ") + sane_strstatus(status), line).raise();
}

// Cancel ends a scan on the device whether it finished or not.
struct EndScan {
    QnSaneCalls& device;
    ~EndScan() { device.Cancel(); }
};

class Reader {
public:
    Reader(QnSaneCalls& device, int32_t dpi, QnScanTransfer transfer, QnScanSink& sink, QnScanProgress* progress)
        : device_(device), transfer_(transfer), sink_(sink), progress_(progress)
    {
        // A device may report any number; the picture keeps none that no
        // scanner can have.
        format_.dpi = QnScanDpi(dpi);
    }

    void Run()
    {
        for (int pass = 0;; ++pass) {
            const SANE_Status status = device_.Start();
            if (status != SANE_STATUS_GOOD)
                Fail(status, __LINE__);
            SANE_Parameters p{};
            if (device_.GetParameters(&p) != SANE_STATUS_GOOD)
                Fail(SANE_STATUS_IO_ERROR, __LINE__);
            TakeParameters(p, pass);
            ReadFrame();
            // A grey or colour frame is the whole picture, whatever the
            // device says of frames to come.
            if (p.last_frame || passes_ == 1 || pass == 2)
                break;
        }
        if (passes_ == 3 && coloursSeen_ != 0b111)
            QnScanCantRead(__LINE__);
        if (!begun_) {
            format_.height = framedRows_;
            sink_.Begin(format_);
            const size_t rowSize = size_t(format_.width) * size_t(format_.Channels());
            for (int32_t y = 0; y < format_.height; ++y)
                sink_.Row(y, frame_.data() + size_t(y) * rowSize);
        }
    }

private:
    void TakeParameters(const SANE_Parameters& p, int pass)
    {
        QnCheckSaneFrame(p);
        const int channel = QnSaneChannelOf(p.format);
        const int32_t lines = std::max<int32_t>(p.lines, 0);
        if (pass == 0) {
            format_.width = p.pixels_per_line;
            format_.colour = p.format != SANE_FRAME_GRAY;
            passes_ = channel >= 0 ? 3 : 1;
            lines_ = lines;
        } else if (channel < 0 || (coloursSeen_ & (1 << channel)) || p.pixels_per_line != format_.width ||
                   lines != lines_) {
            // The passes of one picture: each colour once, all alike.
            QnScanCantRead(__LINE__);
        }
        if (channel >= 0)
            coloursSeen_ |= 1 << channel;
        channel_ = channel;
        channelsIn_ = QnSaneSamplesOf(p.format);
        depth_ = p.depth;
        pass_ = pass;
        y_ = 0;
        filled_ = 0;
        line_.assign(size_t(p.bytes_per_line), 0);
        samples_.assign(size_t(p.pixels_per_line) * size_t(channelsIn_), 0);
        // Rows go on at once only line by line, from a one-pass scanner that
        // knows the height; otherwise they wait for the frame's end.
        if (transfer_ == QnScanTransfer::LineByLine && passes_ == 1 && lines_ > 0) {
            format_.height = lines_;
            sink_.Begin(format_);
            begun_ = true;
        } else if (pass == 0) {
            frame_.reserve(size_t(lines_) * RowSize());
        }
        total_ = lines_ * passes_;
    }

    // Reads the frame to its end: in large blocks for a whole frame, else
    // into the line itself and never past its end, so that each row goes on
    // once complete.
    void ReadFrame()
    {
        const bool whole = transfer_ == QnScanTransfer::WholeFrame;
        if (whole)
            block_.resize(kFrameBlock);
        for (;;) {
            uint8_t* into = whole ? block_.data() : line_.data() + filled_;
            const size_t wanted = whole ? block_.size() : line_.size() - filled_;
            SANE_Int got = 0;
            const SANE_Status status = device_.Read(into, SANE_Int(wanted), &got);
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD)
                Fail(status, __LINE__);
            if (got < 0 || size_t(got) > wanted)
                Fail(SANE_STATUS_IO_ERROR, __LINE__);
            Take(into, size_t(got));
            Step(y_);
        }
        const int32_t expected = ExpectedRows();
        if (y_ == 0 && expected == 0)
            QnScanExcept("The scanner sent no picture.", __LINE__).raise();
        if (y_ < expected)
            QnScanExcept("The scanner stopped after " + std::to_string(y_) + " of the picture's " +
                             std::to_string(expected) + " lines.",
                         __LINE__)
                .raise();
    }

    // Bytes of the frame as they come (read into a block, or into line_
    // where the next line's start waits): the lines they complete are taken.
    void Take(const uint8_t* bytes, size_t count)
    {
        const size_t lineSize = line_.size();
        while (count > 0) {
            if (filled_ == 0 && count >= lineSize) {
                TakeLine(bytes);
                bytes += lineSize;
                count -= lineSize;
                continue;
            }
            const size_t part = std::min(count, lineSize - filled_);
            if (bytes != line_.data() + filled_)
                std::memcpy(line_.data() + filled_, bytes, part);
            filled_ += part;
            bytes += part;
            count -= part;
            if (filled_ == lineSize) {
                TakeLine(line_.data());
                filled_ = 0;
            }
        }
    }

    // Rows the current frame brings: those announced, else in a later pass
    // those of the first; 0 while not known.
    int32_t ExpectedRows() const { return lines_ > 0 ? lines_ : pass_ > 0 ? framedRows_ : 0; }

    size_t RowSize() const { return size_t(format_.width) * size_t(format_.Channels()); }

    // One complete line of the current pass. Lines past the picture's height
    // are dropped; a height still unknown grows only within the limits.
    void TakeLine(const uint8_t* line)
    {
        const int32_t expected = ExpectedRows();
        if (expected > 0 && y_ >= expected)
            return;
        if (expected == 0)
            QnCheckScanRows(format_.width, int64_t(y_) + 1);
        QnSaneLineTo8Bit(line, format_.width, channelsIn_, depth_, samples_.data());
        if (begun_) {
            sink_.Row(y_, samples_.data());
        } else {
            const size_t rowSize = RowSize();
            if (y_ >= framedRows_) {
                frame_.resize((size_t(y_) + 1) * rowSize, 0);
                framedRows_ = y_ + 1;
            }
            uint8_t* row = frame_.data() + size_t(y_) * rowSize;
            if (channel_ < 0) {
                std::memcpy(row, samples_.data(), rowSize);
            } else {
                for (size_t x = 0; x < size_t(format_.width); ++x)
                    row[3 * x + size_t(channel_)] = samples_[x];
            }
        }
        ++y_;
    }

    void Step(int32_t rowsOfPass)
    {
        if (progress_ && !progress_->Step(pass_ * lines_ + rowsOfPass, total_)) {
            device_.Cancel();
            QnScanCancelExcept(__LINE__).raise();
        }
    }

    QnSaneCalls& device_;
    QnScanTransfer transfer_;
    QnScanSink& sink_;
    QnScanProgress* progress_;
    QnScanFormat format_;
    bool begun_ = false;
    int channel_ = -1;
    int coloursSeen_ = 0;  // a bit for each colour pass read
    int32_t channelsIn_ = 1;
    int32_t depth_ = 8;
    int32_t passes_ = 1;
    int32_t pass_ = 0;
    int32_t lines_ = 0;  // the frames' height; 0 while the scanner does not know it
    int32_t total_ = 0;
    int32_t y_ = 0;
    size_t filled_ = 0;  // bytes of the next line in line_
    std::vector<uint8_t> block_;
    std::vector<uint8_t> line_;
    std::vector<uint8_t> samples_;
    std::vector<uint8_t> frame_;
    int32_t framedRows_ = 0;
};

}  // namespace

void QnSaneRead(QnSaneCalls& device, int32_t dpi, QnScanTransfer transfer, QnScanSink& sink,
                QnScanProgress* progress)
{
    EndScan end{device};
    try {
        Reader(device, dpi, transfer, sink, progress).Run();
    } catch (const std::bad_alloc&) {
        // The frame, a line or the sink's picture, as large as the device
        // announced and within the limits, and more than this process may
        // have.
        QnScanOutOfMemory(__LINE__).raise();
    }
}
