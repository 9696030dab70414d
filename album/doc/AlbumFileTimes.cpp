/*
 * Reads a file's modification time and birth time with statx and narrows each to the album's
 * 32-bit seconds. A path holding a NUL, or a failed statx, gives nullopt. When the file system
 * reports no birth time, the creation time is the modification time.
 */
#include "album/doc/AlbumFileTimes.h"

#include "platform/NulInName.h"

#include <algorithm>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>

int32_t AlbumTimeFrom(int64_t seconds)
{
    // Clamped to [0, INT32_MAX]: -5 becomes 0, and 3000000000 becomes 2147483647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(seconds, 0, std::numeric_limits<int32_t>::max()));
}

std::optional<AlbumFileTimes> ReadAlbumFileTimes(const std::string& path)
{
    struct statx st {};
    // A record's path that holds a NUL names no file.
    if (platform::HoldsNul(path))
        return std::nullopt;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_MTIME | STATX_BTIME, &st) != 0)
        return std::nullopt;
    AlbumFileTimes times;
    times.modification = AlbumTimeFrom(st.stx_mtime.tv_sec);
    times.creation = (st.stx_mask & STATX_BTIME) ? AlbumTimeFrom(st.stx_btime.tv_sec) : times.modification;
    return times;
}
