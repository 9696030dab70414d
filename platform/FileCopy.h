// Copying bytes between open files and making changes durable: the steps of
// writing a file in place, of keeping its backup and of putting it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The size of the pieces in which a file is written in place or put back.
inline constexpr size_t kCopyPiece = 1 << 18;

// Reads up to size bytes of fd at offset at into data, fewer only at the
// file's end; *got gets the count. Returns 0 or the errno.
int ReadAt(int fd, uint8_t* data, size_t size, uint64_t at, size_t* got);
// Writes all size bytes of data into fd at offset at. Returns 0 or the errno.
int WriteAt(int fd, const uint8_t* data, size_t size, uint64_t at);

// Copies length bytes of in from offset inAt into out at offset outAt, or,
// with length kToEnd, everything up to in's end (*copied: how much). A
// shorter in gives EIO. Returns 0 or the errno.
inline constexpr uint64_t kToEnd = UINT64_MAX;
int CopyRange(int in, uint64_t inAt, int out, uint64_t outAt, uint64_t length, uint64_t* copied = nullptr);

// Renames from to to unless a file of that name exists (EEXIST then), even
// where a file system cannot rename so (a new link fails just the same).
// Returns 0 or the errno.
int RenameNoReplace(const std::string& from, const std::string& to);

// Makes the creations, renames and removals in folder durable. A failure
// loses nothing that is not already visible, so it is not reported.
void SyncFolder(const std::string& folder);

} // namespace platform
