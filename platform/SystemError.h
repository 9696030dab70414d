// How the platform layer reports failures: a QnExcept with a readable text
// and the source stem of the raising file.
#pragma once

#include <string>

namespace platform {

// Raises a QnExcept with text, naming stem and line as where it was raised.
[[noreturn]] void RaiseError(const std::string& text, const char* stem, int line);

// An error of the platform's own beside the errno values: the file is held
// by another program (a lock waited for in vain).
inline constexpr int kInUseByAnotherProgram = 0x10000;

// The system's text for an errno value ("No such file or directory"), or
// the platform's for its own errors.
std::string ErrnoText(int error);

} // namespace platform
