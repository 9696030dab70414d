// A libFuzzer target for one decoder, chosen when it is built
// (QN_FUZZ_FORMAT), its rows read in full (CheckingSink).
#include "CheckingSink.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Keep pictures small enough that the fuzzer spends its time on parsing.
    imexp::SetPixelLimit(1 << 22);
    // At full size, and as small as a decoder may deliver it (a JPEG at an
    // eighth), which takes other paths through the decoder.
    for (const int32_t least : {0, 1}) {
        CheckingSink sink;
        const imexp::Status status =
            imexp::ReadPictureFromMemory({data, size}, sink, nullptr, QN_FUZZ_FORMAT, least, least);
        if (!status.ok && status.error.empty())
            __builtin_trap();
    }
    return 0;
}
