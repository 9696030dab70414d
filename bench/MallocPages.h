// For the benchmarks whose two sides write tens of megabytes in this
// process: ours takes its pictures' memory in 2 MB pages that it recycles,
// while glibc's malloc hands the outside libraries 4 KB pages, each faulted
// at its first touch (on a virtual machine a costly fault), so that such a
// row compares page faults as much as pixel work. The program runs its rows
// as they are, then once more with malloc in 2 MB pages too
// (GLIBC_TUNABLES=glibc.malloc.hugetlb=1, which both sides' malloc obeys),
// and prints both.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Whether malloc hands out 2 MB pages in this run.
inline bool MallocInHugePages()
{
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return tunables && std::strstr(tunables, "glibc.malloc.hugetlb=1");
}

// What a result line adds to its name: which memory malloc gave.
inline std::string MallocPagesNote()
{
    return MallocInHugePages() ? ", malloc in 2 MB pages" : ", malloc in 4 KB pages";
}

// Runs this program again, with its arguments, with malloc in 2 MB pages,
// unless this run is that one: the run's exit status (0 for none).
inline int RunAgainWithMallocInHugePages(char** argv)
{
    if (MallocInHugePages())
        return 0;
    const char* old = std::getenv("GLIBC_TUNABLES");
    const std::string tunables = std::string(old && *old ? std::string(old) + ":" : "") + "glibc.malloc.hugetlb=1";
    setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
    std::printf("\nonce more, with malloc in 2 MB pages for both sides (%s)\n", tunables.c_str());
    std::fflush(stdout);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0)
        return 1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
