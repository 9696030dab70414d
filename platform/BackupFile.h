// The files named as backups of a write in place: only one that is
// certainly such a backup is ever read, and one that cannot be put back is
// kept aside for the user. In a folder others may write, anyone can make a
// file of a backup's name (the identity in it is no secret): a link, a
// folder, another user's file, a second link to a file one may not read.
#pragma once

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace platform {

// The reason a file of a backup's name (info, as lstat tells) is not one,
// in words; "" when it may be. With no file for it to go back into (file
// null), only what it is by itself (its kind, its links).
std::string NotABackup(const struct stat& info, const struct stat* file);

// Opens the backup called name in folder only when it is certainly one a
// write in place made: a plain file (never through a symbolic link, never a
// folder, device or pipe) with no other link, owned by this process's user
// or by one who could have written its file (file, as fstat tells) without
// it: that file's owner, the superuser, a user its mode lets write it; and
// writable by nobody else who may not write that file. With
// no file to go back into (file null) it is only ever kept aside, never
// copied over anything, and only this user's is opened: another user's is
// theirs to settle (EPERM, *why left empty: nothing to tell). Returns the
// descriptor, open for reading and, where it may be, writing (*writable);
// or -1 with errno (EPERM when it is not such a backup, and *why says why
// in words).
int OpenBackup(const std::string& folder, const std::string& name, const struct stat* file, bool* writable,
               std::string* why);

// Copies the old content of the backup called name, open as fd (from
// offset on), beside it under KeptName(shown), granting no more than the
// file open as like does (its file, or else the backup itself); made by the
// superuser, it is the backup's owner's. Then removes the backup. Returns
// the path kept; "" when the backup stays as and where it is.
std::string KeepBackupAside(const std::string& folder, const std::string& name, int fd, uint64_t offset,
                            const std::string& shown, int like);

} // namespace platform
