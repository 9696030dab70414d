// The permissions a file the user makes gets, as open(..., 0666) would
// give: read and write for whom the folder's default access list lets them,
// or where it has none, the user's umask. Files that are first made private
// (mkstemp) beside where they go and renamed into place are given these.
#pragma once

#include <string>
#include <sys/types.h>

namespace platform {

// 0666 less the process's umask, read without changing it: another thread
// making a file meanwhile must not meet a umask of 0.
mode_t NewFileMode();

// What a file made in folder gets: the bits its default access list lets
// through, where it has one (the system then leaves the umask aside), else
// NewFileMode(). A private file made in folder, which started from that
// list too, holds what the list gives a new file once given these bits.
mode_t NewFileMode(const std::string& folder);

} // namespace platform
