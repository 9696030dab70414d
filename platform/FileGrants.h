// Who may write a file, as its owner, group and mode say, and what a copy
// of it may grant: a backup of a write in place, or a copy of one kept
// aside, holds the file's content, so it lets nobody read or write it who
// may not read or write the file itself; a save's new file, renamed over
// the file, grants what the file granted, its access list included.
#pragma once

#include "platform/AccessList.h"

#include <string>
#include <sys/stat.h>

namespace platform {

// True when user may write file: its owner (who may change its mode), the
// superuser, or one its group's write bit (for a member, as the user
// database tells) or its others' write bit lets in.
bool MayWrite(uid_t user, const struct stat& file);

// True when none could have written copy (as fstat tells) but those who
// may write file: its owner is this process's user or may write file, and
// its group's and others' write bits let in nobody else.
bool WrittenOnlyByWritersOf(const struct stat& copy, const struct stat& file);

// Gives copy, a new file of this process's user, what the file open as
// file grants: its group first, and only once it has that group, the reading
// and writing the file grants its group and others (never more than it
// grants its owner). A copy that cannot have the group, or that keeps an
// access list it inherited from its folder, or of a file with a list of its
// own, is its user's alone (0600). Returns 0 or the errno.
int GrantNoMoreThan(int copy, int file);

// Gives made, a save's new file that takes the place of the file at path
// (as file, lstat's of it, tells) and has its owner and group already, all
// that file grants: its mode, set-user and set-group bits included, and its
// access list (HasAccessList). A list made inherited from its folder goes:
// the file's own takes its place, or none does. A made of another owner or
// group (a save that cannot give it them writes into the file instead), and
// one that cannot have the file's list, grants its group and others nothing.
// Returns 0 or the errno (ESTALE when path names another file by now).
int GrantInPlaceOf(int made, const std::string& path, const struct stat& file);

} // namespace platform
