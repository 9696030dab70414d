/*
 * Holds one process-wide callback that is told how many bytes are about to be taken.
 */
#include "base/QnMakeRoom.h"

#include <atomic>

namespace {
std::atomic<QnRoomMaker> maker{nullptr};
} // namespace

QnRoomMaker QnSetRoomMaker(QnRoomMaker m) { return maker.exchange(m); }

void QnMakeRoomForLarge(uint64_t bytes)
{
    if (QnRoomMaker m = maker.load(std::memory_order_acquire))
        m(bytes);
}
