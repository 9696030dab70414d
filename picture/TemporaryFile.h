// The files of temporary descriptors (FD_TEMPORARY) that the program
// writes itself: a picture pasted from the clipboard or scanned, the
// picture of an archive. Each is an unnamed file on the user's temporary
// folder's file system (platform/UnnamedFile), which no other program
// lists, rewrites or removes, and which goes with the process. It is handed
// on by the name of its open file (platform::NameOfOpen) to the one
// descriptor made with that name, which reads it through the descriptor it
// takes over, its stamp checked before each read, and lets it go.
#pragma once

#include "platform/FileStamp.h"

#include <functional>
#include <optional>
#include <string>

// One such file: its descriptor, and its stamp once written.
struct QnTemporaryFile {
    int fd = -1;
    std::optional<platform::FileStamp> made;
};

// Makes one and fills it through write (given the descriptor; 0 or the
// errno), and returns its name. What killed processes of this user left in
// the temporary folder goes first. A file that cannot be made or filled
// raises "Can't write the temporary file in <folder>: <reason>" (and goes).
std::string QnWriteTemporaryFile(const std::function<int(int fd)>& write);

// The file QnWriteTemporaryFile named name, given over to the caller, who
// closes it: none (fd -1) for a name it did not give, or gave over already.
QnTemporaryFile QnTakeTemporaryFile(const char* name);

// Dates the private file open as fd long ago, so that a write into it by
// another program shows in its time even within the clock's step, and
// returns its stamp.
std::optional<platform::FileStamp> QnStampAsMade(int fd);
