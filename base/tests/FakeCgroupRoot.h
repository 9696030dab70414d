// A folder standing for the file system's root, with /proc and
// /sys/fs/cgroup laid out in it as the kernel lays them out, for the
// control-group reading; removed with its files.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>

class FakeCgroupRoot {
public:
    // In memory where the system offers it: a file of a disk's file system
    // written anew may wait for the disk at its close (ext4 does), and
    // tests write a group's charge at every step.
    FakeCgroupRoot()
    {
        for (const char* folder : {"/dev/shm", "/tmp"}) {
            std::string name = std::string(folder) + "/qncgroupXXXXXX";
            if (mkdtemp(name.data())) {
                path_ = name;
                return;
            }
        }
    }
    ~FakeCgroupRoot()
    {
        if (!path_.empty())
            std::filesystem::remove_all(path_);
    }
    FakeCgroupRoot(const FakeCgroupRoot&) = delete;
    FakeCgroupRoot& operator=(const FakeCgroupRoot&) = delete;

    // Writes a file anew (the reading keeps its files open: the same file);
    // nothing when the folder could not be made.
    void Write(const std::string& file, const std::string& text) const
    {
        if (path_.empty())
            return;
        const std::filesystem::path full = path_ + file;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }
    const std::string& Path() const { return path_; }

    // The mountinfo line of the v2 hierarchy at /sys/fs/cgroup, showing
    // group at the mount point.
    static std::string V2Mount(const std::string& group = "/")
    {
        return "30 22 0:26 " + group + " /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw\n";
    }

private:
    std::string path_;
};
