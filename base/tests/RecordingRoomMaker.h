// Stands in for the collector's room maker (QnMakeRoom.h) while it lives,
// recording the sizes asked for room.
#pragma once

#include "base/QnMakeRoom.h"

#include <cstdint>
#include <vector>

class RecordingRoomMaker {
public:
    RecordingRoomMaker() : previous_(QnSetRoomMaker([](uint64_t bytes) { Asked().push_back(bytes); }))
    {
        Asked().clear();
    }
    ~RecordingRoomMaker() { QnSetRoomMaker(previous_); }
    RecordingRoomMaker(const RecordingRoomMaker&) = delete;
    RecordingRoomMaker& operator=(const RecordingRoomMaker&) = delete;

    static std::vector<uint64_t>& Asked()
    {
        static std::vector<uint64_t> asked;
        return asked;
    }

private:
    QnRoomMaker previous_;
};
