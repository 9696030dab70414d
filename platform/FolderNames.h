// The names in a folder, read once for one settling of the backups in it,
// and the identities of its files, read only when first asked for: a
// backup's file is then found among thousands of names at the cost of one
// look at each, however many backups there are.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class FolderNames {
public:
    // folder "" is the current one.
    explicit FolderNames(std::string folder);

    const std::string& Folder() const { return folder_; }
    const std::vector<std::string>& Names() const { return names_; }

    // A name of the file whose identity (FileIdentity) is identity, among
    // those of files that are not backups; "" when there is none.
    const std::string& NameOf(const std::string& identity);

private:
    std::string folder_;
    std::vector<std::string> names_;
    std::optional<std::unordered_map<std::string, std::string>> identities_;
};

} // namespace platform
