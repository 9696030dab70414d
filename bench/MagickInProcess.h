// ImageMagick as the benchmarks run it beside ours: its MagickWand library
// in this process, one thread, from a picture in memory to its result in
// memory, no file on either side. Only with its development files
// (QN_HAVE_MAGICKWAND).
#pragma once

#ifdef QN_HAVE_MAGICKWAND
#include "InProcessTiming.h"
#include "MagickPolicy.h"
#include "PrivateFolder.h"

#include <wand/MagickWand.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

// The library started with one thread and a resource policy that keeps
// pictures of the benchmarks' sizes in memory, in a folder of its own that
// goes when this does.
class MagickInProcess {
public:
    MagickInProcess()
        : policy_(MakePrivateFolder("qn-magick-bench"))
    {
        UseMagickPolicyIn(policy_);
        MagickWandGenesis();
        MagickSetResourceLimit(ThreadResource, 1);
    }
    ~MagickInProcess()
    {
        MagickWandTerminus();
        std::filesystem::remove_all(policy_);
    }
    MagickInProcess(const MagickInProcess&) = delete;
    MagickInProcess& operator=(const MagickInProcess&) = delete;

private:
    std::filesystem::path policy_;
};

// A wand holding width x height pixels of three bytes in the order map
// names ("RGB", "BGR"), rows top-down; null when it failed.
inline MagickWand* MagickFromMemory(const uint8_t* pixels, int width, int height, const char* map)
{
    MagickWand* wand = NewMagickWand();
    if (MagickConstituteImage(wand, size_t(width), size_t(height), map, CharPixel, pixels) != MagickTrue)
        return DestroyMagickWand(wand);
    return wand;
}

// The operation on a copy of picture, timed as TimedWork: the copy (its
// pixels shared until written) is made before the clock starts and dropped
// after it stops.
inline TimedWork MagickWork(MagickWand* picture, std::function<MagickBooleanType(MagickWand*)> operation)
{
    auto copy = std::make_shared<MagickWand*>(nullptr);
    return {[copy, operation] { return operation(*copy) == MagickTrue; },
            [copy, picture] { *copy = CloneMagickWand(picture); }, [copy] { *copy = DestroyMagickWand(*copy); }};
}
#endif
