// Resolutions as devices give them: SANE words, whole or fixed-point, of
// whatever value a device cares to report. Only those a scanner can have
// become the dialog's choices and a scanned picture's resolution.
#pragma once

#include <sane/sane.h>

#include <cstdint>
#include <vector>

// The highest resolution taken from a device: far above any scanner's,
// and the highest whole number a fixed-point word carries.
inline constexpr int32_t kQnMaxScanDpi = 32767;

// The dots per inch word stands for, rounded to a whole number.
int64_t QnSaneDpiOf(SANE_Value_Type type, SANE_Word word);
// dpi when a scanner can have it (1 to kQnMaxScanDpi), else 0: no resolution.
int32_t QnScanDpi(int64_t dpi);
// The word that asks a device for dpi, taken into 1 to kQnMaxScanDpi.
SANE_Word QnSaneWordOf(SANE_Value_Type type, int32_t dpi);
// The choice nearest dpi, the first of two as near; choices not empty.
int32_t QnNearestDpi(const std::vector<int32_t>& choices, int32_t dpi);
