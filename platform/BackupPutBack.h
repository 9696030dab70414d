// Putting a backup's old content back into its file, only while the file
// holds what the record says a write left in it, one piece at a time with
// the record kept up to date, so that a putting back cut short is taken up
// again by the next one.
#pragma once

#include "platform/BackupRecord.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// What a file holds, measured against a backup's old content.
class FileScan {
public:
    // Reads file whole beside the old content that the backup open as
    // backup holds (after its record, at kBackupContentAt); points are where the hash of the
    // file's start is wanted besides the piece boundaries, its size and
    // the old content's size. Returns 0 or the errno; EIO for a backup
    // that does not hold the whole old content.
    int Read(int file, int backup, uint64_t oldSize, std::vector<uint64_t> points);

    // True when the file is in that state.
    bool Holds(const FileState& state) const;
    // The state of the file when a step from one recorded state to another
    // left it: in either, or cut short inside the step's own write (the
    // kernel ends a write that a kill cuts short at a page boundary). Such
    // a file has a size between theirs, the start up to the lesser fresh as
    // that state has it and, past the greater, the old content; a write of
    // new content has then not reached the greater (else it would hold that
    // state). What lies between the two is counted as new. None when the
    // file is in no state the step can leave.
    std::optional<FileState> Within(const FileState& from, const FileState& to) const;
    // True when it holds the old content.
    bool HoldsOld(uint64_t oldSize) const { return size_ == oldSize && differsUpTo_ == 0; }
    // Its state taken as it is, every byte counted as new.
    FileState AsItIs() const { return {size_, size_, HashAt(size_)}; }
    // The hash of the first at bytes; at must be one of the points read.
    uint64_t HashAt(uint64_t at) const;

private:
    uint64_t size_ = 0;
    uint64_t differsUpTo_ = 0;  // from here to its end it is the old content
    std::vector<std::pair<uint64_t, uint64_t>> hashes_;  // (point, hash), in order
};

// Puts the old content of backup (read with record) back into file, which
// holds state (found by scan). With writable, each step is recorded in the
// backup first, and at the end that it is put back. afterPiece runs after
// each piece written. Returns 0 or the errno of the step that failed.
int PutBackContent(int file, int backup, bool writable, BackupRecord record, FileState state, const FileScan& scan,
                   const std::function<void()>& afterPiece);

} // namespace platform
