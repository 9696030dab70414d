// The view's render progress: positions 0 to 100 shown on the view's
// progress strip with the name of the work. It never asks to stop.
#pragma once

#include "render/RenderProgress.h"

class CLodoProgress;

class Schizometer : public QnRenderProgress {
public:
    explicit Schizometer(CLodoProgress& strip) : QnRenderProgress(100), strip_(&strip) {}

    void SetText(const char* text) override;
    int IsAborted() override { return 0; }
    void ShowPosition(int32_t position) override;

private:
    CLodoProgress* strip_;
};
