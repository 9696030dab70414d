#include "platform/FileGrants.h"

#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr const char* kAccessList = "system.posix_acl_access";

// True when user is a member of group.
bool InGroup(uid_t user, gid_t group)
{
    struct passwd entry;
    struct passwd* found = nullptr;
    std::vector<char> text(16384);
    if (getpwuid_r(user, &entry, text.data(), text.size(), &found) != 0 || !found)
        return false;
    int count = 64;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    if (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        groups.resize(size_t(count));
        if (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

bool AllMayWrite(const struct stat& file) { return (file.st_mode & 0022) == 0022; }

enum class Kind {
    Copy,         // of the file's content, its owner's to read and write
    Replacement,  // a save's new file in the file's place
};

// Gives made, a new file of this process's user, what file (with an access
// list of its own or not) grants, as kind says.
int Grant(int made, const struct stat& file, bool fileListed, Kind kind)
{
    // A list inherited from the folder names those it grants whatever the
    // mode says; a file's own list is what its mode's group bits only bound.
    const bool listed = (fremovexattr(made, kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP) || fileListed;
    const bool hasItsGroup = !listed && fchown(made, uid_t(-1), file.st_gid) == 0;
    const mode_t kept = kind == Kind::Copy ? 0666 : 0777;
    // Never more for its group and others than for its owner.
    const mode_t owners = (file.st_mode >> 6) & kept & 07;
    mode_t mode = kind == Kind::Copy ? 0600 : file.st_mode & 0700;
    // Others' bits too: one the file's group kept out is another's other.
    if (hasItsGroup)
        mode |= (((file.st_mode >> 3) & owners) << 3) | (file.st_mode & owners);
    if (kind == Kind::Replacement) {
        if (file.st_uid == geteuid())
            mode |= file.st_mode & (S_ISUID | S_ISVTX);
        if (hasItsGroup)
            mode |= file.st_mode & S_ISGID;
    }
    return fchmod(made, mode) == 0 ? 0 : errno;
}

} // namespace

bool MayWrite(uid_t user, const struct stat& file)
{
    if (user == file.st_uid || user == 0)
        return true;
    // A member of the file's group is held to its group's bits alone.
    return InGroup(user, file.st_gid) ? (file.st_mode & S_IWGRP) != 0 : (file.st_mode & S_IWOTH) != 0;
}

bool WrittenOnlyByWritersOf(const struct stat& copy, const struct stat& file)
{
    if (copy.st_uid != geteuid() && !MayWrite(copy.st_uid, file))
        return false;
    const bool groupMayWrite = AllMayWrite(file) || (copy.st_gid == file.st_gid && (file.st_mode & S_IWGRP));
    if ((copy.st_mode & S_IWGRP) && !groupMayWrite)
        return false;
    return !(copy.st_mode & S_IWOTH) || AllMayWrite(file);
}

bool HasAccessList(int fd) { return fgetxattr(fd, kAccessList, nullptr, 0) > 0; }

int GrantNoMoreThan(int copy, int file)
{
    struct stat info;
    if (fstat(file, &info) != 0)
        return errno;
    return Grant(copy, info, HasAccessList(file), Kind::Copy);
}

int GrantInPlaceOf(int made, const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return errno;
    return Grant(made, info, getxattr(path.c_str(), kAccessList, nullptr, 0) > 0, Kind::Replacement);
}

} // namespace platform
