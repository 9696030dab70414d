#include "platform/BackupName.h"

#include "platform/BackupSettle.h"
#include "platform/InPlaceWrite.h"
#include "platform/SaveMarks.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unordered_map>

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

// The room the tag, the identity and the unique part take at most: an id
// of 10 digits, '-', a start of 20, '@', 16 hex digits, '+' and 6 more.
constexpr size_t kTagRoom = 10 + 1 + 20 + 1 + 16 + 1 + 6;
constexpr size_t kHashRoom = 1 + 16;  // '#' and the hash of a long name

// name with infix before its extension (what follows its last dot, up to
// 16 bytes), within room bytes: the end of the stem goes first, whole UTF-8
// characters at a time.
std::string WithinRoom(const std::string& name, const std::string& infix, size_t room)
{
    const size_t dot = name.rfind('.');
    const bool extension = dot != std::string::npos && dot > 0 && name.size() - dot <= 16;
    std::string stem = extension ? name.substr(0, dot) : name;
    // Built by appending: g++ 12 warns falsely on strings added.
    std::string tail(infix);
    tail.append(extension ? name.substr(dot) : "");
    while (!stem.empty() && stem.size() + tail.size() > room) {
        while (stem.size() > 1 && (static_cast<unsigned char>(stem.back()) & 0xC0) == 0x80)
            stem.pop_back();
        stem.pop_back();
    }
    return stem.append(tail);
}

bool IsUnique(std::string_view text)
{
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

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

std::string BackupName(const std::string& name, const std::string& identity, const std::string& unique)
{
    std::string backup = InPlaceWrite::kBackupPrefix + SaverTag();
    backup.append("@").append(identity).append("+").append(unique);
    const size_t fixed = std::strlen(InPlaceWrite::kBackupPrefix) + kTagRoom + 1;
    if (fixed + name.size() <= NAME_MAX)
        return backup.append(".").append(name);
    // Enough of the name to keep the backup aside under, should its file go.
    return backup.append("#").append(HashOf(name)).append(".").append(
        WithinRoom(name, "", NAME_MAX - fixed - kHashRoom));
}

std::vector<Backup> BackupsAmong(const std::vector<std::string>& names, const LeftMarks& left)
{
    std::vector<Backup> found;
    // The hashes of the names, made when a backup first keeps only a hash
    // of its file's name: once, however many do.
    std::optional<std::unordered_map<std::string, std::string>> byHash;
    for (const std::string& name : names) {
        const SaverName parsed = ParseSaverName(name, InPlaceWrite::kBackupPrefix);
        if (parsed.pid <= 0 || !left.Cover(parsed))
            continue;
        Backup backup{name, {parsed.pid, parsed.started, {}}, {}, false, {}, {}};
        std::string_view rest = parsed.rest;
        if (rest.starts_with('@') && rest.size() > 17) {
            backup.identity = rest.substr(1, 16);
            rest.remove_prefix(17);
            if (rest.starts_with('+') && rest.size() > 7 && IsUnique(rest.substr(1, 6))) {
                backup.recorded = true;
                rest.remove_prefix(7);
            }
        }
        if (rest.starts_with('.')) {
            backup.file = rest.substr(1);
            backup.shown = backup.file;
        } else if (rest.starts_with('#') && rest.size() >= kHashRoom) {
            if (!byHash) {
                ReachedStep(InPlaceWrite::Step::FolderLookedThrough);
                byHash.emplace();
                for (const std::string& other : names)
                    (*byHash)[HashOf(other)] = other;
            }
            if (const auto same = byHash->find(std::string(rest.substr(1, 16))); same != byHash->end())
                backup.file = same->second;
            backup.shown = backup.file;
            if (backup.shown.empty() && rest.size() > kHashRoom + 1 && rest[kHashRoom] == '.')
                backup.shown = rest.substr(kHashRoom + 1);
        } else {
            continue;
        }
        found.push_back(backup);
    }
    return found;
}

std::string KeptName(const std::string& name, int number)
{
    std::string infix(" (kept from an unfinished save");
    if (number > 1)
        infix.append(" ").append(std::to_string(number));
    infix.append(")");
    const std::string kept = WithinRoom(name, infix, NAME_MAX);
    return kept.starts_with(' ') ? kept.substr(1) : kept;
}

} // namespace platform
