#include "platform/BackupFile.h"

#include "platform/AtomicFile.h"
#include "platform/BackupName.h"
#include "platform/FileCopy.h"
#include "platform/FileGrants.h"
#include "platform/HeldFile.h"
#include "platform/SaveMarks.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* kWritableByOthers = "users who may not write that file may write it";

} // namespace

std::string NotABackup(const struct stat& info, const struct stat* file)
{
    if (S_ISLNK(info.st_mode))
        return "it is a symbolic link";
    if (S_ISDIR(info.st_mode))
        return "it is a folder";
    if (!S_ISREG(info.st_mode))
        return "it is not a plain file";
    if (info.st_nlink != 1)
        return "it has other links";
    if (file && info.st_uid != geteuid() && !MayWrite(info.st_uid, *file))
        return "it belongs to another user, who may not write that file";
    if (file && !WrittenOnlyByWritersOf(info, *file))
        return kWritableByOthers;
    return "";
}

namespace {

// True when a file of a backup's name is another user's and there is no
// file for it to go back into: it could only be kept aside, which makes a
// copy of it as this user's. It is left to its owner, whose next save into
// the folder settles it; nothing is said of it.
bool LeftToItsOwner(const struct stat& info, const struct stat* file) { return !file && info.st_uid != geteuid(); }

} // namespace

int OpenBackup(const std::string& folder, const std::string& name, const struct stat* file, bool* writable,
               std::string* why)
{
    const std::string path = folder + "/" + name;
    // Looked at before it is opened: opening a device or a pipe may itself
    // do something, or wait.
    struct stat named;
    if (fstatat(AT_FDCWD, path.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (LeftToItsOwner(named, file)) {
        errno = EPERM;
        return -1;
    }
    if (*why = NotABackup(named, file); !why->empty()) {
        errno = EPERM;
        return -1;
    }
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    *writable = true;
    int fd = open(path.c_str(), O_RDWR | kFlags);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        *writable = false;
        fd = open(path.c_str(), O_RDONLY | kFlags);
    }
    if (fd < 0) {
        if (errno == ELOOP)
            *why = "it is a symbolic link";
        return -1;
    }
    // What was opened is what was looked at, and still what it was. Its
    // group's write bit bounds what an access list grants those it names.
    struct stat opened;
    if (fstat(fd, &opened) != 0 || !SameFile(opened, named))
        *why = "it was replaced while it was opened";
    else if (*why = NotABackup(opened, file); why->empty() && file && (opened.st_mode & S_IWGRP) && HasAccessList(fd))
        *why = kWritableByOthers;
    if (!why->empty()) {
        close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

std::string KeepBackupAside(const std::string& folder, const std::string& name, int fd, uint64_t offset,
                            const std::string& shown, int like)
{
    struct stat info;
    if (fstat(fd, &info) != 0)
        return "";
    // Complete before it gets the name the user sees; a held temporary file
    // meanwhile, which a killed keeping aside leaves for the next save.
    SaveMark mark(folder);
    std::string copy;
    int copyFd = -1;
    if (AtomicFile::MakeTemp(folder, "", &copy, &copyFd, mark) != 0)
        return "";
    // The superuser keeps another user's backup as that user's.
    bool ok = CopyRange(fd, offset, copyFd, 0, kToEnd) == 0 &&
              (geteuid() != 0 || fchown(copyFd, info.st_uid, uid_t(-1)) == 0) && GrantNoMoreThan(copyFd, like) == 0 &&
              fsync(copyFd) == 0;
    std::string kept;
    for (int number = 1; ok && kept.empty() && number < 100; ++number) {
        const std::string path = folder + "/" + KeptName(shown, number);
        if (const int error = RenameNoReplace(copy, path); error == 0)
            kept = path;
        else if (error != EEXIST)
            ok = false;
    }
    // A backup that cannot be removed stays the one copy of its content.
    if (!kept.empty() && unlink((folder + "/" + name).c_str()) != 0 && errno != ENOENT) {
        unlink(kept.c_str());
        kept.clear();
    }
    if (kept.empty())
        unlink(copy.c_str());
    close(copyFd);
    SyncFolder(folder);
    return kept;
}

} // namespace platform
