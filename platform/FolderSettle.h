// Settling what the saves that have ended left in a folder (SaveMarks says
// which): the temporary files of saves no longer running are removed and
// the backups of writes in place settled (SettleBackup), read from one
// listing of the folder's names, taken only where a mark left there says
// that a save may have left something.
#pragma once

#include <string>

namespace platform {

class FolderNames;
class LeftMarks;

// Settles what the saves that left marks in folder left there. With path
// (a file in folder, being opened), only path's own backups (those named
// after it or taken from it, looked for under its name too) and this
// user's own temporary files, as a private copy does; returns 0, or the
// errno of a backup that could not be put back, with *failed naming the
// copy that still holds the old content.
int SettleFolder(const std::string& folder, const std::string& path = "", std::string* failed = nullptr);

// Removes the temporary files among names whose saves left marks (left),
// whose process is gone and which nobody holds; one that cannot be opened
// here, whose hold cannot be tested, stays. With onlyOwn, only this user's
// plain files.
void RemoveLeftTemps(const FolderNames& names, const LeftMarks& left, bool onlyOwn);

} // namespace platform
