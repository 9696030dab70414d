#include "platform/BackupName.h"

#include "platform/InPlaceWrite.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform {

namespace {

// FNV-1a: short stand-ins for identities and for names too long to keep.
uint64_t Hash(const void* data, size_t size)
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    return hash;
}

std::string Hex(uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string HashOf(const std::string& name) { return Hex(Hash(name.data(), name.size())); }

// The room the tag and the identity take at most: an id of 10 digits, '-',
// a start of 20, '@' and 16 hex digits.
constexpr size_t kTagRoom = 10 + 1 + 20 + 1 + 16;

} // namespace

std::string FileIdentity(int dir, const char* name, int flags)
{
    uint64_t parts[4] = {};
    struct statx info;
    if (statx(dir, name, flags, STATX_INO | STATX_BTIME, &info) == 0) {
        parts[0] = (uint64_t(info.stx_dev_major) << 32) | info.stx_dev_minor;
        parts[1] = info.stx_ino;
        if (info.stx_mask & STATX_BTIME) {
            parts[2] = uint64_t(info.stx_btime.tv_sec);
            parts[3] = info.stx_btime.tv_nsec;
        }
    } else {
        // Where statx is refused (an old kernel, a strict sandbox), the
        // device and inode alone.
        struct stat plain;
        if (fstatat(dir, name, &plain, flags & (AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW)) != 0)
            return "";
        parts[0] = (uint64_t(major(plain.st_dev)) << 32) | minor(plain.st_dev);
        parts[1] = plain.st_ino;
    }
    return Hex(Hash(parts, sizeof parts));
}

std::string BackupName(const std::string& name, const std::string& identity)
{
    std::string backup = InPlaceWrite::kBackupPrefix + SaverTag() + "@" + identity;
    if (std::strlen(InPlaceWrite::kBackupPrefix) + kTagRoom + 1 + name.size() <= NAME_MAX)
        return backup.append(".").append(name);
    return backup.append("#").append(HashOf(name));
}

std::vector<Backup> BackupsAmong(const std::vector<std::string>& names)
{
    std::vector<Backup> found;
    for (const std::string& name : names) {
        const SaverName parsed = ParseSaverName(name, InPlaceWrite::kBackupPrefix);
        if (parsed.pid <= 0)
            continue;
        Backup backup{name, {parsed.pid, parsed.started, {}}, {}, {}};
        std::string_view rest = parsed.rest;
        if (rest.starts_with('@') && rest.size() > 17) {
            backup.identity = rest.substr(1, 16);
            rest.remove_prefix(17);
        }
        if (rest.starts_with('.')) {
            backup.file = rest.substr(1);
        } else if (rest.starts_with('#')) {
            for (const std::string& other : names)
                if (HashOf(other) == rest.substr(1))
                    backup.file = other;
        } else {
            continue;
        }
        found.push_back(backup);
    }
    return found;
}

std::string KeptName(const std::string& name, int number)
{
    const size_t dot = name.rfind('.');
    const bool extension = dot != std::string::npos && dot > 0 && name.size() - dot <= 16;
    std::string stem = extension ? name.substr(0, dot) : name;
    // Built by appending: g++ 12 warns falsely on strings added.
    std::string tail(" (kept from an unfinished save");
    if (number > 1)
        tail.append(" ").append(std::to_string(number));
    tail.append(")").append(extension ? name.substr(dot) : "");
    // A name at the longest gives up the end of its stem, whole characters.
    while (!stem.empty() && stem.size() + tail.size() > NAME_MAX) {
        while (stem.size() > 1 && (static_cast<unsigned char>(stem.back()) & 0xC0) == 0x80)
            stem.pop_back();
        stem.pop_back();
    }
    return stem.empty() ? tail.substr(1) : stem + tail;
}

} // namespace platform
