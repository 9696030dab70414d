// Files with no name in any folder, for a program's private copies: no
// other program lists, rewrites or removes one, and the system takes it
// back when its last descriptor closes, also when the program is killed.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Makes an empty unnamed file (mode 0600) on folder's file system, open for
// reading and writing in *fd. Where that file system makes none (no
// O_TMPFILE), MakeNamedThenUnlinked makes it. What this user's killed
// processes left in folder goes first (RemoveOwnLeftovers). Returns 0 or
// the errno, with nothing made.
int MakeUnnamedFile(const std::string& folder, int* fd);
// The same by a name removed at once: a save's temporary name (so that a
// process killed in between leaves what RemoveOwnLeftovers removes).
int MakeNamedThenUnlinked(const std::string& folder, int* fd);

// The name by which this process opens fd's file again, for readers that
// take a name; each open reads on its own, whatever fd's position.
std::string NameOfOpen(int fd);
// True for a name NameOfOpen gives: no folder holds it, nothing removes it.
bool IsNameOfOpen(std::string_view name);

// Removes from folder this user's own files that saves and copies killed
// midway left (AtomicFile's temporary names of processes gone, regular,
// one link, held by nobody), where their marks say so (SaveMarks).
// Another user's stay, whatever this process may do to them.
void RemoveOwnLeftovers(const std::string& folder);

} // namespace platform
