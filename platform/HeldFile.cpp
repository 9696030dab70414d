#include "platform/HeldFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace platform {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool StillNamed(int fd, int dir, const char* name)
{
    struct stat held, named;
    return fstat(fd, &held) == 0 && fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named);
}

bool LockIfUnheldAndNamed(int fd, int dir, const char* name)
{
    return (flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) && StillNamed(fd, dir, name);
}

} // namespace platform
