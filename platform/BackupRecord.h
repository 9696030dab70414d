// What a write in place keeps at the start of its backup, ahead of the old
// content: the old content's size and the state of the file written, kept
// up to date after each piece, so that the backup goes back only while the
// file holds exactly what the cut-short write left in it (never over what
// another program or a later save wrote into the file since). The record
// is a fixed layout of little-endian fields with a check sum of its own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A hash of a content, which does not depend on the pieces it is given in.
// Four words at a time, in lanes of their own, so that it keeps up with a
// disk.
class ContentHash {
public:
    void Add(const uint8_t* data, size_t size);
    // Of everything added so far (more may still be added).
    uint64_t Value() const;

private:
    static constexpr size_t kLanes = 4;
    static constexpr size_t kBlock = kLanes * sizeof(uint64_t);
    void AddBlock(const uint8_t* block);

    uint64_t lanes_[kLanes] = {0x6a09e667f3bcc908ull, 0xbb67ae8584caa73bull, 0x3c6ef372fe94f82bull,
                               0xa54ff53a5f1d36f1ull};
    uint64_t length_ = 0;
    uint8_t pending_[kBlock] = {};
    size_t pendingSize_ = 0;
};

// What a file holds in the middle of a write into it or of its putting
// back: size bytes; the first fresh of them hash to hash (ContentHash), and
// the rest are the old content's bytes at the same places.
struct FileState {
    uint64_t size = 0;
    uint64_t fresh = 0;
    uint64_t hash = 0;
    bool operator==(const FileState&) const = default;
};

struct BackupRecord {
    uint64_t oldSize = 0;
    // The file holds one of these: what the last step left, or what the
    // step under way makes of it (a kill may come on either side of it).
    FileState from;
    FileState to;
    // The old content is back in the file: the backup is never applied
    // again, only removed.
    bool putBack = false;

    // The state of a file that holds the old content.
    static FileState Old(uint64_t oldSize) { return {oldSize, 0, ContentHash().Value()}; }
};

// The bytes the record takes at the start of a backup, and where the old
// content starts after it: at a page of its own, so that copying it moves
// whole pages.
inline constexpr size_t kBackupRecordSize = 80;
inline constexpr size_t kBackupContentAt = 4096;

// Writes record at the start of fd. Returns 0 or the errno.
int WriteBackupRecord(int fd, const BackupRecord& record);
// Reads the record at the start of fd; false when there is none (another
// kind of file, or one cut short).
bool ReadBackupRecord(int fd, BackupRecord* record);

} // namespace platform
