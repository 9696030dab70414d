/*
 * Reads the About box figures from the operating system: sysconf gives the physical memory and
 * statvfs gives the free space. Each figure becomes display text through a format pattern taken
 * from the UI strings. LdQueryDiskFree resolves the folder and finds its mount point by climbing
 * while the device stays the same. LdDiskFreeText prints the free kilobytes with that mount point,
 * or the unavailable string when the query failed.
 */
#include "editor/dialogs/AboutFigures.h"

#include "editor/bars/UiStrings.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

// The pattern's conversions must take an unsigned long and then, only when text is given, a C
// string. Results longer than 511 characters are cut off by snprintf.
std::string Formatted(int id, unsigned long value, const char* text = nullptr)
{
    const std::string pattern = LdUiString(id);
    char buffer[512];
    if (text)
        std::snprintf(buffer, sizeof buffer, pattern.c_str(), value, text);
    else
        std::snprintf(buffer, sizeof buffer, pattern.c_str(), value);
    return buffer;
}

// The highest folder above path on the same device.
std::string MountPointOf(const std::filesystem::path& path)
{
    // If the path cannot be stat'ed, the path itself is returned as the mount point.
    struct stat here {};
    if (::stat(path.c_str(), &here) != 0)
        return path.string();
    std::filesystem::path at = path;
    // The climb stops at the root, whose parent is itself, or at a parent that is on another
    // device or cannot be read. For example, /home/u/docs with /home on its own device yields
    // /home.
    while (at.has_parent_path() && at.parent_path() != at) {
        struct stat up {};
        if (::stat(at.parent_path().c_str(), &up) != 0 || up.st_dev != here.st_dev)
            break;
        at = at.parent_path();
    }
    return at.string();
}

}  // namespace

uint64_t LdTotalPhysicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // Gives 0 when sysconf fails (returning -1) or reports nothing.
    return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

std::optional<LdDiskFree> LdQueryDiskFree(const std::string& folder)
{
    std::error_code error;
    // canonical resolves symbolic links and fails for a missing folder, which leads to nullopt.
    const std::filesystem::path absolute = std::filesystem::canonical(folder, error);
    struct statvfs fs {};
    if (error || ::statvfs(absolute.c_str(), &fs) != 0)
        return std::nullopt;
    // f_bavail counts the blocks free to unprivileged users, in units of f_frsize.
    return LdDiskFree{uint64_t(fs.f_bavail) * uint64_t(fs.f_frsize), MountPointOf(absolute)};
}

std::string LdMemoryText(uint64_t totalBytes)
{
    // Ensures the 64-bit count passes through Formatted's unsigned long parameter without
    // narrowing.
    static_assert(sizeof(unsigned long) == sizeof(uint64_t));
    // For example, 8589934592 bytes gives 8388608.
    return Formatted(IDS_MEMORY_KB, totalBytes / 1024);
}

std::string LdDiskFreeText(const std::optional<LdDiskFree>& disk)
{
    if (!disk)
        return LdUiString(IDS_UNAVAILABLE);
    return Formatted(IDS_DISK_FREE, disk->freeBytes / 1024, disk->mountPoint.c_str());
}
