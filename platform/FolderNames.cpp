/*
 * Lists a folder once at construction and, on the first NameOf, stats every non-backup name to map
 * identities to names; later calls only look the map up.
 */
#include "platform/FolderNames.h"

#include "platform/BackupName.h"
#include "platform/BackupSettle.h"
#include "platform/InPlaceWrite.h"

#include <dirent.h>
#include <fcntl.h>

namespace platform {

FolderNames::FolderNames(std::string folder) : folder_(folder.empty() ? std::string(".") : std::move(folder))
{
    // An unreadable folder leaves no names rather than failing.
    if (DIR* dir = opendir(folder_.c_str())) {
        while (const dirent* entry = readdir(dir))
            names_.emplace_back(entry->d_name);
        closedir(dir);
    }
}

const std::string& FolderNames::NameOf(const std::string& identity)
{
    static const std::string none;
    if (!identities_) {
        ReachedStep(InPlaceWrite::Step::FolderLookedThrough);
        identities_.emplace();
        for (const std::string& name : names_) {
            if (name == "." || name == ".." || name.starts_with(InPlaceWrite::kBackupPrefix))
                continue;
            // Because links are not followed, a symbolic link maps to its own identity; of several
            // hard links, the first name listed is kept.
            const std::string found = FileIdentity(AT_FDCWD, (folder_ + "/" + name).c_str(), AT_SYMLINK_NOFOLLOW);
            if (!found.empty())
                identities_->emplace(found, name);
        }
    }
    const auto found = identities_->find(identity);
    return found == identities_->end() ? none : found->second;
}

} // namespace platform
