// Memory of megabytes taken outside the collecting allocator (a region's
// lists, a decoded picture, a seed fill's stack) asks first, as the
// allocator does for its own blocks, whether memory reads short for it: if
// it does, the caches go before the block is taken, not the program when
// the kernel refuses it under a hard limit. This library cannot reach the
// collector; the collector registers how room is made.
#pragma once

#include <cstddef>
#include <cstdint>

// Requests from this size on ask; the reserve kept beside every request
// (QnPhysicalMemory.h) covers the smaller ones.
inline constexpr size_t kQnMakeRoomFromBytes = size_t(1) << 20;

// Makes room for bytes about to be taken, when memory reads short for them.
using QnRoomMaker = void (*)(uint64_t bytes);
// Registers maker (null: none); returns the previous one.
QnRoomMaker QnSetRoomMaker(QnRoomMaker maker);

// Called before bytes of fresh memory are taken outside the collector.
void QnMakeRoomForLarge(uint64_t bytes);
inline void QnMakeRoomFor(uint64_t bytes)
{
    if (bytes >= kQnMakeRoomFromBytes)
        QnMakeRoomForLarge(bytes);
}
