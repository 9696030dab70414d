// What the process may still take under the memory limits of its control
// group and of the groups above it: cgroup v2, or v1's memory controller.
#pragma once

#include <cstdint>
#include <string>

// Bytes: the smallest headroom over the process's own group and its
// ancestors that set a limit, each the limit less the memory charged to it,
// counting as free the file pages the kernel reclaims before it refuses
// memory (the page cache fills a group up to its limit, and that memory is
// still to be had). UINT64_MAX when no group sets a limit or none is read.
// The files are read under root ("" for this system's own; tests give a
// folder laid out alike): proc/self/cgroup, proc/self/mountinfo and the
// groups' files under the mount points mountinfo names.
uint64_t QnReadCgroupHeadroom(const std::string& root);
