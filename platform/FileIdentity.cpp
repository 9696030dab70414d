/*
 * Compares names by the device and inode that stat gives, following links, so two spellings of one
 * file compare equal.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> StampNow(const std::string& path)
{
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return StampFrom(info);
}

bool NamesOneFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    const std::optional<FileStamp> first = StampNow(a);
    // b is looked at only when a reaches something.
    const std::optional<FileStamp> second = first ? StampNow(b) : std::nullopt;
    return first && second && first->device == second->device && first->inode == second->inode;
}

} // namespace platform
