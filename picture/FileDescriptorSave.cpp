// How a file descriptor saves: into a temporary file beside the named file,
// which takes the file's place only when it is complete and flushed. The
// named file is never truncated or deleted first, so a save that fails at
// any point leaves it as it was.
#include "picture/FileDescriptor.h"

#include "picture/FileDescRcStr.h"
#include "picture/FileDescRegistry.h"
#include "picture/TemporaryFile.h"

#include "platform/AtomicFile.h"
#include "platform/AtomicWriter.h"
#include "platform/FileCopy.h"
#include "platform/HeldFile.h"
#include "platform/SystemError.h"
#include "platform/TempFile.h"
#include "platform/UnnamedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using platform::AtomicWriter;

namespace {

// The extension of the last component of path, dot included ("" for none):
// the export library chooses the format by it.
std::string ExtensionOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return path.substr(dot);
}

// The folder of the files made beside target: beside the file it links to.
std::string FolderBeside(const char* target) { return AtomicWriter::FolderOf(AtomicWriter::ResolveTarget(target)); }

// Makes *temp, a new empty file beside target with target's extension,
// held by *hold (open for writing) for as long as it lives, under *mark;
// what killed saves left in the folder goes first. Returns 0, or the errno
// with nothing made.
int ReplaceViaTempFile(const char* target, std::string* temp, int* hold, platform::SaveMark* mark)
{
    return platform::AtomicFile::CreateTemp(FolderBeside(target), ExtensionOf(target), temp, hold, mark);
}

// True when hold is open on the file named path.
bool HoldsNamed(int hold, const char* path) { return hold >= 0 && platform::StillNamed(hold, AT_FDCWD, path); }

// Opens in *fd, its lock taken, the file a writer put in place of a save's
// temporary file at path. In a folder others may write, another user may
// have put a file of theirs there instead, or a link, and hold its lock for
// as long as they like: only this user's own plain file is taken, and its
// lock waited for only so long. Returns 0, kInUseByAnotherProgram for a
// file another program put there or holds, or the errno.
int OpenOwnTempLocked(const char* path, int* fd)
{
    const int opened = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
        return errno == ELOOP ? platform::kInUseByAnotherProgram : errno;
    struct stat info;
    int error = fstat(opened, &info) != 0 ? errno : platform::OwnPlainFile(info) ? 0 : platform::kInUseByAnotherProgram;
    if (!error)
        error = platform::LockWithin(opened, platform::kLockWaitMilliseconds);
    // Where files cannot be locked, none is taken; one renamed away while
    // its lock was waited for is another's doing.
    if (!error || error == ENOLCK || error == EOPNOTSUPP)
        error = platform::StillNamed(opened, AT_FDCWD, path) ? 0 : platform::kInUseByAnotherProgram;
    if (error) {
        close(opened);
        return error;
    }
    *fd = opened;
    return 0;
}

// Swaps in a new hold for an old one, which is let go.
void Hold(int* hold, int fresh)
{
    if (*hold >= 0)
        close(*hold);
    *hold = fresh;
}

// Makes *hold, a new empty unnamed file for a private copy of name: on the
// file system of name's folder (a copy there costs no memory, and may share
// its blocks), or on the user's temporary folder's where that folder takes
// no new file (a read-only medium, another user's folder). A copy is no
// save: of what killed saves left it removes only this user's temporary
// files, and puts nothing back.
int MakePrivateCopyFile(const char* name, int* hold)
{
    const int error = platform::MakeUnnamedFile(FolderBeside(name), hold);
    if (error != EACCES && error != EROFS && error != EPERM)
        return error;
    return platform::MakeUnnamedFile(platform::TempFile::TempFolder(), hold);
}

[[noreturn]] void RaiseCopyError(const char* from, int error)
{
    platform::RaiseError(std::string("Can't copy file ") + from + ": " + platform::ErrnoText(error), "FileDesc",
                         __LINE__);
}

// In the words of the import/export library's failed saves: the user hears
// of the file chosen, never of the temporary file beside it.
[[noreturn]] void RaiseSaveError(const char* name, int error)
{
    platform::RaiseError(std::string("Can't save picture ") + name + ": " + platform::ErrnoText(error), "FileDesc",
                         __LINE__);
}

[[noreturn]] void RaiseWriteError(const char* name, int error)
{
    platform::RaiseError(std::string("Can't write file ") + name + ": " + platform::ErrnoText(error), "FileDesc",
                         __LINE__);
}

// Copies the bytes of from into the new empty file open as to. A missing
// from gives an empty copy: there is nothing left to keep. With wasRead,
// from must hold what was read, from before the copy to its end: else
// nothing is copied and the answer is false.
bool CopyFileInto(const char* from, int to, const std::optional<platform::FileStamp>* wasRead)
{
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0 && errno == ENOENT)
        return !wasRead;
    if (in < 0)
        RaiseCopyError(from, errno);
    const auto asRead = [&] { return !wasRead || (*wasRead && platform::StampOfOpen(in) == *wasRead); };
    if (!asRead()) {
        close(in);
        return false;
    }
    const int error = platform::CopyRange(in, 0, to, 0, platform::kToEnd);
    const bool copied = asRead();
    close(in);
    if (error)
        RaiseCopyError(from, error);
    return copied;
}

} // namespace

void QnFileDescriptor::BeginSave(int bound)
{
    if (kind_ == FD_TEMPORARY)
        QN_FDSC_RAISE(QN_FDSC_CANT_SAVE_TEMP);
    if (saving_) {
        ++saving_; // a save inside the running one writes the same file
        return;
    }
    if (bound)
        return; // nothing is written
    // A file the user may not write is refused before anything is made.
    if (const int error = AtomicWriter::CheckWritable(std::string(fileName_)))
        RaiseWriteError(fileName_, error);
    std::string temp;
    int hold = -1;
    if (const int error = ReplaceViaTempFile(fileName_, &temp, &hold, &saveMark_))
        RaiseSaveError(fileName_, error);
    savedRealFileName_.settext(realFileName_);
    savedTemporary_ = temporary_;
    savedHold_ = std::exchange(realHold_, hold);
    savedCopyMade_ = std::exchange(copyMade_, std::nullopt);
    realFileName_.settext(temp.c_str());
    temporary_ = 1;
    saving_ = 1;
}

void QnFileDescriptor::EndSave(int error, int lossy)
{
    if (!saving_)
        return;
    if (saving_ > 1) {
        --saving_; // the outermost save commits or gives up
        return;
    }
    if (error) {
        AbandonSave();
        return;
    }
    try {
        Sync(lossy);
    } catch (...) {
        AbandonSave();
        throw;
    }
}

void QnFileDescriptor::AbandonSave()
{
    unlink(realFileName_);
    saveMark_.Release();
    Hold(&realHold_, std::exchange(savedHold_, -1));
    copyMade_ = std::exchange(savedCopyMade_, std::nullopt);
    realFileName_.settext(savedRealFileName_);
    temporary_ = savedTemporary_;
    savedRealFileName_.settext(nullptr);
    saving_ = 0;
}

void QnFileDescriptor::Sync(const char* name)
{
    QnCriticalSectionLock lock(FileDescRegistryLock());
    if (QnPp<QnFileDescriptor> found = FileDescRegistry().Find(name ? name : ""))
        found->Detach();
}

void QnFileDescriptor::RemoveRealFile(const char* name)
{
    if (!platform::IsNameOfOpen(name))
        unlink(name);
}

bool QnFileDescriptor::Detach()
{
    int hold = -1;
    if (const int error = MakePrivateCopyFile(fileName_, &hold))
        RaiseCopyError(fileName_, error);
    bool copied = false;
    try {
        copied = CopyFileInto(fileName_, hold, readDone_ ? &read_ : nullptr);
    } catch (...) {
        close(hold);
        throw;
    }
    FileDescRegistry().Erase(this);
    if (!copied) {
        close(hold);
        return false;
    }
    const std::string copy = platform::NameOfOpen(hold);
    const std::optional<platform::FileStamp> made = QnStampAsMade(hold);
    if (saving_) {
        // Its own save is running: loads go to the copy should that save fail.
        if (savedTemporary_)
            RemoveRealFile(savedRealFileName_);
        Hold(&savedHold_, hold);
        savedRealFileName_.settext(copy.c_str());
        savedTemporary_ = 1;
        savedCopyMade_ = made;
    } else {
        Hold(&realHold_, hold);
        realFileName_.settext(copy.c_str());
        temporary_ = 1;
        copyMade_ = made;
    }
    return true;
}

void QnFileDescriptor::Sync(int lossy)
{
    QnCriticalSectionLock lock(FileDescRegistryLock());
    const std::string target = AtomicWriter::ResolveTarget(std::string(fileName_));

    // Whoever still reads the old file gets it copied before it is replaced.
    QnPp<QnFileDescriptor> other = FileDescRegistry().Find(fileName_);
    if (other && other.Get() != this)
        other->Detach();
    // The temporary file stays held until it has taken the file's place
    // (Install closes the descriptor). A writer that put another file in
    // its place has left the hold on one that is not saved: it is taken
    // anew.
    int fd = std::exchange(realHold_, -1);
    if (!HoldsNamed(fd, realFileName_)) {
        if (fd >= 0)
            close(fd);
        if (const int error = OpenOwnTempLocked(realFileName_, &fd))
            RaiseWriteError(fileName_, error);
    }
    const int installed = AtomicWriter::Install(fd, std::string(realFileName_), target);
    saveMark_.Release();
    if (installed)
        RaiseWriteError(fileName_, installed);

    // The file holds what was saved: a private copy read before is stale.
    if (savedTemporary_)
        RemoveRealFile(savedRealFileName_);
    Hold(&savedHold_, -1);
    savedCopyMade_.reset();
    savedRealFileName_.settext(nullptr);
    realFileName_.settext(fileName_);
    temporary_ = 0;
    saving_ = 0;
    kind_ = FD_EXISTING;
    NoteFileWritten();
    // A lossy file does not hold what was saved: a later request must read
    // it afresh rather than find this descriptor.
    if (lossy)
        FileDescRegistry().Erase(this);
    else
        FileDescRegistry().Insert(this);
}
