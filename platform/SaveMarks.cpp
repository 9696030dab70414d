#include "platform/SaveMarks.h"

#include "platform/AtomicFile.h"
#include "platform/FileCopy.h"
#include "platform/HeldFile.h"
#include "platform/InPlaceWrite.h"
#include "platform/TempFile.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

std::string FolderOrHere(const std::string& folder) { return folder.empty() ? std::string(".") : folder; }

// Gives the mark folder just made here the permissions of the folder it
// marks: whoever may save into that folder may mark it too. Only a folder
// of this user's that is still empty, should another have been put in its
// place meanwhile.
void GrantAsItsFolder(const std::string& parent, const std::string& folder)
{
    struct stat marked;
    if (stat(parent.c_str(), &marked) != 0)
        return;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat made;
    if (fstat(fd, &made) == 0 && made.st_uid == geteuid() && made.st_nlink <= 2)
        fchmod(fd, marked.st_mode & 03777);
    close(fd);
}

} // namespace

SaveMark::SaveMark(const std::string& folder)
    : folder_(FolderOrHere(folder) + "/" + kMarkFolder), owner_(getpid())
{
    const std::string tag = SaverTag() + ".";
    for (int tries = 0; tries < 16 && fd_ < 0; ++tries) {
        if (mkdir(folder_.c_str(), 0700) == 0)
            GrantAsItsFolder(FolderOrHere(folder), folder_);
        else if (errno != EEXIST)
            return;
        struct stat info;
        if (lstat(folder_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return;  // not a folder: LeftMarks reads every name there
        std::string path;
        int fd = -1;
        if (const int error = TempFile::TryCreate(folder_, tag, "", &path, &fd)) {
            // Taken away meanwhile with the last mark in it, or not yet
            // given its folder's permissions by the save that made it.
            if (error == ENOENT || error == EACCES)
                continue;
            return;
        }
        // Others test whether it is held.
        fchmod(fd, 0444);
        // Taken by a settle that found it before it was held: another one.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            unlink(path.c_str());
            close(fd);
            continue;
        }
        if (!StillNamed(fd, AT_FDCWD, path.c_str())) {
            close(fd);
            continue;
        }
        fd_ = fd;
        path_ = std::move(path);
    }
}

SaveMark::SaveMark(SaveMark&& other) noexcept
    : folder_(std::move(other.folder_)), path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)),
      owner_(other.owner_), made_(std::move(other.made_))
{
}

SaveMark& SaveMark::operator=(SaveMark&& other) noexcept
{
    if (this != &other) {
        Release();
        folder_ = std::move(other.folder_);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
        owner_ = other.owner_;
        made_ = std::move(other.made_);
    }
    return *this;
}

void SaveMark::Made(const std::string& path)
{
    if (fd_ >= 0)
        made_.push_back(path);
}

void SaveMark::MakeDurable() const
{
    if (fd_ < 0)
        return;
    SyncFolder(folder_);
    SyncFolder(folder_.substr(0, folder_.rfind('/')));
}

void SaveMark::Release()
{
    if (fd_ < 0)
        return;
    // A child's copy of its parent's mark is the parent's to let go.
    if (owner_ == getpid()) {
        const bool nameLeft = std::any_of(made_.begin(), made_.end(), [](const std::string& made) {
            struct stat info;
            return lstat(made.c_str(), &info) == 0;
        });
        if (!nameLeft && unlink(path_.c_str()) == 0)
            rmdir(folder_.c_str());  // unless another save's mark is there
    }
    close(fd_);
    fd_ = -1;
    made_.clear();
}

LeftMarks::LeftMarks(const std::string& folder)
    : parent_(FolderOrHere(folder)), folder_(parent_ + "/" + kMarkFolder)
{
    const int dir = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        everyName_ = errno != ENOENT;
        return;
    }
    // Where this user cannot mark, the user's own saves leave no marks.
    if (faccessat(AT_FDCWD, folder_.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        everyName_ = true;
        close(dir);
        return;
    }
    DIR* list = fdopendir(dir);
    if (!list) {
        everyName_ = true;
        close(dir);
        return;
    }
    while (const dirent* entry = readdir(list)) {
        const SaverName saver = ParseSaverName(entry->d_name, "");
        struct stat info;
        if (saver.pid <= 0 || !saver.rest.starts_with('.') ||
            fstatat(dir, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        const int fd = openat(dir, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            // Cannot be tested: its names are settled, as of a save gone.
            left_.push_back({entry->d_name, saver.pid, saver.started, -1});
            continue;
        }
        // Where files cannot be locked, the saver's life tells.
        const bool taken = flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (taken ? StillNamed(fd, dir, entry->d_name) : errno != EWOULDBLOCK && SaverIsGone(saver))
            left_.push_back({entry->d_name, saver.pid, saver.started, fd});
        else
            close(fd);
    }
    closedir(list);
}

LeftMarks::~LeftMarks()
{
    for (const Left& left : left_)
        if (left.fd >= 0)
            close(left.fd);
}

bool LeftMarks::Cover(const SaverName& saver) const
{
    return everyName_ || std::any_of(left_.begin(), left_.end(), [&](const Left& left) {
               return left.pid == saver.pid && left.started == saver.started;
           });
}

void LeftMarks::TakeAwaySettled(const std::vector<std::string>& names)
{
    if (everyName_ || left_.empty())
        return;
    std::vector<std::pair<pid_t, uint64_t>> stayed;
    for (const std::string& name : names) {
        for (const char* prefix : {AtomicFile::kTempPrefix, InPlaceWrite::kBackupPrefix}) {
            const SaverName saver = ParseSaverName(name, prefix);
            struct stat info;
            if (saver.pid > 0 && Cover(saver) && lstat((parent_ + "/" + name).c_str(), &info) == 0)
                stayed.emplace_back(saver.pid, saver.started);
        }
    }
    bool takenAway = false;
    for (const Left& left : left_) {
        if (left.fd < 0 ||
            std::find(stayed.begin(), stayed.end(), std::make_pair(left.pid, left.started)) != stayed.end())
            continue;
        if (unlink((folder_ + "/" + left.name).c_str()) == 0)
            takenAway = true;
    }
    if (takenAway)
        rmdir(folder_.c_str());
}

} // namespace platform
