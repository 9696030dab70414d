// Whether an open file is still the one a name in a folder gives, and the
// taking of its lock by one who found it by that name: a file another
// process took away (removed, renamed, replaced) while this one opened it
// is no longer the one to act on.
#pragma once

#include <sys/stat.h>

namespace platform {

// How long a save waits for a lock that any reader of its file may hold
// (LockWithin) before it gives up.
inline constexpr int kLockWaitMilliseconds = 5000;

// True when a and b are the same file (device and inode).
bool SameFile(const struct stat& a, const struct stat& b);

// True for a file (as fstat tells) that only this process's user can have
// made what it is: a regular file of one link, owned by that user.
bool OwnPlainFile(const struct stat& info);

// True when fd is still the file called name in dir (AT_FDCWD for a path),
// the name itself, never what a symbolic link of that name points to.
bool StillNamed(int fd, int dir, const char* name);

// Takes fd's lock unless another holds it (where files cannot be locked,
// none is taken), then tells whether fd is still the file called name in
// dir: true when it is free to act on here. Whoever held it until just
// now may have removed it meanwhile.
bool LockIfUnheldAndNamed(int fd, int dir, const char* name);

// Takes fd's lock, waiting at most milliseconds for whoever holds it (any
// reader of the file may hold it for as long as it likes). Returns 0, or
// kInUseByAnotherProgram when it stayed held, or the errno of a file that
// cannot be locked.
int LockWithin(int fd, int milliseconds);

} // namespace platform
