// Names of the files a save keeps beside its target while it runs: a prefix,
// the saving process's tag (its id, then '-' and the time it started), then
// the rest of the name. The tag lets a later save tell what a process that
// is gone left behind from what a running one still uses, even once the id
// is given to another process (as every program started as process 1 of a
// container of its own has the same id).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

struct SaverName {
    pid_t pid;
    // When that process started, in clock ticks after boot; 0 for a name
    // made without it (by an earlier version, or where it was unknown).
    uint64_t started;
    // What follows the tag, from the character after it on.
    std::string_view rest;
};

// The parts of name when it is prefix, a tag and at least one more
// character; a pid of 0 otherwise.
SaverName ParseSaverName(std::string_view name, std::string_view prefix);

// The tag of this process, to follow the prefix in the names it makes.
std::string SaverTag();

// True when the process that made a file of that name runs no more: no
// process has its id, or the one that has it started at another time.
bool SaverIsGone(const SaverName& saver);

} // namespace platform
