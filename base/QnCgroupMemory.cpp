#include "base/QnCgroupMemory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace {

constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();
// v1 reports "no limit" as a huge page-rounded number.
constexpr uint64_t kNoV1Limit = uint64_t(1) << 60;

// Where a cgroup hierarchy is mounted: the group shown at the mount point
// (a container sees its own group there) and the mount point.
struct Mount {
    std::string group = "/";
    std::string point;
};

// The files of a group and the keys of its statistics, as each version
// names them. v1 also tells the smallest limit above a group, those of
// groups the process cannot see included.
struct Version {
    const char* limit;
    const char* usage;
    const char* inactiveFile;
    const char* activeFile;
    const char* limitAbove; // null in v2
};
constexpr Version kV2{"memory.max", "memory.current", "inactive_file", "active_file", nullptr};
constexpr Version kV1{"memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file", "total_active_file",
                      "hierarchical_memory_limit"};

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

bool Contains(const std::vector<std::string>& list, const std::string& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

// mountinfo writes a space, a tab, a newline and a backslash in a path as
// three octal digits after a backslash.
std::string Unescape(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::all_of(field.begin() + long(i) + 1, field.begin() + long(i) + 4, [](char c) { return c >= '0' && c <= '7'; })) {
            out += char(std::strtol(field.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// A group path as the kernel gives it within the process's namespace: from
// its root down. A process outside the namespace's root sees "/../..."; no
// group there can be read from inside.
bool WithinNamespace(const std::string& path)
{
    return !path.empty() && path[0] == '/' && !Contains(Split(path, '/'), "..");
}

// True when the mount shows the group at path: the group at the mount point
// is that group or one above it.
bool Shows(const Mount& mount, const std::string& path)
{
    const std::string& top = mount.group;
    return top == "/" || (path.rfind(top, 0) == 0 && (path.size() == top.size() || path[top.size()] == '/'));
}

// The mount of the v2 hierarchy, or of the v1 hierarchy that holds the
// memory controller, that shows the group at path; of several, the one that
// shows the most groups above it. The usual place when mountinfo names no
// mount of the hierarchy; none when those it names show other groups (a
// bind of another group's folder).
std::optional<Mount> FindMount(const std::string& root, bool v2, const std::string& path)
{
    std::ifstream in(root + "/proc/self/mountinfo");
    bool named = false;
    std::optional<Mount> found;
    for (std::string line; std::getline(in, line);) {
        // id parent device group point options [optional...] - type source superoptions
        const std::vector<std::string> fields = Split(line, ' ');
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 4)
            continue;
        const std::string& type = dash[1];
        if (!(v2 ? type == "cgroup2" : type == "cgroup" && Contains(Split(dash[3], ','), "memory")))
            continue;
        named = true;
        Mount mount{Unescape(fields[3]), Unescape(fields[4])};
        if (Shows(mount, path) && (!found || mount.group.size() < found->group.size()))
            found = std::move(mount);
    }
    if (!named)
        return Mount{"/", v2 ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory"};
    return found;
}

// The limit less what the group uses, the file pages the kernel reclaims
// first counted as free: the inactive ones, and half of the active ones
// (as the kernel's own estimate of available memory keeps back part of the
// page cache, which holds the programs' own code too).
uint64_t Headroom(uint64_t limit, uint64_t usage, uint64_t inactiveFile, uint64_t activeFile)
{
    const uint64_t used = usage - std::min(usage, inactiveFile + activeFile / 2);
    return limit > used ? limit - used : 0;
}

} // namespace

QnCgroupMemory::QnCgroupMemory(std::string root)
    : root_(std::move(root)), membership_(root_ + "/proc/self/cgroup")
{
}

// hierarchy:controllers:path; v2's hierarchy is 0 with no controllers. The
// memory controller sits in one hierarchy: a v1 one when a v1 line names
// it, else v2's.
void QnCgroupMemory::FindGroups(const std::string& membership)
{
    groups_.clear();
    std::string path;
    bool any = false;
    v2_ = false;
    for (const std::string& line : Split(membership, '\n')) {
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        if (Contains(Split(controllers, ','), "memory")) {
            path = line.substr(second + 1);
            any = true;
            v2_ = false;
            break;
        }
        if (line.compare(0, first, "0") == 0 && controllers.empty()) {
            path = line.substr(second + 1);
            any = true;
            v2_ = true;
        }
    }
    if (!any || !WithinNamespace(path))
        return;
    const std::optional<Mount> mount = FindMount(root_, v2_, path);
    if (!mount)
        return;
    // The group's folder under the mount point, then each above it up to
    // the mount point.
    std::string relative = mount->group == "/" ? path : path.substr(mount->group.size());
    const Version& version = v2_ ? kV2 : kV1;
    for (;;) {
        while (!relative.empty() && relative.back() == '/')
            relative.pop_back();
        const std::string folder = root_ + mount->point + relative + "/";
        groups_.push_back(Group{QnProcFile(folder + version.limit), QnProcFile(folder + version.usage),
                                QnProcFile(folder + "memory.stat")});
        if (relative.empty())
            break;
        relative.erase(relative.rfind('/'));
    }
}

uint64_t QnCgroupMemory::Headroom()
{
    {
        const QnProcFile::Text membership(membership_);
        if (!found_ || membership.View() != foundFor_) {
            foundFor_ = std::string(membership.View());
            FindGroups(foundFor_);
            found_ = true;
        }
    }
    const Version& version = v2_ ? kV2 : kV1;
    uint64_t headroom = kUnlimited;
    for (size_t i = 0; i < groups_.size(); ++i) {
        const Group& group = groups_[i];
        uint64_t limit = 0, usage = 0;
        if (!QnProcFile::Text(group.limit).Number(limit))
            continue;
        const QnProcFile::Text stat(group.stat);
        if (version.limitAbove) {
            // v1's smallest limit of the group and all above it: none on
            // the process's own group, and none is set anywhere.
            const uint64_t above = stat.Field(version.limitAbove).value_or(0);
            if (above)
                limit = std::min(limit, above);
            if (i == 0 && above >= kNoV1Limit)
                break;
        }
        if (limit >= kNoV1Limit || !QnProcFile::Text(group.usage).Number(usage))
            continue;
        headroom = std::min(headroom, ::Headroom(limit, usage, stat.Field(version.inactiveFile).value_or(0),
                                                 stat.Field(version.activeFile).value_or(0)));
    }
    return headroom;
}

uint64_t QnReadCgroupHeadroom(const std::string& root)
{
    return QnCgroupMemory(root).Headroom();
}
