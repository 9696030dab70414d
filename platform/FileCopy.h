// Copying a file's whole content over another open file and making changes
// durable: the steps of writing a file in place and of putting it back.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Copies everything from in (from its start) over out, which then ends where
// the copy ends, and flushes out to the disk. afterPiece, when given, runs
// after each piece written. Returns 0 or the errno of the step that failed.
int CopyContentOver(int in, int out, const std::function<void()>& afterPiece = {});

// Makes the creations, renames and removals in folder durable. A failure
// loses nothing that is not already visible, so it is not reported.
void SyncFolder(const std::string& folder);

} // namespace platform
