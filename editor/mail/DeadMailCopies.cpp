#include "editor/mail/DeadMailCopies.h"

#include "editor/mail/MailAttachment.h"
#include "platform/HeldFile.h"

#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// "afx" and the six characters the system made unique.
constexpr size_t kStemLength = 3 + 6;

bool IsUniqueTail(const std::string& name)
{
    if (name.size() < kStemLength || name.compare(0, 3, CLdMailAttachment::kPrefix) != 0)
        return false;
    for (size_t i = 3; i < kStemLength; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

bool IsPlaceholder(const std::string& name)
{
    return name.size() == kStemLength + 4 && IsUniqueTail(name) && name.compare(kStemLength, 4, ".tmp") == 0;
}

// The stem + "%H%M%S" + an extension (CLdMailAttachment::TemporaryPath).
bool IsCopy(const std::string& name)
{
    if (name.size() < kStemLength + 8 || !IsUniqueTail(name))
        return false;
    for (size_t i = kStemLength; i < kStemLength + 6; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    return name[kStemLength + 6] == '.';
}

// This user's own plain file, and its only name.
bool IsOwnFile(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_nlink == 1;
}

} // namespace

void LdRemoveDeadMailCopies(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = dirfd(dir);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir))
        names.emplace_back(entry->d_name);

    // Placeholders found free stay locked here until their copies are gone,
    // so that no other start takes them for its own meanwhile.
    std::vector<std::pair<std::string, int>> dead;
    std::set<std::string> deadStems;
    for (const std::string& name : names) {
        if (!IsPlaceholder(name))
            continue;
        const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info;
        // Only a lock taken here tells that its run has ended: where files
        // cannot be locked, nothing is removed.
        if (fstat(fd, &info) == 0 && IsOwnFile(info) && info.st_size == 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            platform::StillNamed(fd, dirFd, name.c_str())) {
            dead.emplace_back(name, fd);
            deadStems.insert(name.substr(0, kStemLength));
        } else {
            close(fd);
        }
    }
    for (const std::string& name : names) {
        struct stat info;
        if (IsCopy(name) && deadStems.count(name.substr(0, kStemLength)) &&
            fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && IsOwnFile(info))
            unlinkat(dirFd, name.c_str(), 0);
    }
    for (const auto& [name, fd] : dead) {
        unlinkat(dirFd, name.c_str(), 0);
        close(fd);
    }
    closedir(dir);
}
