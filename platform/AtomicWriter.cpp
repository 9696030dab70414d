#include "platform/AtomicWriter.h"

#include "platform/AtomicFile.h"
#include "platform/BackupSettle.h"
#include "platform/FileCopy.h"
#include "platform/FileGrants.h"
#include "platform/InPlaceWrite.h"
#include "platform/NewFileMode.h"
#include "platform/SaverName.h"
#include "platform/SystemError.h"
#include "platform/TempFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::string AtomicWriter::ResolveTarget(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::vector<char> text(size_t(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
        const ssize_t length = readlink(current.c_str(), text.data(), text.size());
        if (length < 0 || size_t(length) >= text.size())
            return current;
        const std::string link(text.data(), size_t(length));
        current = link.front() == '/' ? link : FolderOf(current) + "/" + link;
    }
    return current;  // a loop of links: opening it reports ELOOP
}

int AtomicWriter::CheckWritable(const std::string& path)
{
    const std::string file = ResolveTarget(path);
    struct stat info;
    if (stat(file.c_str(), &info) != 0)
        return errno == ENOENT ? 0 : errno;
    if ((info.st_mode & 0222) == 0)
        return EACCES;
    return access(file.c_str(), W_OK) == 0 ? 0 : errno;
}

std::string AtomicWriter::FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int AtomicWriter::Install(int fd, const std::string& temp, const std::string& path)
{
    // An earlier write into path that was cut short is put back first: the
    // old content it kept must not outlive this save and return over it.
    if (const int error = InPlaceWrite::Recover(path)) {
        close(fd);
        unlink(temp.c_str());
        return error;
    }
    // The name itself: a symbolic link there now was put in place of the
    // file resolved, by someone else (in a folder others may write).
    struct stat existing;
    const bool exists = lstat(path.c_str(), &existing) == 0;
    ReachedStep(InPlaceWrite::Step::TargetLookedAt);
    if (exists && S_ISLNK(existing.st_mode)) {
        close(fd);
        unlink(temp.c_str());
        return ESTALE;
    }
    if (exists) {
        // A rename would give the file the saver's owner and group and cut
        // its other hard links: where that would change the file, its
        // content is replaced in place instead.
        const bool sameOwner = existing.st_uid == geteuid() && existing.st_gid == getegid();
        if (existing.st_nlink > 1 || (!sameOwner && fchown(fd, existing.st_uid, existing.st_gid) != 0)) {
            const int error = InPlaceWrite::Write(fd, path, existing);
            close(fd);
            unlink(temp.c_str());
            return error;
        }
    }
    // The temporary file was made private until now: it takes what the file
    // granted, its access list included; a new file, what any file the user
    // makes in that folder gets.
    // A copy of the descriptor holds the file (AtomicFile::MakeTemp) until
    // it has its name: closing fd reports a failed write, not its end.
    const int hold = dup(fd);
    int error = exists ? GrantInPlaceOf(fd, path, existing) : fchmod(fd, NewFileMode(FolderOf(path))) == 0 ? 0 : errno;
    if (!error && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && !error)
        error = errno;
    if (!error && rename(temp.c_str(), path.c_str()) != 0)
        error = errno;
    if (error)
        unlink(temp.c_str());
    if (hold >= 0)
        close(hold);
    if (error)
        return error;
    SyncFolder(FolderOf(path));
    return 0;
}

std::string AtomicWriter::NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool AtomicWriter::IsOwnTemp(const std::string& path)
{
    return NameOf(path).starts_with(AtomicFile::kTempPrefix + SaverTag() + ".");
}

AtomicWriter::AtomicWriter(const std::string& target) : target_(target), path_(ResolveTarget(target))
{
    if (const int error = Open())
        RaiseError("Can't write file " + target + ": " + ErrnoText(error), "AtomicWriter", __LINE__);
}

AtomicWriter::AtomicWriter(const std::string& target, int* error) : target_(target), path_(ResolveTarget(target))
{
    *error = Open();
}

int AtomicWriter::Open()
{
    if (IsOwnTemp(path_)) {
        // A save's own temporary file is written as it is: a file renamed
        // over it would not be held by the save that holds it.
        fd_ = open(path_.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        return fd_ < 0 ? errno : 0;
    }
    if (const int error = CheckWritable(path_))
        return error;
    return AtomicFile::CreateTemp(FolderOf(path_), "", &temp_, &fd_, &mark_);
}

AtomicWriter::~AtomicWriter()
{
    if (!done_) {
        if (fd_ >= 0)
            close(fd_);
        if (!temp_.empty())
            unlink(temp_.c_str());
    }
}

void AtomicWriter::Commit()
{
    if (const int error = Finish())
        RaiseError("Can't write file " + target_ + ": " + ErrnoText(error), "AtomicWriter", __LINE__);
}

int AtomicWriter::Finish()
{
    int error = 0;
    if (temp_.empty()) {
        if (fsync(fd_) != 0)
            error = errno;
        if (close(fd_) != 0 && !error)
            error = errno;
    } else {
        error = Install(fd_, temp_, path_);
    }
    fd_ = -1;
    done_ = true;
    mark_.Release();
    return error;
}

} // namespace platform
