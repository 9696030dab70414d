// Access lists (POSIX ACLs) as the system keeps them, in extended
// attributes: a file's own list names users and groups beside the three
// classes of its mode (whose group bits are then the list's mask, the most
// any named entry or the owning group gets); a folder's default list is
// what each file made in it starts from, in place of the umask.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

// True when the file open as fd has a list of its own.
bool HasAccessList(int fd);

// The list of the file at path (a symbolic link not followed), in the
// system's form: *list gets "" where it has none, or where its file system
// keeps none. Returns 0 or the errno.
int ReadAccessList(const std::string& path, std::string* list);

// Gives the file open as fd the list, in the system's form (its mode's
// bits follow); "" takes its list away (its mode stays). Returns 0 or the
// errno.
int WriteAccessList(int fd, const std::string& list);

// The permission bits a file made in folder with open(..., requested) gets
// from the folder's default list; none where the folder has none (the
// umask then decides).
std::optional<mode_t> ModeFromDefaultList(const std::string& folder, mode_t requested);

} // namespace platform
