#include "base/QnCgroupMemory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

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

// The mount of the v2 hierarchy, or of the v1 hierarchy that holds the
// memory controller; the usual place when mountinfo does not say.
Mount FindMount(const std::string& root, bool v2)
{
    std::ifstream in(root + "/proc/self/mountinfo");
    for (std::string line; std::getline(in, line);) {
        // id parent device group point options [optional...] - type source superoptions
        const std::vector<std::string> fields = Split(line, ' ');
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 4)
            continue;
        const std::string& type = dash[1];
        if (v2 ? type == "cgroup2" : type == "cgroup" && Contains(Split(dash[3], ','), "memory"))
            return Mount{Unescape(fields[3]), Unescape(fields[4])};
    }
    return Mount{"/", v2 ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory"};
}

// The folder of the group named path (as /proc/self/cgroup names it) under
// the mount; the mount point when the mount does not show that group.
std::string GroupFolder(const std::string& root, const Mount& mount, const std::string& path)
{
    std::string relative;
    if (mount.group == "/")
        relative = path;
    else if (path.rfind(mount.group, 0) == 0 && (path.size() == mount.group.size() || path[mount.group.size()] == '/'))
        relative = path.substr(mount.group.size());
    if (relative == "/")
        relative.clear();
    return root + mount.point + relative;
}

bool ReadNumber(const std::string& file, uint64_t& value)
{
    std::ifstream in(file);
    std::string word;
    if (!(in >> word) || word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::strtoull(word.c_str(), nullptr, 10);
    return true;
}

// A key's value in a flat-keyed file such as memory.stat; 0 when missing.
uint64_t StatValue(const std::string& file, const std::string& key)
{
    std::ifstream in(file);
    std::string name;
    uint64_t value = 0;
    while (in >> name >> value)
        if (name == key)
            return value;
    return 0;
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

// v2: every group from the process's own up to the mount point may set
// memory.max.
uint64_t HeadroomV2(const std::string& root, const std::string& path)
{
    const Mount mount = FindMount(root, true);
    const std::string top = root + mount.point;
    std::string folder = GroupFolder(root, mount, path);
    uint64_t headroom = kUnlimited;
    for (;;) {
        uint64_t limit = 0, current = 0;
        if (ReadNumber(folder + "/memory.max", limit) && ReadNumber(folder + "/memory.current", current)) {
            const std::string stat = folder + "/memory.stat";
            headroom = std::min(headroom,
                                Headroom(limit, current, StatValue(stat, "inactive_file"), StatValue(stat, "active_file")));
        }
        if (folder.size() <= top.size())
            break;
        folder.erase(std::max(folder.rfind('/'), top.size()));
    }
    return headroom;
}

// v1: the group's own limit and the smallest above it (memory.stat's
// hierarchical limit); usage and file pages count the groups below too.
uint64_t HeadroomV1(const std::string& root, const std::string& path)
{
    const Mount mount = FindMount(root, false);
    std::string folder = GroupFolder(root, mount, path);
    uint64_t limit = 0, usage = 0;
    if (!ReadNumber(folder + "/memory.limit_in_bytes", limit)) {
        folder = root + mount.point;
        if (!ReadNumber(folder + "/memory.limit_in_bytes", limit))
            return kUnlimited;
    }
    const std::string stat = folder + "/memory.stat";
    if (const uint64_t above = StatValue(stat, "hierarchical_memory_limit"))
        limit = std::min(limit, above);
    if (limit >= kNoV1Limit || !ReadNumber(folder + "/memory.usage_in_bytes", usage))
        return kUnlimited;
    return Headroom(limit, usage, StatValue(stat, "total_inactive_file"), StatValue(stat, "total_active_file"));
}

} // namespace

uint64_t QnReadCgroupHeadroom(const std::string& root)
{
    // hierarchy:controllers:path; v2's hierarchy is 0 with no controllers.
    // The memory controller sits in one hierarchy: a v1 one when a v1 line
    // names it, else v2's.
    std::ifstream in(root + "/proc/self/cgroup");
    std::string v2Path;
    bool v2 = false;
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (Contains(Split(controllers, ','), "memory"))
            return HeadroomV1(root, path);
        if (line.compare(0, first, "0") == 0 && controllers.empty()) {
            v2 = true;
            v2Path = path;
        }
    }
    return v2 ? HeadroomV2(root, v2Path) : kUnlimited;
}
