// libvips as the benchmarks run it beside ours: its C API in this process,
// one thread, its operation cache off (a repeated operation would answer
// from it), from pixels in memory to its result written to memory, no file
// on either side. Only with libvips' development files (QN_HAVE_VIPS).
#pragma once

#include <string>

#ifdef QN_HAVE_VIPS
#include "InProcessTiming.h"

#include <vips/vips.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

// Starts libvips for the benchmarks; false when it cannot start.
inline bool StartVipsInProcess(const char* argv0)
{
    if (VIPS_INIT(argv0) != 0)
        return false;
    vips_concurrency_set(1);
    vips_cache_set_max(0);
    return true;
}

// An operation from one image to a new one, as libvips' operations are
// called: 0 on success.
using VipsStep = std::function<int(VipsImage* in, VipsImage** out)>;

// The operation on width x height pixels of bands bytes each, rows
// top-down, its result written to fresh memory that the caller frees with
// g_free; null when it failed.
inline void* VipsToMemory(const uint8_t* pixels, int width, int height, int bands, const VipsStep& operation)
{
    const size_t bytes = size_t(width) * size_t(height) * size_t(bands);
    VipsImage* in = vips_image_new_from_memory(pixels, bytes, width, height, bands, VIPS_FORMAT_UCHAR);
    VipsImage* out = nullptr;
    void* result = nullptr;
    size_t size = 0;
    if (in && operation(in, &out) == 0)
        result = vips_image_write_to_memory(out, &size);
    if (!result)
        std::fprintf(stderr, "libvips: %s\n", vips_error_buffer());
    if (out)
        g_object_unref(out);
    if (in)
        g_object_unref(in);
    return result;
}

// The operation on the pixels, timed as TimedWork; its result is freed
// after the clock stops.
inline TimedWork VipsWork(const uint8_t* pixels, int width, int height, int bands, VipsStep operation)
{
    auto result = std::make_shared<void*>(nullptr);
    return {[=] { return (*result = VipsToMemory(pixels, width, height, bands, operation)) != nullptr; }, nullptr,
            [result] {
                g_free(*result);
                *result = nullptr;
            }};
}

// vips_resize with nearest sampling, no shrink before it (gap 0): each
// result pixel one source pixel, as a nearest-sample stretch.
inline VipsStep VipsNearestResize(double scale)
{
    return [scale](VipsImage* in, VipsImage** out) {
        return vips_resize(in, out, scale, "kernel", VIPS_KERNEL_NEAREST, "gap", 0.0, nullptr);
    };
}
#endif

// libvips started for a benchmark, unless its first argument is --ours (our
// side alone, for profiling) or libvips is missing: whether it runs.
inline bool StartVipsUnlessOursAlone(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--ours")
        return false;
#ifdef QN_HAVE_VIPS
    return StartVipsInProcess(argv[0]);
#else
    (void)argv;
    return false;
#endif
}
