// What the process may still take under the memory limits of its control
// group and of the groups above it: cgroup v2, or v1's memory controller.
#pragma once

#include "base/QnProcFile.h"

#include <cstdint>
#include <string>
#include <vector>

// The headroom: the smallest over the process's own group and the groups
// above it that set a limit, each the limit less the memory charged to it,
// counting as free the file pages the kernel reclaims before it refuses
// memory (the page cache fills a group up to its limit, and that memory is
// still to be had). UINT64_MAX when no group sets a limit or none is read.
// The files are read under root ("" for this system's own; tests give a
// folder laid out alike): proc/self/cgroup, proc/self/mountinfo and the
// groups' files under the mount point that shows the process's group.
//
// The groups are found once and their files kept open, so that a reading
// costs a few reads; they are found again when proc/self/cgroup says the
// process has moved.
class QnCgroupMemory {
public:
    explicit QnCgroupMemory(std::string root);
    uint64_t Headroom();

private:
    // One group's files: its limit, what is charged to it, its statistics.
    struct Group {
        QnProcFile limit;
        QnProcFile usage;
        QnProcFile stat;
    };
    void FindGroups(const std::string& membership);

    std::string root_;
    QnProcFile membership_; // proc/self/cgroup
    std::string foundFor_;  // the membership the groups were found for
    bool found_ = false;
    bool v2_ = false;
    std::vector<Group> groups_; // the process's own first, then each above
};

// One reading of the groups under root.
uint64_t QnReadCgroupHeadroom(const std::string& root);
