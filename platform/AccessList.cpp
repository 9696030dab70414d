#include "platform/AccessList.h"

#include <cerrno>
#include <cstdint>
#include <sys/xattr.h>
#include <vector>

namespace platform {

namespace {

constexpr const char* kAccessList = "system.posix_acl_access";
constexpr const char* kDefaultList = "system.posix_acl_default";

// The system's form: a little-endian version (2), then entries of a tag,
// permissions (16 bits each) and an id (32 bits).
constexpr uint32_t kVersion = 2;
constexpr size_t kHeaderSize = 4, kEntrySize = 8;
enum Tag : uint16_t { kOwner = 0x01, kNamedUser = 0x02, kOwningGroup = 0x04, kNamedGroup = 0x08, kMask = 0x10, kOthers = 0x20 };

uint32_t Little(const std::string& bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;)
        value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

bool KeepsNoLists(int error) { return error == ENODATA || error == ENOTSUP; }

// The value of the extended attribute name of the file at path; "" for none.
int ReadAttribute(const std::string& path, const char* name, std::string* value)
{
    value->clear();
    for (;;) {
        const ssize_t size = lgetxattr(path.c_str(), name, nullptr, 0);
        if (size < 0)
            return KeepsNoLists(errno) ? 0 : errno;
        value->resize(size_t(size));
        const ssize_t got = lgetxattr(path.c_str(), name, value->data(), value->size());
        if (got >= 0) {
            value->resize(size_t(got));
            return 0;
        }
        if (errno != ERANGE)  // grown meanwhile: asked again
            return KeepsNoLists(errno) ? (value->clear(), 0) : errno;
    }
}

} // namespace

bool HasAccessList(int fd) { return fgetxattr(fd, kAccessList, nullptr, 0) > 0; }

int ReadAccessList(const std::string& path, std::string* list) { return ReadAttribute(path, kAccessList, list); }

int WriteAccessList(int fd, const std::string& list)
{
    if (list.empty())
        return fremovexattr(fd, kAccessList) == 0 || KeepsNoLists(errno) ? 0 : errno;
    return fsetxattr(fd, kAccessList, list.data(), list.size(), 0) == 0 ? 0 : errno;
}

std::optional<mode_t> ModeFromDefaultList(const std::string& folder, mode_t requested)
{
    std::string list;
    if (ReadAttribute(folder.empty() ? "." : folder, kDefaultList, &list) != 0 || list.size() < kHeaderSize ||
        (list.size() - kHeaderSize) % kEntrySize != 0 || Little(list, 0, 4) != kVersion)
        return std::nullopt;
    // As the system makes the file: each class of the list as far as the
    // mode asked for lets it; the group class is the mask where there is one.
    std::optional<mode_t> owner, owningGroup, mask, others;
    for (size_t at = kHeaderSize; at < list.size(); at += kEntrySize) {
        const mode_t permissions = Little(list, at + 2, 2) & 07;
        switch (Little(list, at, 2)) {
        case kOwner: owner = permissions; break;
        case kOwningGroup: owningGroup = permissions; break;
        case kMask: mask = permissions; break;
        case kOthers: others = permissions; break;
        default: break;
        }
    }
    if (!owner || !owningGroup || !others)
        return std::nullopt;
    const mode_t group = mask ? *mask : *owningGroup;
    return ((*owner << 6) | (group << 3) | *others) & requested & 0777;
}

} // namespace platform
