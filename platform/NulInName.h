// Names that come from outside the program (a dropped URL, another
// program's message, a record in a file) are bytes, and may hold a NUL. The
// system reads a name only up to its first NUL, so such a name would open
// the file that the bytes before it name: it names no file at all, and is
// refused in words before it reaches the system.
#pragma once

#include <string>

namespace platform {

bool HoldsNul(const std::string& name);

// The name for a message, each NUL shown as "\0": a message's text would
// end at the first one.
std::string ShownName(const std::string& name);

// "Can't open <name>: a file name can't hold a NUL character"
std::string NulInNameText(const std::string& name);

// The reason alone, for a caller that names the file in its own words.
extern const char* const kNulInName;

} // namespace platform
