// What a device says of a frame, checked before anything is taken for it:
// the kind of its samples, its line length and its lines, within the
// picture limits the file readers keep (imexp). A frame that breaks them
// ends the scan with the scanner's own message.
#pragma once

#include <sane/sane.h>

#include <cstdint>

// Which colour a frame carries: -1 all of them (grey or red-green-blue),
// else 0, 1 or 2 for the red, green or blue pass of a three-pass scanner.
int QnSaneChannelOf(SANE_Frame frame);
// Samples a pixel in the frame's lines: three for red-green-blue, else one.
int32_t QnSaneSamplesOf(SANE_Frame frame);

// The most bytes a line may carry beyond its pixels: devices pad a line to
// a word or so, never more than a page.
constexpr int64_t kSaneLinePadding = 4096;

// Raises QnScanExcept for a frame whose samples can't be read, whose lines
// carry more than their pixels and kSaneLinePadding, or whose picture is
// too large: a height not known yet counts as one line.
void QnCheckSaneFrame(const SANE_Parameters& parameters);
// Raises QnScanExcept when rows of width pixels are too large a picture:
// the height of a frame learnt as its lines come.
void QnCheckScanRows(int32_t width, int64_t rows);

// "The scanner sent a picture of a kind that can't be read."
[[noreturn]] void QnScanCantRead(int line);
