// What a document read from its file or wrote into it, for telling later
// whether the file may hold other content since. The stamp alone cries
// wolf: a chmod (even to the same mode), a new hard link or an extended
// attribute change the change time, a touch or a rewrite of the same bytes
// the modification time too, and the content is as it was. So where only
// the times differ the content's hash decides.
#pragma once

#include "platform/FileContentHash.h"
#include "platform/FileStamp.h"

#include <memory>
#include <string>

namespace platform {

struct FileVersion {
    FileStamp stamp;
    // Of the content while the file bore stamp (never null).
    std::shared_ptr<const FileContentHash> content;
};

// The version of the file path names (links followed) while it bears
// stamp, such as the stamp its load read it with.
FileVersion VersionAt(const std::string& path, const FileStamp& stamp);

// Whether the file path names, whose stamp is now, may hold other content
// than known: another file (device and inode), another size, or where only
// times differ, content of another hash or content that cannot be read.
bool ContentMayDiffer(const FileVersion& known, const FileStamp& now, const std::string& path);

} // namespace platform
