// The permissions a file the user makes gets: read and write for whom the
// user's umask leaves them, as open(..., 0666) would give. Files that are
// first made private (mkstemp) and renamed into place are given these.
#pragma once

#include <sys/types.h>

namespace platform {

// 0666 less the process's umask, read without changing it: another thread
// making a file meanwhile must not meet a umask of 0.
mode_t NewFileMode();

} // namespace platform
