// A fresh folder for one test of a filter module, removed with everything in
// it afterwards. A test the test runner kills at its time limit cannot
// remove its own: the folder is named after the test's process, and the
// next such folder made removes those whose process is gone.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/types.h>

class RunFolder {
public:
    RunFolder()
    {
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        RemoveOrphans(temp);
        std::string pattern = (temp / (kPrefix + std::to_string(getpid()) + "-XXXXXX")).string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~RunFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    static constexpr const char* kPrefix = "qnfilters-";

    static void RemoveOrphans(const std::filesystem::path& temp)
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(temp, error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(kPrefix, 0) != 0)
                continue;
            const pid_t pid = pid_t(std::strtol(name.c_str() + std::char_traits<char>::length(kPrefix), nullptr, 10));
            if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) {
                std::error_code ignored;
                std::filesystem::remove_all(entry.path(), ignored);
            }
        }
    }

    std::string path_;
};
