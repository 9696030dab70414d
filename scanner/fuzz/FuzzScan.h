// The form in which the scan's fuzz target takes a device from its input,
// and in which the seed maker writes one: how the picture travels, when
// the user stops it, and the frames a stand-in device plays back.
// Little-endian: u8 transfer (bit 0 set: line by line); u16 the progress
// step that stops the scan (0: none); then each frame: u8 format (taken
// modulo 6, 5 being none SANE knows), u8 last frame, i32 bytes a line,
// i32 pixels a line, i32 lines, u8 depth, u16 bytes a read hands out,
// u8 the status after the last byte (taken modulo 11, plus 1: never
// good), u32 byte count and the bytes. Input that runs out ends it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scanner/ScanSink.h"
#include "scanner/tests/ScriptedSane.h"

struct FuzzScan {
    QnScanTransfer transfer = QnScanTransfer::WholeFrame;
    uint16_t stopAtStep = 0;
    std::vector<ScriptedFrame> frames;
};

class FuzzScanCoder {
public:
    static FuzzScan Decode(std::span<const uint8_t> input)
    {
        FuzzScanCoder in(input);
        FuzzScan scan;
        scan.transfer = in.Take(1) & 1 ? QnScanTransfer::LineByLine : QnScanTransfer::WholeFrame;
        scan.stopAtStep = uint16_t(in.Take(2));
        while (in.at_ < input.size() && scan.frames.size() < 4) {
            ScriptedFrame frame;
            const uint32_t format = in.Take(1) % 6;
            frame.parameters.format = format == 5 ? SANE_Frame(7) : SANE_Frame(format);
            frame.parameters.last_frame = in.Take(1) ? SANE_TRUE : SANE_FALSE;
            frame.parameters.bytes_per_line = SANE_Int(in.Take(4));
            frame.parameters.pixels_per_line = SANE_Int(in.Take(4));
            frame.parameters.lines = SANE_Int(in.Take(4));
            frame.parameters.depth = SANE_Int(in.Take(1));
            frame.chunk = in.Take(2);
            frame.end = SANE_Status(1 + in.Take(1) % 11);
            const size_t count = std::min<size_t>(in.Take(4), input.size() - in.at_);
            frame.bytes.assign(input.begin() + ptrdiff_t(in.at_), input.begin() + ptrdiff_t(in.at_ + count));
            in.at_ += count;
            scan.frames.push_back(std::move(frame));
        }
        return scan;
    }

    static std::vector<uint8_t> Encode(const FuzzScan& scan)
    {
        std::vector<uint8_t> out;
        const auto put = [&out](uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                out.push_back(uint8_t(value >> (8 * i)));
        };
        put(scan.transfer == QnScanTransfer::LineByLine ? 1 : 0, 1);
        put(scan.stopAtStep, 2);
        for (const ScriptedFrame& frame : scan.frames) {
            const SANE_Parameters& p = frame.parameters;
            put(uint32_t(p.format), 1);
            put(p.last_frame ? 1 : 0, 1);
            put(uint32_t(p.bytes_per_line), 4);
            put(uint32_t(p.pixels_per_line), 4);
            put(uint32_t(p.lines), 4);
            put(uint32_t(p.depth), 1);
            put(uint32_t(frame.chunk), 2);
            put(uint32_t(frame.end) - 1, 1);
            put(uint32_t(frame.bytes.size()), 4);
            out.insert(out.end(), frame.bytes.begin(), frame.bytes.end());
        }
        return out;
    }

private:
    explicit FuzzScanCoder(std::span<const uint8_t> input) : input_(input) {}

    // The next bytes as a little-endian number; zero bytes past the end.
    uint32_t Take(int bytes)
    {
        uint32_t value = 0;
        for (int i = 0; i < bytes && at_ < input_.size(); ++i, ++at_)
            value |= uint32_t(input_[at_]) << (8 * i);
        return value;
    }

    std::span<const uint8_t> input_;
    size_t at_ = 0;
};
