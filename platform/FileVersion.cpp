/*
 * Decides whether a file changed by the cheapest test that settles it: stamp equality, then
 * identity and size, and only then a fresh hash compared with the known one.
 */
#include "platform/FileVersion.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

FileVersion VersionAt(const std::string& path, const FileStamp& stamp)
{
    return {stamp, FileContentHash::At(path, stamp)};
}

bool ContentMayDiffer(const FileVersion& known, const FileStamp& now, const std::string& path)
{
    if (now == known.stamp)
        return false;
    if (now.device != known.stamp.device || now.inode != known.stamp.inode || now.size != known.stamp.size)
        return true;
    const std::optional<uint64_t> knownHash = known.content->Get();
    if (!knownHash)
        return true;
    // Read here and now: a save waits for the answer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return true;
    // Taken gives none if the stamp changes during the read, and none compares unequal to any
    // known hash.
    const std::optional<uint64_t> nowHash = FileContentHash::Taken(fd, now);
    close(fd);
    return nowHash != knownHash;
}

} // namespace platform
