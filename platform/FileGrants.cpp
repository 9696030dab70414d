#include "platform/FileGrants.h"

#include "platform/HeldFile.h"

#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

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

int GrantNoMoreThan(int copy, int file)
{
    struct stat info;
    if (fstat(file, &info) != 0)
        return errno;
    // A list inherited from the folder names those it grants whatever the
    // mode says; a file's own list is what its mode's group bits only bound.
    const bool listed = WriteAccessList(copy, "") != 0 || HasAccessList(file);
    const bool hasItsGroup = !listed && fchown(copy, uid_t(-1), info.st_gid) == 0;
    // Never more for its group and others than for its owner; others' bits
    // too: one the file's group kept out is another's other.
    const mode_t owners = (info.st_mode >> 6) & 06;
    mode_t mode = 0600;
    if (hasItsGroup)
        mode |= (((info.st_mode >> 3) & owners) << 3) | (info.st_mode & owners);
    return fchmod(copy, mode) == 0 ? 0 : errno;
}

int GrantInPlaceOf(int made, const std::string& path, const struct stat& file)
{
    struct stat own, now;
    if (fstat(made, &own) != 0)
        return errno;
    // The file's list, read while path still names the file looked at.
    std::string list;
    const bool listRead = ReadAccessList(path, &list) == 0;
    if (lstat(path.c_str(), &now) != 0)
        return errno;
    if (!SameFile(now, file))
        return ESTALE;
    // What made inherited from its folder goes, the file's own list taking
    // its place; the mode then sets the list's owner, mask and others as the
    // file's are. Where that cannot be, the mode's group bits (the mask of a
    // list made kept) let nobody but its owner in.
    const bool itsOwn = own.st_uid == file.st_uid && own.st_gid == file.st_gid;
    const bool asTheFile = itsOwn && listRead && WriteAccessList(made, list) == 0;
    if (!asTheFile)
        WriteAccessList(made, "");
    const mode_t mode = asTheFile ? file.st_mode & 07777 : file.st_mode & S_IRWXU;
    return fchmod(made, mode) == 0 ? 0 : errno;
}

} // namespace platform
