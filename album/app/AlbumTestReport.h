// A hook through which the benchmarks and tests watch the real program from
// outside, switched on by an environment variable and inert otherwise:
//   OVALBUM_TEST_REPORT=<file>  a line "painted <album>" is appended once
//                               the view has first painted an opened album
//                               and the paint has gone to the screen
#pragma once

#include <string>

void AlbumTestReport(const std::string& line);
