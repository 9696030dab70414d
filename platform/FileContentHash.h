// The hash (ContentHash) of a file's content as it was while the file bore
// one stamp: a version of the file a document read or wrote, told apart
// from another of the same size where only the file's times changed. A
// large file is hashed on a thread of its own, so that an open does not
// wait to read what it would not read otherwise (an album's thumbnails are
// read only when shown) and a save does not wait to read back what it
// wrote; Get waits for it.
#pragma once

#include "platform/FileStamp.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

class FileContentHash {
public:
    // Files up to this size are hashed at once, by the caller.
    static constexpr uint64_t kHashedAtOnce = uint64_t(1) << 20;

    // The hash of the file path names (links followed), taken now or, for a
    // large file, on a thread of its own.
    static std::shared_ptr<const FileContentHash> At(const std::string& path, const FileStamp& stamp);

    ~FileContentHash();
    FileContentHash(const FileContentHash&) = delete;
    FileContentHash& operator=(const FileContentHash&) = delete;

    // The hash, once taken; none when the file did not keep the stamp from
    // before its first byte was read to after its last, or could not be read.
    std::optional<uint64_t> Get() const;

    // The hash of fd's content while fd bears stamp, taken now; stop, when
    // given, ends the reading early (none).
    static std::optional<uint64_t> Taken(int fd, const FileStamp& stamp, const std::atomic<bool>* stop = nullptr);

private:
    FileContentHash() = default;
    void Done(std::optional<uint64_t> hash);

    mutable std::mutex lock_;
    mutable std::condition_variable doneChanged_;
    bool done_ = false;
    std::optional<uint64_t> hash_;
    std::atomic<bool> stop_{false};
    std::thread taker_;
};

} // namespace platform
