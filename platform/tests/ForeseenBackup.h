// The names a backup of a file would have, as anyone who sees the file can
// tell them: for files planted under them, and for backups left by earlier
// versions of the programs.
#pragma once

#include "platform/AtomicFile.h"
#include "platform/BackupName.h"
#include "platform/InPlaceWrite.h"
#include "platform/SaveMarks.h"
#include "platform/SaverName.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The id of a process that has ended.
inline pid_t GonePid()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// The name of a backup of the file at path made by a process that is gone;
// without a record, as earlier versions named them.
inline std::string ForeseenBackupName(const std::string& path, bool recorded = true)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    return std::string(platform::InPlaceWrite::kBackupPrefix) + std::to_string(GonePid()) + "-1@" +
           platform::FileIdentity(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW) + (recorded ? "+abcdef." : ".") +
           name;
}

// Leaves beside the file called name (a temporary file's or a backup's) the
// mark that the save which made it leaves when it is killed: the names of
// that save are then the next settle's to settle.
inline void LeaveMarkOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = path.substr(0, slash);
    const std::string name = path.substr(slash + 1);
    platform::SaverName saver{0, 0, {}};
    for (const char* prefix : {platform::InPlaceWrite::kBackupPrefix, platform::AtomicFile::kTempPrefix})
        if (saver.pid <= 0)
            saver = platform::ParseSaverName(name, prefix);
    const std::string marks = folder + "/" + platform::kMarkFolder;
    struct stat marked;
    if (mkdir(marks.c_str(), 0700) == 0 && stat(folder.c_str(), &marked) == 0)
        chmod(marks.c_str(), marked.st_mode & 03777);
    std::string mark = marks + "/" + std::to_string(saver.pid);
    if (saver.started)
        mark.append("-").append(std::to_string(saver.started));
    close(open(mark.append(".killed").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0444));
}
