// A stand-in SANE device that plays back frames given in advance: each
// frame's parameters, its bytes handed out a few at a time, and what the
// read after its last byte answers. Tests script the devices that
// misbehave with it; the fuzz target makes them from its input.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "scanner/SaneCalls.h"

struct ScriptedFrame {
    SANE_Parameters parameters{};
    std::vector<uint8_t> bytes;
    size_t chunk = size_t(1) << 20;  // the most bytes one read hands out
    SANE_Status end = SANE_STATUS_EOF;
};

class ScriptedSane : public QnSaneCalls {
public:
    explicit ScriptedSane(std::vector<ScriptedFrame> frames) : frames_(std::move(frames)) {}

    SANE_Status Start() override
    {
        if (started_ == frames_.size())
            return SANE_STATUS_NO_DOCS;
        frame_ = &frames_[started_++];
        at_ = 0;
        return SANE_STATUS_GOOD;
    }
    SANE_Status GetParameters(SANE_Parameters* parameters) override
    {
        if (!frame_)
            return SANE_STATUS_INVAL;
        *parameters = frame_->parameters;
        return SANE_STATUS_GOOD;
    }
    SANE_Status Read(SANE_Byte* data, SANE_Int maxLength, SANE_Int* length) override
    {
        *length = 0;
        if (!frame_)
            return SANE_STATUS_INVAL;
        if (at_ == frame_->bytes.size())
            return frame_->end;
        const size_t count =
            std::min({frame_->bytes.size() - at_, std::max<size_t>(frame_->chunk, 1), size_t(std::max(maxLength, 0))});
        std::memcpy(data, frame_->bytes.data() + at_, count);
        at_ += count;
        *length = SANE_Int(count);
        return SANE_STATUS_GOOD;
    }
    void Cancel() override { ++cancels; }

    int cancels = 0;

private:
    std::vector<ScriptedFrame> frames_;
    size_t started_ = 0;
    ScriptedFrame* frame_ = nullptr;
    size_t at_ = 0;
};
