// Who may write a file, as its owner, group and mode say, and what a copy
// of it may grant: a backup of a write in place, or a copy of one kept
// aside, holds the file's content, so it lets nobody read or write it who
// may not read or write the file itself; a save's new file, renamed over
// the file, lets nobody do more with it than the file let them.
#pragma once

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

// True when the file open as fd has an access list of its own, which grants
// named users and groups what its mode does not say.
bool HasAccessList(int fd);

// Gives copy, a new file of this process's user, what the file open as
// file grants: its group first, and only once it has that group, the reading
// and writing the file grants its group and others (never more than it
// grants its owner). A copy that cannot have the group, or that inherited an
// access list of its folder, or of a file with a list of its own, is its
// user's alone (0600). Returns 0 or the errno.
int GrantNoMoreThan(int copy, int file);

// Gives made, a save's new file of this process's user that takes the place
// of the file at path, what that file grants, by the rule of a copy: its
// group first, and its group's and others' bits only once it has that group
// (none where access lists are in play), its owner's as they are. Its running bits stay; so do its set-user bit
// where this user is its owner, and its set-group bit where made has its
// group: the new file runs as nobody the file did not run as. Returns 0 or
// the errno (ENOENT when there is no file at path).
int GrantInPlaceOf(int made, const std::string& path);

} // namespace platform
