#include "platform/UnnamedFile.h"

#include "platform/AtomicFile.h"
#include "platform/HeldFile.h"
#include "platform/SaverName.h"
#include "platform/TempFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kOpenFolder = "/proc/self/fd/";

// True when fd's file opens by NameOfOpen (no /proc, no file by it).
bool OpensByName(int fd)
{
    struct stat held, named;
    return fstat(fd, &held) == 0 && stat(NameOfOpen(fd).c_str(), &named) == 0 && SameFile(held, named);
}

} // namespace

int MakeUnnamedFile(const std::string& folder, int* fd)
{
    RemoveOwnLeftovers(folder);
    // O_EXCL: nobody links it into a folder later, through /proc either.
    const int made = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    // EISDIR, EINVAL: a kernel without O_TMPFILE; EOPNOTSUPP: a file system.
    if (made < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        return MakeNamedThenUnlinked(folder, fd);
    if (made < 0)
        return errno;
    if (!OpensByName(made)) {
        close(made);
        return ENOENT;
    }
    *fd = made;
    return 0;
}

int MakeNamedThenUnlinked(const std::string& folder, int* fd)
{
    std::string path;
    int made = -1;
    if (const int error = TempFile::TryCreate(folder, AtomicFile::kTempPrefix + SaverTag() + ".", "", &path, &made))
        return error;
    // Gone already when another save took it for a leftover meanwhile.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        const int error = errno;
        close(made);
        return error;
    }
    if (!OpensByName(made)) {
        close(made);
        return ENOENT;
    }
    *fd = made;
    return 0;
}

std::string NameOfOpen(int fd) { return std::string(kOpenFolder) + std::to_string(fd); }

bool IsNameOfOpen(std::string_view name) { return name.starts_with(kOpenFolder); }

void RemoveOwnLeftovers(const std::string& folder)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return; // the file made there says what is wrong with the folder
    while (const dirent* entry = readdir(dir)) {
        // Another user's names are set aside before their process is looked
        // for, and looked at again once open.
        const SaverName saver = ParseSaverName(entry->d_name, AtomicFile::kTempPrefix);
        struct stat info;
        if (!saver.rest.starts_with(".") || fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !OwnPlainFile(info) || !SaverIsGone(saver))
            continue;
        const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Held: a save or copy still running that this process cannot see.
        if (fstat(fd, &info) == 0 && OwnPlainFile(info) && LockIfUnheldAndNamed(fd, dirfd(dir), entry->d_name))
            unlinkat(dirfd(dir), entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

} // namespace platform
