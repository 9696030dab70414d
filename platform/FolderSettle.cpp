#include "platform/FolderSettle.h"

#include "platform/AtomicFile.h"
#include "platform/AtomicWriter.h"
#include "platform/BackupName.h"
#include "platform/BackupSettle.h"
#include "platform/FolderNames.h"
#include "platform/HeldFile.h"
#include "platform/InPlaceWrite.h"
#include "platform/SaveMarks.h"
#include "platform/UserNotice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int SettleFolder(const std::string& folder, const std::string& path, std::string* failed)
{
    LeftMarks left(folder);
    if (!left.Any())
        return 0;
    FolderNames names(folder);
    NoticeGathering notices;
    RemoveLeftTemps(names, left, !path.empty());
    const std::string name = path.empty() ? "" : AtomicWriter::NameOf(path);
    const std::string identity = path.empty() ? "" : FileIdentity(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW);
    int error = 0;
    for (const Backup& found : BackupsAmong(names.Names(), left)) {
        if (!path.empty() && found.file != name && (identity.empty() || found.identity != identity))
            continue;
        if (const int settled = SettleBackup(names, found, -1, name); settled && !error) {
            error = settled;
            if (failed)
                *failed = names.Folder() + "/" + found.name;
        }
    }
    left.TakeAwaySettled(names.Names());
    return error;
}

int InPlaceWrite::Recover(const std::string& path, std::string* backup)
{
    return SettleFolder(AtomicWriter::FolderOf(path), path, backup);
}

void InPlaceWrite::RecoverFolder(const std::string& folder) { SettleFolder(folder); }

void RemoveLeftTemps(const FolderNames& names, const LeftMarks& left, bool onlyOwn)
{
    for (const std::string& name : names.Names()) {
        const SaverName saver = ParseSaverName(name, AtomicFile::kTempPrefix);
        if (!saver.rest.starts_with(".") || !left.Cover(saver))
            continue;
        // Another user's names are set aside before their process is looked
        // for, and looked at again once open.
        const std::string path = names.Folder() + "/" + name;
        struct stat info;
        if ((onlyOwn && (lstat(path.c_str(), &info) != 0 || !OwnPlainFile(info))) || !SaverIsGone(saver))
            continue;
        // One held is of a save still running that this process cannot see
        // (from another pid namespace); it is removed only while held here
        // and still so named. One that cannot be opened here (another
        // user's) cannot be tested, so it stays: its tag alone may name a
        // process of another pid namespace.
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        const bool ownIfAsked = !onlyOwn || (fstat(fd, &info) == 0 && OwnPlainFile(info));
        if (ownIfAsked && LockIfUnheldAndNamed(fd, AT_FDCWD, path.c_str()))
            unlink(path.c_str());
        close(fd);
    }
}

} // namespace platform
