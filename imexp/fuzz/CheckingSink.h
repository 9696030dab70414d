// A work area for the fuzz targets: every row handed over is read in full,
// so that a row buffer shorter than its picture shows up under
// AddressSanitizer, and a row outside the picture stops the run.
#pragma once

#include "imexp/ImExp.h"

#include <cstddef>

class CheckingSink : public CAbstractReadWA {
public:
    int SetImageNum(int) override { return 0; }
    int SetLayersNum(int, int) override { return 0; }
    int SetSize(int, int, int w, int h) override
    {
        width_ = w;
        height_ = h;
        return 0;
    }
    int SetType(int, int, int type) override
    {
        rowBytes_ = size_t(platform::DibRowBytes(uint64_t(width_), unsigned(WaBitsPerPixel(type))));
        return rowBytes_ ? 0 : 1;
    }
    int SetPalette(int, int, PALETTEENTRY*, int) override { return 0; }
    int SetRes(int, int, int, int) override { return 0; }
    int SetRow(int, int, int row, const unsigned char* data) override
    {
        if (row < 0 || row >= height_)
            __builtin_trap();
        unsigned sum = 0;
        for (size_t i = 0; i < rowBytes_; ++i)
            sum += data[i];
        sink_ = sink_ + sum;
        return 0;
    }

private:
    int width_ = 0, height_ = 0;
    size_t rowBytes_ = 0;
    volatile unsigned sink_ = 0;
};
