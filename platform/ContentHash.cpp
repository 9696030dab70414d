/*
 * Hashes an open file's content and checks the file against a stamp before and after the read, so
 * a file that changes under the read gives no hash. Of hashes on the caller's thread. At opens the
 * file by path and hashes anything larger than kHashedAtOnce on a thread of its own. Done
 * publishes the result once, and Get waits for it.
 */
#include "platform/ContentHash.h"

#include "platform/FileCopy.h"

#include <fcntl.h>
#include <functional>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Pieces are read whole (short only at the end), so that the hash of one
// content never depends on how the reads came.
constexpr size_t kPiece = size_t(1) << 20;

// The file path names, open for reading; -1 when it cannot be opened. A
// FIFO put in its place must not block the open.
int OpenToRead(const std::string& path)
{
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

} // namespace

// The hash starts from the size and folds in each piece's std::hash, so the same bytes read in
// other piece sizes give another value. A stop request, a failed read or a total other than
// stamp.size gives nothing.
std::optional<uint64_t> ContentHash::Taken(int fd, const FileStamp& stamp, const std::atomic<bool>* stop)
{
    if (StampOfOpen(fd) != stamp)
        return std::nullopt;
    // One byte over the size lets the last read come up short: a 10-byte file reads into 11 bytes,
    // gets 10 and stops without a further read.
    std::vector<uint8_t> piece(size_t(std::min<uint64_t>(stamp.size + 1, kPiece)));
    uint64_t hash = stamp.size;
    uint64_t at = 0;
    for (;;) {
        if (stop && stop->load())
            return std::nullopt;
        size_t got = 0;
        if (ReadAt(fd, piece.data(), piece.size(), at, &got) != 0)
            return std::nullopt;
        if (got == 0)
            break;
        const uint64_t pieceHash =
            std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(piece.data()), got));
        hash ^= pieceHash + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
        at += got;
        if (got < piece.size())
            break;
    }
    if (at != stamp.size || StampOfOpen(fd) != stamp)
        return std::nullopt;
    return hash;
}

// Does not close fd; the caller keeps it.
std::shared_ptr<const ContentHash> ContentHash::Of(int fd, const FileStamp& stamp)
{
    std::shared_ptr<ContentHash> made(new ContentHash);
    made->Done(Taken(fd, stamp));
    return made;
}

std::shared_ptr<const ContentHash> ContentHash::At(const std::string& path, const FileStamp& stamp)
{
    std::shared_ptr<ContentHash> made(new ContentHash);
    const int fd = OpenToRead(path);
    if (fd < 0) {
        made->Done(std::nullopt);
    } else if (stamp.size <= kHashedAtOnce) {
        made->Done(Taken(fd, stamp));
        close(fd);
    } else {
        ContentHash* self = made.get();
        made->taker_ = std::thread([self, fd, stamp] {
            const std::optional<uint64_t> hash = Taken(fd, stamp, &self->stop_);
            close(fd);
            self->Done(hash);
        });
    }
    return made;
}

ContentHash::~ContentHash()
{
    stop_ = true;
    if (taker_.joinable())
        taker_.join();
}

void ContentHash::Done(std::optional<uint64_t> hash)
{
    std::lock_guard<std::mutex> lock(lock_);
    hash_ = hash;
    done_ = true;
    doneChanged_.notify_all();
}

std::optional<uint64_t> ContentHash::Get() const
{
    std::unique_lock<std::mutex> lock(lock_);
    doneChanged_.wait(lock, [this] { return done_; });
    return hash_;
}

} // namespace platform
