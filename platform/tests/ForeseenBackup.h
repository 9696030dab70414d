// The names a backup of a file would have, as anyone who sees the file can
// tell them: for files planted under them, and for backups left by earlier
// versions of the programs.
#pragma once

#include "platform/BackupName.h"
#include "platform/InPlaceWrite.h"

#include <fcntl.h>
#include <string>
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
