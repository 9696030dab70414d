// A picture file read ahead on a thread of its own while the program does
// other work before it opens the file (a program starting on a picture
// makes its windows meanwhile). A JPEG is also decoded as much reduced as
// the chooser asks, which it is asked on that thread with the picture's
// full size. The next ReadPictureOrPreview of the same file (under any
// name) takes what the thread has done, waiting for it to finish: the
// file's bytes while the file is still as it was read, and the reduced
// decode when it asks for the same reduction. Whatever it does not take it
// does itself as always, so the sink, the preview and the progress see the
// same calls either way.
// One file at a time; a file read ahead and never asked for is dropped by
// DropReadAhead (or the next ReadAhead).
#pragma once

#include <string>

#include "imexp/ImExp.h"

namespace imexp {

void ReadAhead(const std::string& path, ReductionChooser reduction);
// Stops the thread's work where it is and drops what it did.
void DropReadAhead();

} // namespace imexp
