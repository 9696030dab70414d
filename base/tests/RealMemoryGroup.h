// A memory control group of the kernel's own (the first version's
// hierarchy, where a process may make one: root), removed when it goes; and
// a child run inside it under a hard limit, which the kernel ends once the
// group's charge reaches the limit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class RealMemoryGroup {
public:
    RealMemoryGroup()
    {
        static int made = 0;
        const std::string root = "/sys/fs/cgroup/memory";
        path_ = root + "/qn-test-" + std::to_string(getpid()) + "-" + std::to_string(made++);
        if (access((root + "/cgroup.procs").c_str(), W_OK) != 0 || mkdir(path_.c_str(), 0700) != 0)
            path_.clear();
    }
    ~RealMemoryGroup()
    {
        if (!path_.empty())
            rmdir(path_.c_str());
    }
    RealMemoryGroup(const RealMemoryGroup&) = delete;
    RealMemoryGroup& operator=(const RealMemoryGroup&) = delete;

    // Limits the group's memory (and memory with swap, where swap is
    // counted) to bytes; false where the kernel takes no limit.
    bool Limit(uint64_t bytes) const
    {
        if (path_.empty() || !Write("memory.limit_in_bytes", bytes))
            return false;
        Write("memory.memsw.limit_in_bytes", bytes);
        return true;
    }
    bool Join() const { return Write("cgroup.procs", uint64_t(getpid())); }

    // What became of a child run in the group.
    struct Outcome {
        bool killed = false; // by a signal: the kernel's, past the limit
        int signal = 0;
        int status = -1;     // the child's exit status otherwise
    };
    static constexpr int kCouldNotJoin = 3;

    // Runs body in a child that joins the group first; body's result is
    // the child's exit status.
    template <typename Body>
    Outcome RunInside(Body body) const
    {
        Outcome outcome;
        const pid_t child = fork();
        if (child < 0)
            return outcome;
        if (child == 0)
            _exit(Join() ? body() : kCouldNotJoin);
        int status = 0;
        if (waitpid(child, &status, 0) != child)
            return outcome;
        outcome.killed = WIFSIGNALED(status);
        outcome.signal = outcome.killed ? WTERMSIG(status) : 0;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

private:
    bool Write(const char* file, uint64_t value) const
    {
        FILE* out = std::fopen((path_ + "/" + file).c_str(), "w");
        if (!out)
            return false;
        const bool written = std::fprintf(out, "%llu\n", static_cast<unsigned long long>(value)) > 0;
        return std::fclose(out) == 0 && written;
    }
    std::string path_;
};
