// What tells one version of a file from another without reading it: a
// replacement gets a new inode, a change in place a new time or size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct stat;

namespace platform {

struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampFrom(const struct stat& info);

// The stamp of what path names now (links followed); none when nothing is
// there. Any other failure raises QnExcept.
std::optional<FileStamp> StampOf(const std::string& path);

// The stamp of the open file fd; none when it cannot be read.
std::optional<FileStamp> StampOfOpen(int fd);

} // namespace platform
