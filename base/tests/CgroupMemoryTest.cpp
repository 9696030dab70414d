// The headroom under the process's control groups, read from fake trees of
// /proc and /sys/fs/cgroup laid out as the kernel lays them out.
#include "base/QnCgroupMemory.h"

#include "base/tests/FakeCgroupRoot.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sizes in the cases are written in whole mebibytes.
constexpr uint64_t kMiB = uint64_t(1) << 20;
// The expected headroom when no group sets a limit or none is found.
constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();

// The value as the kernel writes it, in bytes: MiB(100) is "104857600".
std::string MiB(uint64_t n) { return std::to_string(n * kMiB); }

std::string V2Mount(const std::string& group = "/") { return FakeCgroupRoot::V2Mount(group); }
// Two v1 hierarchies, cpu and memory, each mounted at its own folder. Only the one whose options
// include memory holds the limits.
const std::string kV1Mounts = "32 31 0:29 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
                              "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n";
// What v1 reads as no limit.
const std::string kV1NoLimit = "9223372036854771712";

using Files = std::vector<std::pair<std::string, std::string>>;

} // namespace

TEST(CgroupMemory, HeadroomUnderTheProcesssGroups)
{
    // Each case lays its files under a fresh root and expects one headroom.
    struct Case {
        const char* what;
        Files files;
        // Worked v2 cases. A full group of 100 MB has 0 left, and inactive_file 60 plus half of
        // active_file 20 gives 70. An unlimited group under a parent of 200 with 50 used gives
        // 150. The smaller of 40 - 30 = 10 and 150 gives 10. A container's group seen at the mount
        // gives 64 - 16 = 48. A usage of 12 over a limit of 10 gives 0, not a wrapped number.
        uint64_t headroom;
    };
    // Worked v1 cases. The own group gives 100 - 90 = 10, plus total_inactive_file 30 and half of
    // total_active_file 20, which is 50; the group's inactive_file 0 and the root's 900 are not
    // used. A hierarchical limit of 64 with 16 used gives 48. A parent at 256 with 201 used gives
    // 55 against the app's 255. The bind at /mnt/other is passed over: 100 - 30 = 70.
    const std::vector<Case> cases{
        {"v2: the page cache fills the group to its limit and counts as free, half of its active part",
         {{"/proc/self/cgroup", "0::/app\n"},
          {"/proc/self/mountinfo", V2Mount()},
          {"/sys/fs/cgroup/app/memory.max", MiB(100) + "\n"},
          {"/sys/fs/cgroup/app/memory.current", MiB(100) + "\n"},
          {"/sys/fs/cgroup/app/memory.stat",
           "anon " + MiB(20) + "\nfile " + MiB(80) + "\nactive_file " + MiB(20) + "\ninactive_file " + MiB(60) + "\n"}},
         70 * kMiB},
        {"v2: the limit of a group above the process's",
         {{"/proc/self/cgroup", "0::/user.slice/app\n"},
          {"/proc/self/mountinfo", V2Mount()},
          {"/sys/fs/cgroup/user.slice/app/memory.max", "max\n"},
          {"/sys/fs/cgroup/user.slice/app/memory.current", MiB(30) + "\n"},
          {"/sys/fs/cgroup/user.slice/memory.max", MiB(200) + "\n"},
          {"/sys/fs/cgroup/user.slice/memory.current", MiB(50) + "\n"}},
         150 * kMiB},
        {"v2: the smaller of the process's own limit and one above",
         {{"/proc/self/cgroup", "0::/user.slice/app\n"},
          {"/proc/self/mountinfo", V2Mount()},
          {"/sys/fs/cgroup/user.slice/app/memory.max", MiB(40) + "\n"},
          {"/sys/fs/cgroup/user.slice/app/memory.current", MiB(30) + "\n"},
          {"/sys/fs/cgroup/user.slice/memory.max", MiB(200) + "\n"},
          {"/sys/fs/cgroup/user.slice/memory.current", MiB(50) + "\n"}},
         10 * kMiB},
        {"v2: a container sees its own group at the mount point",
         {{"/proc/self/cgroup", "0::/docker/abc\n"},
          {"/proc/self/mountinfo", V2Mount("/docker/abc")},
          {"/sys/fs/cgroup/memory.max", MiB(64) + "\n"},
          {"/sys/fs/cgroup/memory.current", MiB(16) + "\n"}},
         48 * kMiB},
        {"v2: the mount that shows the group, not a bind of another whose name begins alike listed first",
         {{"/proc/self/cgroup", "0::/apple/x\n"},
          {"/proc/self/mountinfo", "29 22 0:26 /app /mnt/app rw - cgroup2 cgroup2 rw\n" + V2Mount("/apple")},
          {"/mnt/app/memory.max", MiB(1) + "\n"},
          {"/mnt/app/memory.current", "0\n"},
          {"/sys/fs/cgroup/x/memory.max", MiB(100) + "\n"},
          {"/sys/fs/cgroup/x/memory.current", MiB(30) + "\n"}},
         70 * kMiB},
        {"v2: of two mounts that show the group, the one that shows the groups above it",
         {{"/proc/self/cgroup", "0::/docker/abc\n"},
          {"/proc/self/mountinfo", "29 22 0:26 /docker/abc /mnt/abc rw - cgroup2 cgroup2 rw\n" + V2Mount()},
          {"/sys/fs/cgroup/docker/abc/memory.max", "max\n"},
          {"/sys/fs/cgroup/docker/abc/memory.current", MiB(10) + "\n"},
          {"/sys/fs/cgroup/docker/memory.max", MiB(100) + "\n"},
          {"/sys/fs/cgroup/docker/memory.current", MiB(50) + "\n"}},
         50 * kMiB},
        {"v2: a group outside the namespace's root is not read",
         {{"/proc/self/cgroup", "0::/../x\n"},
          {"/proc/self/mountinfo", V2Mount()},
          {"/sys/fs/cgroup/cgroup.controllers", "memory\n"},
          {"/sys/fs/x/memory.max", MiB(1) + "\n"},
          {"/sys/fs/x/memory.current", "0\n"}},
         kUnlimited},
        {"v2: no group sets a limit",
         {{"/proc/self/cgroup", "0::/app\n"},
          {"/proc/self/mountinfo", V2Mount()},
          {"/sys/fs/cgroup/app/memory.max", "max\n"},
          {"/sys/fs/cgroup/app/memory.current", MiB(30) + "\n"}},
         kUnlimited},
        {"v1: the process's own group, not the root's",
         {{"/proc/self/cgroup", "4:memory:/process_api/x\n3:cpuset:/\n0::/\n"},
          {"/proc/self/mountinfo", kV1Mounts},
          {"/sys/fs/cgroup/memory/memory.limit_in_bytes", kV1NoLimit + "\n"},
          {"/sys/fs/cgroup/memory/memory.usage_in_bytes", MiB(900) + "\n"},
          {"/sys/fs/cgroup/memory/process_api/x/memory.limit_in_bytes", MiB(100) + "\n"},
          {"/sys/fs/cgroup/memory/process_api/x/memory.usage_in_bytes", MiB(90) + "\n"},
          {"/sys/fs/cgroup/memory/process_api/x/memory.stat",
           "cache " + MiB(50) + "\ninactive_file 0\nhierarchical_memory_limit " + MiB(100) + "\ntotal_inactive_file " +
               MiB(30) + "\ntotal_active_file " + MiB(20) + "\n"}},
         50 * kMiB},
        {"v1: a smaller limit above the group",
         {{"/proc/self/cgroup", "9:cpu,memory:/app\n"},
          {"/proc/self/mountinfo", kV1Mounts},
          {"/sys/fs/cgroup/memory/app/memory.limit_in_bytes", kV1NoLimit + "\n"},
          {"/sys/fs/cgroup/memory/app/memory.usage_in_bytes", MiB(16) + "\n"},
          {"/sys/fs/cgroup/memory/app/memory.stat", "hierarchical_memory_limit " + MiB(64) + "\n"}},
         48 * kMiB},
        {"v1: a limit above the group, against what every group under it uses",
         {{"/proc/self/cgroup", "4:memory:/parent/app\n"},
          {"/proc/self/mountinfo", kV1Mounts},
          {"/sys/fs/cgroup/memory/parent/app/memory.limit_in_bytes", kV1NoLimit + "\n"},
          {"/sys/fs/cgroup/memory/parent/app/memory.usage_in_bytes", MiB(1) + "\n"},
          {"/sys/fs/cgroup/memory/parent/app/memory.stat", "hierarchical_memory_limit " + MiB(256) + "\n"},
          {"/sys/fs/cgroup/memory/parent/memory.limit_in_bytes", MiB(256) + "\n"},
          {"/sys/fs/cgroup/memory/parent/memory.usage_in_bytes", MiB(201) + "\n"},
          {"/sys/fs/cgroup/memory/parent/memory.stat", "hierarchical_memory_limit " + MiB(256) + "\n"}},
         55 * kMiB},
        {"v1: a bind of another group's folder listed first",
         {{"/proc/self/cgroup", "4:memory:/app\n"},
          {"/proc/self/mountinfo", "50 31 0:32 /other /mnt/other rw - cgroup cgroup rw,memory\n" + kV1Mounts},
          {"/mnt/other/memory.limit_in_bytes", MiB(1) + "\n"},
          {"/mnt/other/memory.usage_in_bytes", "0\n"},
          {"/sys/fs/cgroup/memory/app/memory.limit_in_bytes", MiB(100) + "\n"},
          {"/sys/fs/cgroup/memory/app/memory.usage_in_bytes", MiB(30) + "\n"}},
         70 * kMiB},
        {"v1: no limit", {{"/proc/self/cgroup", "4:memory:/app\n"},
                          {"/proc/self/mountinfo", kV1Mounts},
                          {"/sys/fs/cgroup/memory/app/memory.limit_in_bytes", kV1NoLimit + "\n"},
                          {"/sys/fs/cgroup/memory/app/memory.usage_in_bytes", MiB(16) + "\n"},
                          {"/sys/fs/cgroup/memory/app/memory.stat", "hierarchical_memory_limit " + kV1NoLimit + "\n"}},
         kUnlimited},
        {"usage beyond the limit", {{"/proc/self/cgroup", "0::/\n"},
                                    {"/proc/self/mountinfo", V2Mount()},
                                    {"/sys/fs/cgroup/memory.max", MiB(10) + "\n"},
                                    {"/sys/fs/cgroup/memory.current", MiB(12) + "\n"}},
         0},
        {"no control group", {}, kUnlimited},
    };
    // The description is traced so that a failure names its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tree for each case, so no file of one case is read in the next.
        FakeCgroupRoot root;
        // An empty path means no tree was laid out, and nothing after this could be trusted to
        // read it.
        ASSERT_FALSE(root.Path().empty());
        for (const auto& [file, text] : c.files)
            root.Write(file, text);
        // The whole reading is made against the fake root, from /proc/self/cgroup and mountinfo to
        // the group's limit files.
        EXPECT_EQ(QnReadCgroupHeadroom(root.Path()), c.headroom);
    }
}

// The groups' files stay open between readings: each reading sees what
// they hold then, and the groups are found again once the process moves.
TEST(CgroupMemory, AReadingFollowsTheFilesAndTheProcesssMoves)
{
    FakeCgroupRoot root;
    ASSERT_FALSE(root.Path().empty());
    root.Write("/proc/self/cgroup", "0::/app\n");
    root.Write("/proc/self/mountinfo", V2Mount());
    root.Write("/sys/fs/cgroup/app/memory.max", MiB(100) + "\n");
    root.Write("/sys/fs/cgroup/app/memory.current", MiB(30) + "\n");
    root.Write("/sys/fs/cgroup/other/memory.max", MiB(50) + "\n");
    root.Write("/sys/fs/cgroup/other/memory.current", MiB(5) + "\n");
    // One reading object is kept across every check below, as SystemFiles keeps its own.
    QnCgroupMemory reading(root.Path());
    // 100 - 30 = 70.
    EXPECT_EQ(reading.Headroom(), 70 * kMiB);
    // Only the file's contents change; the reading object is not made again.
    root.Write("/sys/fs/cgroup/app/memory.current", MiB(60) + "\n");
    // 100 - 60 = 40: the open file is read afresh.
    EXPECT_EQ(reading.Headroom(), 40 * kMiB);
    // The process moves to the group "other", whose limit is 50 MB.
    root.Write("/proc/self/cgroup", "0::/other\n");
    // 50 - 5 = 45: the new group is found from the rewritten /proc/self/cgroup.
    EXPECT_EQ(reading.Headroom(), 45 * kMiB);
    root.Write("/sys/fs/cgroup/other/memory.current", MiB(20) + "\n");
    // 50 - 20 = 30: the moved-to group's files are followed in turn.
    EXPECT_EQ(reading.Headroom(), 30 * kMiB);
}
