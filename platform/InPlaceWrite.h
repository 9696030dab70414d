// Writing new content into a file itself instead of renaming a new file over
// it: the way to keep the file's other hard links, and an owner that the
// saver cannot give a new file. Such a write can be cut short (a crash, a
// kill), so a complete copy of the old content is kept beside the file while
// it runs, named after the file and its identity (BackupName), granting
// nobody more than the file does (FileGrants), and the file is locked
// (flock) meanwhile. Before each piece of the new content, the
// copy's record (BackupRecord) says what the file holds and what the piece
// makes of it. A copy found with its file unlocked belongs to a write that
// never finished: the next save into the folder, or the next open of the
// file through a file descriptor, puts the old content back from it, into
// that very file only (under its name or another of its links), and only
// while the file holds exactly what the write left there. A file is thus
// always found whole, with its old content or its new one, and what another
// program or a later save wrote into it is never undone. The write keeps a
// mark in the folder meanwhile (SaveMark), which a write cut short leaves
// there: only then is the folder looked through for its backup. A copy that
// cannot go back (its file has left the folder, another file has its name,
// the file was written since) is kept for the user beside it (KeptName), and
// the user is told (UserNotice). What is not certainly such a copy (a link, a folder,
// another user's file, one that others may write: anyone may make one in a
// folder others can write) is never read (BackupFile), and only the user's
// own such names are spoken of.
#pragma once

#include <string>
#include <sys/stat.h>

namespace platform {

class InPlaceWrite {
public:
    // Prefix of the backup copies; the rest of their names: BackupName.
    static constexpr const char* kBackupPrefix = "~qnbak";

    // Writes the whole content of from (read from its start) into path,
    // which keeps its inode, links, owner and mode, and flushes it. path
    // must still name the file the caller looked at (looked, as lstat
    // told): a name given meanwhile to another file or to a symbolic link
    // (in a folder others may write) fails with ESTALE, nothing written.
    // The file's lock, which any reader of it may hold, is waited for a few
    // seconds at most: then kInUseByAnotherProgram (SystemError), nothing
    // written. Returns 0, or the errno of the step that failed; path then
    // holds its old content (put back from the backup, which stays only
    // should that fail).
    static int Write(int from, const std::string& path, const struct stat& looked);

    // Puts path's old content back when a write into it was cut short, and
    // removes the backup; keeps aside the backups named after path that are
    // not of this file (SettleFolder). Nothing is read where no save left a
    // mark (SaveMarks). Returns 0 (also when there was nothing to do), or
    // the errno of the step that failed, with *backup naming the copy that
    // still holds the old content.
    static int Recover(const std::string& path, std::string* backup = nullptr);
    // The same for every backup in folder (and every temporary file, as
    // AtomicFile::RemoveLeftovers); a file that cannot be put back keeps its
    // backup (and its save's mark) for a later try.
    static void RecoverFolder(const std::string& folder);

    // Points of a write and of a putting back, where tests stop the process.
    enum class Step {
        BackupCopied,          // the old content copied, not yet named a backup
        BackupNamed,           // the backup complete and named after the file
        ContentPartlyWritten,  // after each piece of the new content
        ContentWritten,        // the new content complete, the backup still there
        RestorePartlyWritten,  // after each piece of the old content put back
        BackupOpened,          // a backup found to settle open, not yet locked
        TargetLookedAt,        // a save's target looked at, not yet written
        FolderLookedThrough,   // every name of a folder looked at, for the files backups name
    };
    using StepHook = void (*)(Step);
    static void SetStepHook(StepHook hook);
};

} // namespace platform
