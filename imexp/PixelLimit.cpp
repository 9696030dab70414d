/*
 * Keeps a process-wide pixel cap and checks picture sizes against it and kMaxPictureSide. The cap
 * starts from QNIMEXP_MAX_PIXELS when that parses as a positive whole number, and otherwise from
 * kDefaultPixelLimit. It is created on first use, so the environment is read then;
 * SetPixelLimit(0) rereads it to restore that default.
 */
#include "imexp/ImExp.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace imexp {

namespace {

uint64_t DefaultLimit()
{
    if (const char* text = std::getenv("QNIMEXP_MAX_PIXELS")) {
        if (const auto value = ParsePixelLimit(text))
            return *value;
        std::fprintf(stderr, "QNIMEXP_MAX_PIXELS=\"%s\" is not a positive whole number of pixels; it is ignored\n",
                     text);
    }
    return kDefaultPixelLimit;
}

std::atomic<uint64_t>& Limit()
{
    static std::atomic<uint64_t> limit{DefaultLimit()};
    return limit;
}

} // namespace

std::optional<uint64_t> ParsePixelLimit(std::string_view text)
{
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const uint64_t digit = uint64_t(c - '0');
        // Refuses a value past UINT64_MAX before multiplying, so it is rejected rather than
        // wrapped.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (value == 0)
        return std::nullopt;
    return value;
}

uint64_t PixelLimit() { return Limit().load(); }

void SetPixelLimit(uint64_t pixels) { Limit().store(pixels ? pixels : DefaultLimit()); }

bool WithinPictureLimits(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           uint64_t(width) * uint64_t(height) <= PixelLimit();
}

} // namespace imexp
