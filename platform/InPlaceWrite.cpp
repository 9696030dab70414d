#include "platform/InPlaceWrite.h"

#include "platform/AtomicFile.h"
#include "platform/AtomicWriter.h"
#include "platform/FileCopy.h"
#include "platform/SaverName.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// A short stand-in for a name too long to follow the prefix (FNV-1a).
std::string HashOf(const std::string& name)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name)
        hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// What follows the process id in the name of a backup of name.
std::string BackupSuffix(const std::string& name)
{
    // Built by appending: g++ 12 warns falsely on a char and a string added.
    std::string suffix(1, '.');
    if (std::string(InPlaceWrite::kBackupPrefix).size() + 10 + 1 + name.size() <= NAME_MAX)
        return suffix.append(name);
    suffix[0] = '#';
    return suffix.append(HashOf(name));
}

struct Backup {
    std::string name;
    SaverName writer;  // its tag only
    std::string target;  // the name of the file it keeps, in the same folder
};

// The backups in folder, each with the file it belongs to; only those of
// the file named only when given.
std::vector<Backup> BackupsIn(const std::string& folder, const std::string* only = nullptr)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            names.emplace_back(entry->d_name);
        closedir(dir);
    }
    std::vector<Backup> found;
    for (const std::string& name : names) {
        const SaverName parsed = ParseSaverName(name, InPlaceWrite::kBackupPrefix);
        if (parsed.pid <= 0)
            continue;
        const std::string suffix(parsed.rest);
        if (only) {
            if (suffix == BackupSuffix(*only))
                found.push_back({name, {parsed.pid, parsed.started, {}}, *only});
        } else if (suffix[0] == '.') {
            found.push_back({name, {parsed.pid, parsed.started, {}}, suffix.substr(1)});
        } else if (suffix[0] == '#') {
            for (const std::string& other : names)
                if (BackupSuffix(other) == suffix)
                    found.push_back({name, {parsed.pid, parsed.started, {}}, other});
        }
    }
    return found;
}

// Puts the old content back from one backup unless its write is still
// running (its file locked, or, where files cannot be locked, its writer
// alive). Returns 0 or the errno of the step that failed.
int Restore(const std::string& folder, const Backup& backup)
{
    const std::string target = folder + "/" + backup.target;
    const int fd = open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? 0 : errno;  // a file removed since: nothing to put back
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || !SaverIsGone(backup.writer))) {
        close(fd);
        return 0;
    }
    const std::string path = folder + "/" + backup.name;
    int error = 0;
    const int old = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (old >= 0) {
        error = CopyContentOver(old, fd, [] { Reached(InPlaceWrite::Step::RestorePartlyWritten); });
        close(old);
        if (!error) {
            unlink(path.c_str());
            SyncFolder(folder);
        }
    } else if (errno != ENOENT) {  // gone: put back by someone else meanwhile
        error = errno;
    }
    close(fd);
    return error;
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
    const std::string backup = folder + "/" + kBackupPrefix + std::to_string(getpid()) + BackupSuffix(NameOf(path));

    // The copy gets the backup's name only when complete: a backup is never
    // half a file. Cut short before that, it is a leftover like any other.
    int copyFd = -1;
    std::string copy;
    int error = AtomicFile::MakeTemp(folder, "", &copy, &copyFd);
    if (!error)
        error = CopyContentOver(target, copyFd);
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
    for (const Backup& found : BackupsIn(folder, &name))
        if (const int error = Restore(folder, found)) {
            if (backup)
                *backup = folder + "/" + found.name;
            return error;
        }
    return 0;
}

void InPlaceWrite::RecoverFolder(const std::string& folder)
{
    const std::string where = folder.empty() ? "." : folder;
    for (const Backup& found : BackupsIn(where))
        Restore(where, found);
}

void InPlaceWrite::SetStepHook(StepHook hook) { stepHook = hook; }

} // namespace platform
