// Starts a program as a process of its own that outlives this one. Its
// arguments reach it byte for byte: QProcess passes them through QString,
// which loses the bytes of file names that are not UTF-8.
#pragma once

#include <string>
#include <vector>

namespace fw {

// program is looked for on PATH when it names no folder. False, with the
// system's reason in *error, when it could not be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& args, std::string* error = nullptr);

}  // namespace fw
