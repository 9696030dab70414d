// What a file descriptor read: the named file's stamp when the first load
// read it (or a save wrote it). Loads past the first read the file again
// only while it still holds that, and the descriptor copies it only then,
// so no load takes another program's picture for what was read; a private
// copy is read only while it holds what was copied.
#include "picture/FileDescriptor.h"

#include "picture/FileDescRegistry.h"

#include "base/QnExcept.h"
#include "platform/SystemError.h"

#include <string>
#include <utility>

namespace {

// The stamp, none for a file that is gone or cannot be looked at.
std::optional<platform::FileStamp> StampOrNone(const char* name)
{
    try {
        return platform::StampOf(name);
    } catch (const QnExcept&) {
        return std::nullopt;
    }
}

} // namespace

void QnFileDescriptor::CheckFileAsRead()
{
    const std::optional<platform::FileStamp> now = platform::StampOf(std::string(fileName_));
    if (!readDone_) {
        stampBeforeRead_ = now;
        return;
    }
    if (!read_ || now != read_)
        RaiseChangedSinceRead();
}

void QnFileDescriptor::RaiseChangedSinceRead() const
{
    platform::RaiseError(std::string("Can't read file ") + fileName_.operator const char*() +
                             " again: it was changed or removed since it was read",
                         "FileDesc", __LINE__);
}

// Only the process's own user (or the superuser) reaches a copy, through
// /proc; it is checked all the same, as the named file is.
bool QnFileDescriptor::CopyStillAsMade() const
{
    return !copyMade_ || platform::StampOfOpen(realHold_) == copyMade_;
}

void QnFileDescriptor::EndLoad(int error)
{
    const std::optional<platform::FileStamp> before = std::exchange(stampBeforeRead_, std::nullopt);
    if (!before || error)
        return;
    // A file that changed while it was read may have given parts of two
    // versions: no stamp stands for what was read.
    readDone_ = 1;
    if (StampOrNone(fileName_) == before)
        read_ = before;
}

bool QnFileDescriptor::FileStillAsRead() const
{
    return !readDone_ || (read_ && StampOrNone(fileName_) == read_);
}

void QnFileDescriptor::NoteFileWritten()
{
    readDone_ = 1;
    read_ = StampOrNone(fileName_);
}

int QnFileDescriptor::KeepWhatWasLoaded()
{
    if (saving_)
        return 0;
    if (temporary_)
        return CopyStillAsMade() ? 1 : 0; // its own copy
    if (!read_ || !FileStillAsRead())
        return 0;
    QnCriticalSectionLock lock(FileDescRegistryLock());
    try {
        return Detach() ? 1 : 0;
    } catch (const QnExcept&) {
        // No copy (the folder takes no file, the disk is full): what was
        // loaded stays.
        return 0;
    }
}
