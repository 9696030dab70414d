// Settling the backups that writes in place left in a folder: each goes back
// into its very file only once its write is over and while the file holds
// exactly what the write left there; otherwise it is kept aside for the
// user once its writer is gone, and the user is told. What is not certainly
// such a backup is left alone. A folder's settle (SettleFolder) runs it, and
// a write for its own file once it holds the file's lock.
#pragma once

#include "platform/BackupName.h"
#include "platform/InPlaceWrite.h"

#include <string>

namespace platform {

class FolderNames;

// Settles backup, one of the names in folder. held: the descriptor of its
// file when the caller holds the file's lock (-1: the file is looked for
// and tested here, first under the name the backup gives, then under hint).
// Returns 0, or the errno of a putting back that failed (the backup then
// stays). Only the user's own names are spoken of (UserNotice).
int SettleBackup(FolderNames& folder, const Backup& backup, int held = -1, const std::string& hint = "");

// Where a write or a putting back has got to, for the step hook.
void ReachedStep(InPlaceWrite::Step step);

} // namespace platform
