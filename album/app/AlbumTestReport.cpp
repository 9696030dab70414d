/*
 * Passes each line to the framework's report appender under the OVALBUM_TEST_REPORT variable.
 */
#include "album/app/AlbumTestReport.h"

#include "framework/TestReport.h"

void AlbumTestReport(const std::string& line) { fw::AppendTestReport("OVALBUM_TEST_REPORT", line); }
