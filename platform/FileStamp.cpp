/*
 * Builds stamps from stat results, turning times into nanosecond counts so that two stamps compare
 * exactly with ==.
 */
#include "platform/FileStamp.h"

#include "platform/SystemError.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform {

FileStamp StampFrom(const struct stat& info)
{
    // Seconds are scaled and nanoseconds added: 2 s and 5 ns give 2000000005.
    return {uint64_t(info.st_dev), uint64_t(info.st_ino), uint64_t(info.st_size),
            int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            int64_t(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec};
}

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
        return StampFrom(info);
    // Only a missing file, or a missing folder on the way to it, gives none; other errors raise.
    if (errno == ENOENT || errno == ENOTDIR)
        return std::nullopt;
    RaiseError("Can't read file " + path + ": " + ErrnoText(errno), "FileStamp", __LINE__);
}

std::optional<FileStamp> StampOfOpen(int fd)
{
    struct stat info;
    if (fstat(fd, &info) != 0)
        return std::nullopt;
    return StampFrom(info);
}

} // namespace platform
