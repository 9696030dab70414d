/*
 * Stat comparisons and flock tests for deciding whether an open file may still be acted on under
 * its name.
 */
#include "platform/HeldFile.h"

#include "platform/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool OwnPlainFile(const struct stat& info)
{
    // One link means no other name elsewhere reaches this file.
    return S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == geteuid();
}

bool StillNamed(int fd, int dir, const char* name)
{
    struct stat held, named;
    return fstat(fd, &held) == 0 && fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named);
}

bool LockIfUnheldAndNamed(int fd, int dir, const char* name)
{
    // An flock that fails for any reason but EWOULDBLOCK, such as a file system without locks,
    // counts as unheld.
    return (flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) && StillNamed(fd, dir, name);
}

int LockWithin(int fd, int milliseconds)
{
    // flock cannot wait for a time: it is tried again, at growing intervals.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Pauses go 1, 2, 4 ... 64, then 100 ms each; the deadline is checked only after a failed try,
    // so one try always happens.
    for (int pause = 1;; pause = std::min(pause * 2, 100)) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return errno;
        if (std::chrono::steady_clock::now() >= end)
            return kInUseByAnotherProgram;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    }
}

} // namespace platform
