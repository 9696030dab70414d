// The streaming form of an atomic replace: a writer fills a temporary file
// beside the target through its descriptor, and Commit() flushes it to the
// disk and renames it over the target. A writer destroyed without Commit()
// removes the temporary file and leaves the target as it was, so a save
// that fails half-way loses nothing.
#pragma once

#include "platform/SaveMarks.h"

#include <string>

namespace platform {

class AtomicWriter {
public:
    // Makes the temporary file (AtomicFile::CreateTemp) in the folder of
    // target, or of the file it links to. A target the user may not write
    // is refused here. A target that is itself the temporary file of a save
    // of this process (IsOwnTemp) is written directly: it is private
    // already, and held by that save. Failure raises QnExcept.
    explicit AtomicWriter(const std::string& target);
    // The same for a caller that says what failed in words of its own:
    // *error gets 0, or the errno, and the writer then has no file (Fd() is
    // -1) and may only be destroyed.
    AtomicWriter(const std::string& target, int* error);
    ~AtomicWriter();
    AtomicWriter(const AtomicWriter&) = delete;
    AtomicWriter& operator=(const AtomicWriter&) = delete;

    int Fd() const { return fd_; }
    // The temporary file written ("" when the target is written directly).
    const std::string& TempPath() const { return temp_; }

    // Puts the temporary file in the target's place (Install). Failure
    // removes the temporary file and raises QnExcept naming the target.
    void Commit();
    // The same, returning 0 or the errno instead of raising.
    int Finish();

    // The file that a write to path really changes: the end of a chain of
    // symbolic links, even when it does not exist yet (a dangling link).
    static std::string ResolveTarget(const std::string& path);
    // 0 when path (as resolved above) may be replaced: it does not exist,
    // or the user may write it. Otherwise the errno to report (EACCES for a
    // file nobody may write, even where the system would let root).
    static int CheckWritable(const std::string& path);
    // True when path names a temporary file made by a save of this process.
    static bool IsOwnTemp(const std::string& path);
    // The folder part of path ("." when it has none), and its name.
    static std::string FolderOf(const std::string& path);
    static std::string NameOf(const std::string& path);
    // Puts a complete temporary file, made in path's folder, in place of
    // path (as resolved above): gives it path's owner and group and all it
    // grants (GrantInPlaceOf: its mode and access list), or for a new file
    // the user's and what the folder gives a new file (NewFileMode), flushes
    // it through fd, which it closes, and renames it over path. Where the
    // owner or group cannot be kept, or path has other hard links, the
    // content is written into path itself instead (InPlaceWrite, which keeps
    // the old content beside it until the write is complete). An earlier
    // such write into path that was cut short is put back first. For writers
    // that fill the temporary file by name. Returns 0, or the errno of the
    // step that failed after removing temp; path then holds a whole content,
    // the old one.
    static int Install(int fd, const std::string& temp, const std::string& path);

private:
    int Open();

    std::string target_;  // as the caller named it, for messages
    std::string path_;    // the file really replaced
    std::string temp_;  // "" when path_ is written directly
    SaveMark mark_;     // while temp_ is there
    int fd_ = -1;
    bool done_ = false;
};

} // namespace platform
