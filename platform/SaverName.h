// Names of the files a save keeps beside its target while it runs: a prefix,
// the saving process's id, then the rest of the name. The id lets a later
// save tell what a process that is gone left behind from what a running one
// still uses.
#pragma once

#include <string_view>
#include <sys/types.h>

namespace platform {

struct SaverName {
    pid_t pid;
    // What follows the id, from the character after it on.
    std::string_view rest;
};

// The parts of name when it is prefix, a process id and at least one more
// character; a pid of 0 otherwise.
SaverName ParseSaverName(std::string_view name, std::string_view prefix);

// True when no process of that id runs any more.
bool SaverIsGone(pid_t pid);

} // namespace platform
