// Settling the backups that writes in place left in a folder: each goes back
// into its very file only once its write is over and while the file holds
// exactly what the write left there; otherwise it is kept aside for the
// user once its writer is gone, and the user is told. What is not certainly
// such a backup is left alone. InPlaceWrite::Recover and RecoverFolder run
// it, and a write for its own file once it holds the file's lock.
#pragma once

#include "platform/BackupName.h"
#include "platform/InPlaceWrite.h"

#include <string>
#include <vector>

namespace platform {

// The names in folder.
std::vector<std::string> NamesIn(const std::string& folder);

// Settles backup, one of names in folder. held: the descriptor of its file
// when the caller holds the file's lock (-1: the file is looked for and
// tested here). Returns 0, or the errno of a putting back that failed (the
// backup then stays).
int SettleBackup(const std::string& folder, const Backup& backup, const std::vector<std::string>& names,
                 int held = -1);

// Where a write or a putting back has got to, for the step hook.
void ReachedStep(InPlaceWrite::Step step);

} // namespace platform
