#include "platform/BackupSettle.h"

#include "platform/BackupFile.h"
#include "platform/BackupPutBack.h"
#include "platform/BackupRecord.h"
#include "platform/FileCopy.h"
#include "platform/FolderNames.h"
#include "platform/HeldFile.h"
#include "platform/UserNotice.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string IdentityAt(const std::string& path) { return FileIdentity(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW); }

// The name in the folder of the very file backup was taken from: the name
// it had, the name it is looked for under (hint), or another of its hard
// links there. That last is looked for among the folder's files only for
// the user's own backups: another user's whose file has left its name is
// theirs to settle.
std::string FileOf(FolderNames& folder, const Backup& backup, bool own, const std::string& hint)
{
    if (backup.identity.empty())
        return "";
    for (const std::string* name : {&backup.file, &hint})
        if (!name->empty() && IdentityAt(folder.Folder() + "/" + *name) == backup.identity)
            return *name;
    return own ? folder.NameOf(backup.identity) : "";
}

std::string FileNamed(const std::string& folder, const Backup& backup)
{
    return backup.file.empty() ? std::string("a file") : folder + "/" + backup.file;
}

// A file that has a backup's name but is not certainly one: never read,
// never moved, only reported.
void LeaveAlone(const std::string& folder, const Backup& backup, const std::string& why)
{
    const std::string path = folder + "/" + backup.name;
    NoticeToUser(path, path + " is named as the old content of " + FileNamed(folder, backup) +
                           " kept by a save that was cut short, but it is not: " + why +
                           ". It is left alone and never copied.");
}

// A backup that does not go back (why says why) is kept for the user under
// a name of its own beside its file (granting no more than like, that file
// or the backup), and the program says so when it is the user's own.
void KeepAside(const std::string& folder, const Backup& backup, int fd, int like, const std::string& why)
{
    const uint64_t offset = backup.recorded ? kBackupContentAt : 0;
    struct stat info;
    const bool own = fstat(fd, &info) == 0 && info.st_uid == geteuid();
    const std::string kept = KeepBackupAside(folder, backup.name, fd, offset, backup.shown, like);
    if (!own)
        return;
    const std::string content = "The content " + FileNamed(folder, backup) + " had before a save into it was cut short";
    if (!kept.empty())
        NoticeToUser(kept, content + " is kept in " + kept + ", not put back: " + why + ".");
    else
        NoticeToUser(folder + "/" + backup.name,
                     content + " stays in " + folder + "/" + backup.name + ", not put back: " + why + ".");
}

void Remove(const std::string& folder, const Backup& backup)
{
    if (unlink((folder + "/" + backup.name).c_str()) == 0)
        SyncFolder(folder);
}

// The file a backup goes back into, open (for writing where it may be) and
// locked here: the write into it is over. -1 when it is not in the folder
// any more, or, with *running, when its write still runs; -1 with *error
// when it cannot be opened.
int OpenItsFile(FolderNames& folder, const Backup& backup, bool own, const std::string& hint, bool* writable,
                bool* running, int* error)
{
    const std::string name = FileOf(folder, backup, own, hint);
    if (name.empty())
        return -1;
    const std::string path = folder.Folder() + "/" + name;
    *writable = true;
    int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        *writable = false;
        fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        if (errno != ENOENT && errno != ELOOP)
            *error = errno;
        return -1;
    }
    if (FileIdentity(fd, "", AT_EMPTY_PATH) != backup.identity) {
        close(fd);  // replaced since it was found
        return -1;
    }
    // Where files cannot be locked, the writer's life tells.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || !SaverIsGone(backup.writer))) {
        *running = true;
        close(fd);
        return -1;
    }
    return fd;
}

// What becomes of a backup (open as fd, certainly one) whose write is over:
// it goes back into its file (open as file, -1 when it has none) only while
// the file holds what the write left there; otherwise it is kept aside.
// Returns 0 or the errno of a putting back that failed.
int Decide(const std::string& folder, const Backup& backup, int fd, bool writable, int file, bool fileWritable)
{
    BackupRecord record;
    if (!backup.recorded || !ReadBackupRecord(fd, &record)) {
        KeepAside(folder, backup, fd, file >= 0 ? file : fd,
                  backup.identity.empty() ? "it does not say which file it was taken from"
                                          : "it does not say what the save left in that file");
        return 0;
    }
    if (record.putBack) {
        Remove(folder, backup);  // put back before; only its removal failed
        return 0;
    }
    if (file < 0) {
        const bool taken = !backup.file.empty() && faccessat(AT_FDCWD, (folder + "/" + backup.file).c_str(), F_OK,
                                                             AT_SYMLINK_NOFOLLOW) == 0;
        KeepAside(folder, backup, fd, fd, taken ? "another file has taken its name" : "that file is no longer in the folder");
        return 0;
    }
    struct stat info;
    if (fstat(fd, &info) != 0)
        return errno;
    // A size short of the record, or a recorded size no file could have.
    const uint64_t size = uint64_t(info.st_size);
    if (size < kBackupContentAt || size - kBackupContentAt != record.oldSize) {
        KeepAside(folder, backup, fd, file, "it does not hold the whole content");
        return 0;
    }
    FileScan scan;
    if (const int error = scan.Read(file, fd, record.oldSize, {record.from.fresh, record.to.fresh}))
        return error;
    if (const std::optional<FileState> state = scan.Within(record.from, record.to)) {
        if (!fileWritable)
            return EACCES;
        const int error = PutBackContent(file, fd, writable, record, *state, scan,
                                         [] { ReachedStep(InPlaceWrite::Step::RestorePartlyWritten); });
        if (!error)
            Remove(folder, backup);
        return error;
    }
    if (scan.HoldsOld(record.oldSize)) {
        // Put back before, but neither removed nor marked so then.
        if (writable) {
            record.putBack = true;
            WriteBackupRecord(fd, record);
        }
        Remove(folder, backup);
        return 0;
    }
    KeepAside(folder, backup, fd, file, "that file has been written since");
    return 0;
}

} // namespace

int SettleBackup(FolderNames& folder, const Backup& backup, int held, const std::string& hint)
{
    // Looked at by its own name first: what is certainly no backup costs no
    // look for its file, and only the user's own is ever spoken of (anyone
    // may make a file of such a name in a folder others can write).
    const std::string path = folder.Folder() + "/" + backup.name;
    struct stat named;
    if (fstatat(AT_FDCWD, path.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;  // settled meanwhile
    const bool own = named.st_uid == geteuid();
    if (const std::string why = NotABackup(named, nullptr); !why.empty()) {
        if (own)
            LeaveAlone(folder.Folder(), backup, why);
        return 0;
    }
    bool fileWritable = true, running = false;
    int error = 0;
    const int file = held >= 0 ? held : OpenItsFile(folder, backup, own, hint, &fileWritable, &running, &error);
    // A write still running goes on into its file, wherever that is now.
    if (running || error || (file < 0 && !SaverIsGone(backup.writer)))
        return error;
    struct stat fileInfo;
    bool writable = false;
    std::string why;
    if (file >= 0 && fstat(file, &fileInfo) != 0) {
        error = errno;
    } else if (const int fd = OpenBackup(folder.Folder(), backup.name, file >= 0 ? &fileInfo : nullptr, &writable, &why);
               fd >= 0) {
        // Held by its writer while that runs (even one this process cannot
        // see), and by whoever settles it, who may have removed it since it
        // was opened here.
        ReachedStep(InPlaceWrite::Step::BackupOpened);
        if (LockIfUnheldAndNamed(fd, AT_FDCWD, path.c_str()))
            error = Decide(folder.Folder(), backup, fd, writable, file, fileWritable);
        close(fd);
    } else if (!why.empty()) {
        if (own)
            LeaveAlone(folder.Folder(), backup, why);
    } else if (errno != ENOENT && file >= 0) {  // gone: put back by someone else meanwhile
        error = errno;
    }
    if (file >= 0 && file != held)
        close(file);
    return error;
}

} // namespace platform
