#include "platform/BackupPutBack.h"

#include "platform/FileCopy.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int FileScan::Read(int file, int backup, uint64_t oldSize, std::vector<uint64_t> points)
{
    struct stat fileInfo, backupInfo;
    if (fstat(file, &fileInfo) != 0 || fstat(backup, &backupInfo) != 0)
        return errno;
    if (uint64_t(backupInfo.st_size) != kBackupContentAt + oldSize)
        return EIO;
    size_ = uint64_t(fileInfo.st_size);
    for (uint64_t at = 0; at <= size_; at += kCopyPiece)
        points.push_back(at);
    points.push_back(size_);
    points.push_back(oldSize);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());

    // Past the old content's end, every byte differs from it.
    differsUpTo_ = size_ > oldSize ? size_ : 0;
    hashes_.clear();
    ContentHash hash;
    std::vector<uint8_t> bytes(kCopyPiece), old(kCopyPiece);
    uint64_t at = 0;
    for (const uint64_t point : points) {
        if (point > size_)
            break;
        while (at < point) {
            const size_t want = size_t(std::min<uint64_t>(point - at, kCopyPiece));
            size_t got = 0, gotOld = 0;
            if (const int error = ReadAt(file, bytes.data(), want, at, &got))
                return error;
            if (got != want)
                return EIO;  // cut shorter while it was read: not what was measured
            hash.Add(bytes.data(), got);
            const size_t comparable = size_t(std::min<uint64_t>(got, at < oldSize ? oldSize - at : 0));
            if (comparable > 0) {
                if (const int error = ReadAt(backup, old.data(), comparable, kBackupContentAt + at, &gotOld))
                    return error;
                if (gotOld != comparable)
                    return EIO;
                for (size_t i = comparable; i > 0; --i)
                    if (bytes[i - 1] != old[i - 1]) {
                        differsUpTo_ = std::max(differsUpTo_, at + i);
                        break;
                    }
            }
            at += got;
        }
        hashes_.emplace_back(point, hash.Value());
    }
    return 0;
}

uint64_t FileScan::HashAt(uint64_t at) const
{
    const auto found = std::lower_bound(hashes_.begin(), hashes_.end(), std::make_pair(at, uint64_t(0)));
    return found != hashes_.end() && found->first == at ? found->second : ~ContentHash().Value();
}

bool FileScan::Holds(const FileState& state) const
{
    const auto found = std::lower_bound(hashes_.begin(), hashes_.end(), std::make_pair(state.fresh, uint64_t(0)));
    return state.size == size_ && state.fresh <= size_ && differsUpTo_ <= state.fresh && found != hashes_.end() &&
           found->first == state.fresh && found->second == state.hash;
}

std::optional<FileState> FileScan::Within(const FileState& from, const FileState& to) const
{
    if (Holds(from))
        return from;
    if (Holds(to))
        return to;
    const FileState& lesser = from.fresh <= to.fresh ? from : to;
    const uint64_t greater = std::max(from.fresh, to.fresh);
    if (size_ < std::min(from.size, to.size) || size_ > std::max(from.size, to.size) || lesser.fresh > size_ ||
        HashAt(lesser.fresh) != lesser.hash)
        return std::nullopt;
    // New content is written from the start of the piece on: where it stops,
    // the old content goes on, short of the piece's end. The old content put
    // back leaves the file's own bytes after it, which no hash tells apart.
    const bool writesNew = from.fresh < to.fresh;
    if (writesNew ? differsUpTo_ >= greater : differsUpTo_ > greater)
        return std::nullopt;
    const uint64_t fresh = std::min(greater, size_);
    return FileState{size_, fresh, HashAt(fresh)};
}

int PutBackContent(int file, int backup, bool writable, BackupRecord record, FileState state, const FileScan& scan,
                   const std::function<void()>& afterPiece)
{
    const uint64_t oldSize = record.oldSize;
    // Each step is recorded before it is taken: cut short on either side of
    // it, the file is in a state the record names.
    const auto step = [&](const FileState& next, const std::function<int()>& change) {
        if (writable) {
            record.from = state;
            record.to = next;
            if (const int error = WriteBackupRecord(backup, record))
                return error;
        }
        if (const int error = change())
            return error;
        state = next;
        return 0;
    };
    const auto copy = [&](uint64_t from, uint64_t to) {
        return [=] { return CopyRange(backup, kBackupContentAt + from, file, from, to - from); };
    };
    // First the file gets the old content's size: the new content's end
    // goes, or the old content's end comes back after the new content.
    if (state.size > oldSize) {
        if (const int error = step({oldSize, oldSize, scan.HashAt(oldSize)},
                                   [&] { return ftruncate(file, off_t(oldSize)) != 0 ? errno : 0; }))
            return error;
    }
    while (state.size < oldSize) {
        const uint64_t end = std::min(oldSize, (state.size / kCopyPiece + 1) * kCopyPiece);
        if (const int error = step({end, state.fresh, state.hash}, copy(state.size, end)))
            return error;
        if (afterPiece)
            afterPiece();
    }
    // Then the old content comes back from the end of what is new to its
    // start, so that what is not yet put back is always a start of the file
    // as it was found, whose hash the scan knows.
    while (state.fresh > 0) {
        const uint64_t start = (state.fresh - 1) / kCopyPiece * kCopyPiece;
        if (const int error = step({oldSize, start, scan.HashAt(start)}, copy(start, state.fresh)))
            return error;
        if (afterPiece)
            afterPiece();
    }
    if (fsync(file) != 0)
        return errno;
    if (writable) {
        record.from = record.to = state;
        record.putBack = true;
        if (WriteBackupRecord(backup, record) == 0)
            fdatasync(backup);
    }
    return 0;
}

} // namespace platform
