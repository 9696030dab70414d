// Which file a name reaches now, for telling documents apart by their file
// rather than by how its name was spelled: a folder reached through a
// symbolic link and a second hard link name the one file.
#pragma once

#include "platform/FileStamp.h"

#include <optional>
#include <string>

namespace platform {

// Whether a and b reach one file now (device and inode, links followed).
// Where either reaches none, whether they are the same name byte for byte.
bool NamesOneFile(const std::string& a, const std::string& b);

// The stamp of what path reaches now; none when it reaches nothing or
// cannot be looked at.
std::optional<FileStamp> StampNow(const std::string& path);

} // namespace platform
