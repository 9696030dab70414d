// The names of the backups that a write in place keeps beside its file:
// InPlaceWrite::kBackupPrefix, the writer's tag (SaverTag), '@' and the
// identity of the file the content was taken from, '+' and six characters
// that make the name unique, then '.' and the file's name (or, for a name
// too long for it, '#', a hash of it, '.' and as much of it as there is
// room for). The identity lets a backup go back only into that very file,
// never into another that has its name since; the '+' says that the backup
// starts with a record of what its write left in the file (BackupRecord).
// Names made before that record was kept lack it: they are read all the
// same, but such a backup is never copied over anything.
#pragma once

#include "platform/SaverName.h"

#include <string>
#include <vector>

namespace platform {

// What tells a file from any other that has or had its name: its device,
// inode and, where the file system keeps it, its birth time (a new file may
// get the inode number of one removed). dir, name and flags as for statx
// (an open file: its descriptor, "" and AT_EMPTY_PATH). "" when the file
// cannot be read.
std::string FileIdentity(int dir, const char* name, int flags);

// The name of a backup this process keeps of the file name has in folder;
// unique: six letters or digits.
std::string BackupName(const std::string& name, const std::string& identity, const std::string& unique);

struct Backup {
    std::string name;      // its own, in the folder
    SaverName writer;      // the tag of the process that made it (no rest)
    std::string identity;  // of its file; "" in a name made before identities were kept
    bool recorded = false; // it starts with a BackupRecord
    std::string file;      // the name its file had; "" when only a hash of it is kept and no name has it now
    std::string shown;     // the name to keep it aside under: file, or what the backup's name keeps of it
};

class LeftMarks;

// The backups among the names of a folder that saves which left marks there
// (left) made.
std::vector<Backup> BackupsAmong(const std::vector<std::string>& names, const LeftMarks& left);

// The name, beside a file called name, under which a backup that cannot be
// put back is kept for the user: "photo (kept from an unfinished save).bmp",
// numbered from the second on ("... save 2)").
std::string KeptName(const std::string& name, int number);

} // namespace platform
