/*
 * Converts resolutions between SANE words and whole dots per inch, and keeps only those in 1 to
 * kQnMaxScanDpi.
 */
#include "scanner/SaneResolution.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int64_t QnSaneDpiOf(SANE_Value_Type type, SANE_Word word)
{
    // Fixed-point words round half up, so 299.6 gives 300.
    return type == SANE_TYPE_FIXED ? int64_t(std::floor(SANE_UNFIX(word) + 0.5)) : int64_t(word);
}

int32_t QnScanDpi(int64_t dpi)
{
    return dpi >= 1 && dpi <= kQnMaxScanDpi ? int32_t(dpi) : 0;
}

SANE_Word QnSaneWordOf(SANE_Value_Type type, int32_t dpi)
{
    dpi = std::clamp<int32_t>(dpi, 1, kQnMaxScanDpi);
    return type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : SANE_Word(dpi);
}

int32_t QnNearestDpi(const std::vector<int32_t>& choices, int32_t dpi)
{
    // In 64 bits: a resolution kept from an earlier run may be anything.
    const auto distance = [dpi](int32_t choice) { return std::abs(int64_t(choice) - dpi); };
    return *std::min_element(choices.begin(), choices.end(),
                             [&](int32_t a, int32_t b) { return distance(a) < distance(b); });
}
