// A line for a test or benchmark watching a real program from outside: it
// is appended to the file the environment variable names, and nothing is
// done when the variable is not set.
#pragma once

#include <string>

namespace fw {

void AppendTestReport(const char* variable, const std::string& line);

}  // namespace fw
