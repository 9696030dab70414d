// A libFuzzer target for a picture file read ahead, as the editor reads the
// picture it starts with: the input is written as a file, read ahead on the
// read-ahead's thread with a reduction, then read for a view at that
// reduction, which takes the recorded decode (CheckingSink reads the rows
// that come of it). A damaged file must fail with its reason.
#include "CheckingSink.h"
#include "imexp/ReadAhead.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string& Path()
{
    static const std::string path = "/tmp/qn-fuzz-readahead-" + std::to_string(getpid()) + ".jpg";
    return path;
}

void RemoveFile() { std::remove(Path().c_str()); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    imexp::SetPixelLimit(1 << 22);
    static const bool removedAtExit = std::atexit(RemoveFile) == 0;
    (void)removedAtExit;
    const std::string& path = Path();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    for (const int32_t by : {2, 8}) {
        const auto reduction = [by](int32_t, int32_t) { return by; };
        imexp::ReadAhead(path, reduction);
        CheckingSink full, preview;
        std::vector<uint8_t> bytes;
        const imexp::Status status = imexp::ReadPictureOrPreview(path, full, preview, reduction, bytes, nullptr);
        if (!status.ok && status.error.empty())
            __builtin_trap();
    }
    return 0;
}
