// Writes the seeds of the scan's fuzz target: the devices SANE's test back
// end stands for (grey, colour at 16 bits read a few bytes at a time, three
// passes, line art whose height comes at the end) and one that jams.
#include "base/fuzz/SeedWriter.h"
#include "scanner/fuzz/FuzzScan.h"

namespace {

ScriptedFrame Frame(SANE_Frame format, int32_t depth, int32_t width, int32_t lines, bool last = true,
                    SANE_Status end = SANE_STATUS_EOF)
{
    const int32_t samples = format == SANE_FRAME_RGB ? 3 : 1;
    const int32_t bytesPerLine = (width * samples * depth + 7) / 8 + 2;  // padded
    ScriptedFrame frame;
    frame.parameters = {format, last ? SANE_TRUE : SANE_FALSE, bytesPerLine, width, lines, depth};
    for (int32_t i = 0; i < bytesPerLine * std::max(lines, 3); ++i)
        frame.bytes.push_back(uint8_t(i * 37));
    frame.chunk = 5;
    frame.end = end;
    return frame;
}

}  // namespace

int main(int argc, char** argv)
{
    SeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 1;
    const auto write = [&seeds](const char* name, QnScanTransfer transfer, std::vector<ScriptedFrame> frames) {
        seeds.Write(name, FuzzScanCoder::Encode({transfer, 0, std::move(frames)}));
    };
    write("grey", QnScanTransfer::WholeFrame, {Frame(SANE_FRAME_GRAY, 8, 5, 4)});
    write("colour16", QnScanTransfer::LineByLine, {Frame(SANE_FRAME_RGB, 16, 3, 4)});
    write("threepass", QnScanTransfer::WholeFrame,
          {Frame(SANE_FRAME_RED, 8, 4, 3, false), Frame(SANE_FRAME_GREEN, 8, 4, 3, false),
           Frame(SANE_FRAME_BLUE, 8, 4, 3)});
    write("lineart", QnScanTransfer::LineByLine, {Frame(SANE_FRAME_GRAY, 1, 12, -1)});
    write("jammed", QnScanTransfer::LineByLine, {Frame(SANE_FRAME_GRAY, 8, 6, 5, true, SANE_STATUS_JAMMED)});
    return seeds.Done();
}
