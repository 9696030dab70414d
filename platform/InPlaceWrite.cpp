#include "platform/InPlaceWrite.h"

#include "platform/AtomicFile.h"
#include "platform/AtomicWriter.h"
#include "platform/BackupName.h"
#include "platform/FileCopy.h"
#include "platform/ProgramLocation.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

InPlaceWrite::StepHook stepHook = nullptr;

void Reached(InPlaceWrite::Step step)
{
    if (stepHook)
        stepHook(step);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            names.emplace_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

std::string IdentityAt(const std::string& path) { return FileIdentity(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW); }

// The name in folder of the very file backup was taken from: the name it
// had, or another of its hard links; "" when it has none there.
std::string FileOf(const std::string& folder, const Backup& backup, const std::vector<std::string>& names)
{
    if (backup.identity.empty())
        return "";
    if (!backup.file.empty() && IdentityAt(folder + "/" + backup.file) == backup.identity)
        return backup.file;
    for (const std::string& name : names)
        if (name != backup.name && IdentityAt(folder + "/" + name) == backup.identity)
            return name;
    return "";
}

// Puts the old content back from backup into the file called name unless
// its write is still running (the file locked, or, where files cannot be
// locked, its writer alive). Returns 0, the errno of the step that failed,
// or ESTALE when name is no longer the file the backup was taken from.
int Restore(const std::string& folder, const Backup& backup, const std::string& name)
{
    const std::string target = folder + "/" + name;
    const int fd = open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ESTALE : errno;
    int error = 0;
    if (FileIdentity(fd, "", AT_EMPTY_PATH) != backup.identity) {
        error = ESTALE;  // replaced since it was found
    } else if (flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || !SaverIsGone(backup.writer))) {
        error = 0;
    } else if (const int old = open((folder + "/" + backup.name).c_str(), O_RDONLY | O_CLOEXEC); old >= 0) {
        error = CopyContentOver(old, fd, [] { Reached(InPlaceWrite::Step::RestorePartlyWritten); });
        close(old);
        if (!error) {
            unlink((folder + "/" + backup.name).c_str());
            SyncFolder(folder);
        }
    } else if (errno != ENOENT) {  // gone: put back by someone else meanwhile
        error = errno;
    }
    close(fd);
    return error;
}

// A backup whose file is not in the folder any more, or is not known, is
// never copied over anything: it is kept under a name the user finds, and
// the program says so.
void KeepAside(const std::string& folder, const Backup& backup)
{
    const std::string from = folder + "/" + backup.name;
    const std::string file = folder + "/" + backup.file;
    const char* why = "that file is no longer in the folder";
    if (backup.identity.empty())
        why = "it does not say which file it was taken from";
    else if (!backup.file.empty() && access(file.c_str(), F_OK) == 0)
        why = "another file has taken its name";
    std::string kept;
    for (int number = 1;; ++number) {
        if (number == 100)
            return;  // stays a backup, still never copied
        kept = folder + "/" + KeptName(backup.file, number);
        // Never over a file of that name; where a file system cannot rename
        // so, a new link fails just the same.
        int moved = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE);
        if (moved != 0 && errno == EINVAL && (moved = link(from.c_str(), kept.c_str())) == 0)
            unlink(from.c_str());
        if (moved == 0)
            break;
        if (errno != EEXIST)
            return;
    }
    SyncFolder(folder);
    std::fprintf(stderr, "%s: the content %s had before a save into it was cut short is kept in %s, not put back: %s\n",
                 ProgramLocation::ProgramName().c_str(), backup.file.empty() ? "a file" : file.c_str(), kept.c_str(),
                 why);
    std::fflush(stderr);
}

// Puts backup back into its very file, or keeps it aside once its writer
// is gone. Returns 0 or the errno of a putting back that failed.
int Settle(const std::string& folder, const Backup& backup, const std::vector<std::string>& names)
{
    if (const std::string file = FileOf(folder, backup, names); !file.empty()) {
        const int error = Restore(folder, backup, file);
        if (error != ESTALE)
            return error;
    }
    // A write still running goes on into its file, wherever that is now.
    if (SaverIsGone(backup.writer))
        KeepAside(folder, backup);
    return 0;
}

} // namespace

int InPlaceWrite::Write(int from, const std::string& path)
{
    const int target = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (target < 0)
        return errno;
    // Held until the end: an unlocked file with a backup is one to put back.
    while (flock(target, LOCK_EX) != 0 && errno == EINTR) {
    }
    const std::string folder = AtomicWriter::FolderOf(path);
    struct stat info;
    const std::string identity = FileIdentity(target, "", AT_EMPTY_PATH);
    if (identity.empty() || fstat(target, &info) != 0) {
        const int error = errno;
        close(target);
        return error;
    }
    const std::string backup = folder + "/" + BackupName(NameOf(path), identity);

    // The copy gets the backup's name only when complete: a backup is never
    // half a file. Cut short before that, it is a leftover like any other.
    // It is as readable as the file, for a backup kept aside for the user.
    int copyFd = -1;
    std::string copy;
    int error = AtomicFile::MakeTemp(folder, "", &copy, &copyFd);
    if (!error)
        error = CopyContentOver(target, copyFd);
    if (!error && fchmod(copyFd, (info.st_mode & 0777) | 0600) != 0)
        error = errno;
    if (!error) {
        Reached(Step::BackupCopied);
        if (rename(copy.c_str(), backup.c_str()) != 0)
            error = errno;
    }
    if (error) {
        if (copyFd >= 0)
            unlink(copy.c_str());
    } else {
        SyncFolder(folder);
        Reached(Step::BackupNamed);
        error = CopyContentOver(from, target, [] { Reached(Step::ContentPartlyWritten); });
        // Failed half-way, the file gets its old content again; should even
        // that fail, the backup stays for a later putting back.
        if (!error)
            Reached(Step::ContentWritten);
        if (!error || CopyContentOver(copyFd, target) == 0) {
            unlink(backup.c_str());
            SyncFolder(folder);
        }
    }
    if (copyFd >= 0)
        close(copyFd);
    close(target);
    return error;
}

int InPlaceWrite::Recover(const std::string& path, std::string* backup)
{
    const std::string folder = AtomicWriter::FolderOf(path);
    const std::string name = NameOf(path);
    const std::string identity = IdentityAt(path);
    const std::vector<std::string> names = NamesIn(folder);
    for (const Backup& found : BackupsAmong(names)) {
        if (found.file != name && (identity.empty() || found.identity != identity))
            continue;
        if (const int error = Settle(folder, found, names)) {
            if (backup)
                *backup = folder + "/" + found.name;
            return error;
        }
    }
    return 0;
}

void InPlaceWrite::RecoverFolder(const std::string& folder)
{
    const std::string where = folder.empty() ? "." : folder;
    const std::vector<std::string> names = NamesIn(where);
    for (const Backup& found : BackupsAmong(names))
        Settle(where, found, names);
}

void InPlaceWrite::SetStepHook(StepHook hook) { stepHook = hook; }

} // namespace platform
