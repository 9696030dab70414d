#include "tasks/module/LdWallpaperFiles.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStem = "lodo40", kExtension = ".bmp";

}  // namespace

std::string CLdWallpaperFiles::Path(int index) const
{
    return folder_ + (index == 0 ? std::string(kFirstName)
                                 : std::string(kStem) + "-" + std::to_string(index) + std::string(kExtension));
}

bool CLdWallpaperFiles::IsOwnName(const std::string& name)
{
    if (name == kFirstName)
        return true;
    // "lodo40-<number>.bmp", the number as Path writes it.
    const size_t head = kStem.size() + 1;
    if (name.size() <= head + kExtension.size() || name.compare(0, kStem.size(), kStem) != 0 ||
        name[kStem.size()] != '-' || !name.ends_with(kExtension))
        return false;
    const std::string number = name.substr(head, name.size() - head - kExtension.size());
    return number[0] != '0' && number.find_first_not_of("0123456789") == std::string::npos;
}

bool CLdWallpaperFiles::Names(const std::vector<std::string>& files, const std::string& path)
{
    for (const std::string& file : files) {
        if (file.empty())
            continue;
        if (fs::path(file).lexically_normal() == fs::path(path).lexically_normal())
            return true;
        // The same file by another way to it (a linked folder).
        std::error_code error;
        if (fs::equivalent(file, path, error))
            return true;
    }
    return false;
}

std::string CLdWallpaperFiles::FreePath(const std::vector<std::string>& inUse) const
{
    // Each name in use rules out one name at most: one past their count is free.
    for (int index = 0;; ++index)
        if (!Names(inUse, Path(index)))
            return Path(index);
}

void CLdWallpaperFiles::RemoveAllBut(const std::vector<std::string>& keep) const
{
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string path = folder_ + it->path().filename().string();
        // Only files: a folder of that name is not the wizard's making.
        std::error_code ignored;
        if (!IsOwnName(it->path().filename().string()) || fs::is_directory(it->symlink_status(ignored)) ||
            Names(keep, path))
            continue;
        fs::remove(path, ignored);
    }
}
