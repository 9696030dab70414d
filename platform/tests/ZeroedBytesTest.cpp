// A zeroed buffer of megabytes (a whole picture as a DIB) is taken outside
// the collector: it asks for room for its size first.
#include "platform/ZeroedBytes.h"

#include "base/tests/RecordingRoomMaker.h"

#include <gtest/gtest.h>

TEST(ZeroedBytes, ABufferOfMegabytesAsksForRoomFirst)
{
    RecordingRoomMaker maker;
    const std::vector<uint8_t> small = platform::ZeroedBytes(4096);
    EXPECT_TRUE(RecordingRoomMaker::Asked().empty());
    const size_t bytes = size_t(36) << 20;
    const std::vector<uint8_t> large = platform::ZeroedBytes(bytes);
    EXPECT_EQ(RecordingRoomMaker::Asked(), std::vector<uint64_t>{bytes});
    EXPECT_EQ(large.size(), bytes);
}
