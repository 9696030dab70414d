/*
 * Hashes a file's content with ContentHash, the hash that BackupRecord's FileState holds. The file
 * is checked against a stamp before and after the read, so a file changed meanwhile gives no hash.
 * At hashes small files on the caller's thread and larger ones on a thread of its own, which
 * closes the descriptor; Get waits for Done.
 */
#include "platform/FileContentHash.h"

#include "platform/BackupRecord.h"
#include "platform/FileCopy.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr size_t kPiece = size_t(1) << 20;

// The file path names, open for reading; -1 when it cannot be opened. A
// FIFO put in its place must not block the open.
int OpenToRead(const std::string& path)
{
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

} // namespace

// Each piece goes to ContentHash. A read shorter than the buffer ends the loop, a zero-byte read
// included, and adds nothing. A stop request, a failed read or a total other than stamp.size gives
// nothing.
std::optional<uint64_t> FileContentHash::Taken(int fd, const FileStamp& stamp, const std::atomic<bool>* stop)
{
    if (StampOfOpen(fd) != stamp)
        return std::nullopt;
    std::vector<uint8_t> piece(size_t(std::min<uint64_t>(stamp.size + 1, kPiece)));
    ContentHash hash;
    uint64_t at = 0;
    for (;;) {
        if (stop && stop->load())
            return std::nullopt;
        size_t got = 0;
        if (ReadAt(fd, piece.data(), piece.size(), at, &got) != 0)
            return std::nullopt;
        hash.Add(piece.data(), got);
        at += got;
        if (got < piece.size())
            break;
    }
    if (at != stamp.size || StampOfOpen(fd) != stamp)
        return std::nullopt;
    return hash.Value();
}

std::shared_ptr<const FileContentHash> FileContentHash::At(const std::string& path, const FileStamp& stamp)
{
    std::shared_ptr<FileContentHash> made(new FileContentHash);
    const int fd = OpenToRead(path);
    if (fd < 0) {
        made->Done(std::nullopt);
    } else if (stamp.size <= kHashedAtOnce) {
        made->Done(Taken(fd, stamp));
        close(fd);
    } else {
        FileContentHash* self = made.get();
        made->taker_ = std::thread([self, fd, stamp] {
            const std::optional<uint64_t> hash = Taken(fd, stamp, &self->stop_);
            close(fd);
            self->Done(hash);
        });
    }
    return made;
}

// stop_ makes a running taker give up at its next piece, and the join keeps it from touching the
// object after this returns.
FileContentHash::~FileContentHash()
{
    stop_ = true;
    if (taker_.joinable())
        taker_.join();
}

void FileContentHash::Done(std::optional<uint64_t> hash)
{
    std::lock_guard<std::mutex> lock(lock_);
    hash_ = hash;
    done_ = true;
    doneChanged_.notify_all();
}

std::optional<uint64_t> FileContentHash::Get() const
{
    std::unique_lock<std::mutex> lock(lock_);
    doneChanged_.wait(lock, [this] { return done_; });
    return hash_;
}

} // namespace platform
