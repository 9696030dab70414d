// A module's parameter block in a stored form: a little-endian 32-bit size,
// then that many bytes (size 0: no block). Palette items keep an effect's
// parameters this way, so that it replays without asking again.
#pragma once

#include "filters/sdk/PIFilter.h"

#include <cstdint>
#include <span>
#include <vector>

namespace fw {
class Archive;
}

// Null h writes size 0; an invalid h raises "Invalid memory handle"; an
// archive that is not storing raises "Bad archive operation".
void WriteHandleToArchive(Handle h, fw::Archive& archive);
// Null for size 0; an archive that is not loading raises "Bad archive
// operation". A size beyond what the archive still holds
// (a damaged file) raises the archive's end-of-file error before anything is
// allocated, as the block readers below do.
Handle ReadHandleFromArchive(fw::Archive& archive);

// The same stored form over plain bytes, for blocks kept without a handle.
void WriteBlockToArchive(std::span<const uint8_t> block, fw::Archive& archive);
std::vector<uint8_t> ReadBlockFromArchive(fw::Archive& archive);

// A copy of h's block; an invalid h raises "Invalid memory handle".
Handle DuplicateHandleChecked(Handle h);
// Frees h; an invalid h raises "Invalid memory handle".
void FreeHandleChecked(Handle h);
