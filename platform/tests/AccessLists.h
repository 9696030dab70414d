// Access lists for tests, written as the system keeps them (no library or
// tool needed): a version, then entries of a tag, permissions and an id, in
// the order of their tags.
#pragma once

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace acl {

enum Tag : uint16_t {
    kOwner = 0x01,
    kNamedUser = 0x02,
    kOwningGroup = 0x04,
    kNamedGroup = 0x08,
    kMask = 0x10,
    kOthers = 0x20,
};
struct Entry {
    Tag tag;
    uint16_t permissions;
    uint32_t id = UINT32_MAX;
};
using List = std::vector<Entry>;

inline constexpr const char* kAccess = "system.posix_acl_access";
inline constexpr const char* kDefault = "system.posix_acl_default";

// Gives path the list (kAccess, its own; kDefault, a folder's for new
// files); false where the file system keeps none.
inline bool Set(const std::string& path, const char* which, const List& entries)
{
    std::string value;
    const auto add = [&](auto field) { value.append(reinterpret_cast<const char*>(&field), sizeof field); };
    add(uint32_t(2));
    for (const Entry& entry : entries) {
        add(uint16_t(entry.tag));
        add(entry.permissions);
        add(entry.id);
    }
    return setxattr(path.c_str(), which, value.data(), value.size(), 0) == 0;
}

// The list of path as the system keeps it; "" for none.
inline std::string Get(const std::string& path, const char* which = kAccess)
{
    std::string value(4096, '\0');
    const ssize_t size = lgetxattr(path.c_str(), which, value.data(), value.size());
    value.resize(size > 0 ? size_t(size) : 0);
    return value;
}

// What a file made in folder by open(..., 0666) gets, as the system makes
// it: its mode and its list (the file made and removed again).
struct Made {
    mode_t mode;
    std::string list;
    bool operator==(const Made&) const = default;
};
inline void PrintTo(const Made& made, std::ostream* out)
{
    *out << "0" << std::oct << made.mode << std::dec << " list";
    for (size_t at = 4; at + 8 <= made.list.size(); at += 8) {
        uint16_t tag, permissions;
        uint32_t id;
        std::memcpy(&tag, made.list.data() + at, 2);
        std::memcpy(&permissions, made.list.data() + at + 2, 2);
        std::memcpy(&id, made.list.data() + at + 4, 4);
        *out << " " << tag << ":" << (id == UINT32_MAX ? std::string() : std::to_string(id) + ":") << permissions;
    }
}
inline Made AsOpenMakesIn(const std::string& folder)
{
    const std::string probe = folder + "/open-made-probe";
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    struct stat info {};
    fstat(fd, &info);
    close(fd);
    Made made{info.st_mode & 07777, Get(probe)};
    unlink(probe.c_str());
    return made;
}
inline Made MadeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return {info.st_mode & 07777, Get(path)};
}

} // namespace acl
