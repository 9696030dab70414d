// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Each instance makes its own folder under the system temporary directory, and its destructor
// removes that folder with everything in it.
class TestFolder {
public:
    TestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qnplatform-XXXXXX").string();
        // mkdtemp writes a unique suffix over the six Xs in the buffer itself, which is why the
        // pattern must be a mutable string.
        path_ = mkdtemp(pattern.data());
    }
    ~TestFolder()
    {
        // Errors are swallowed so the destructor never throws, even for files a test made that
        // cannot be removed.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would make two destructors remove the same folder.
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    static void Write(const std::string& path, const std::string& text)
    {
        // The temporary stream truncates an existing file and is flushed and closed at the end of
        // the statement.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads every byte; a missing file gives an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Names in the folder, for checking that nothing was left behind.
    size_t Count() const
    {
        // directory_iterator skips "." and "..", so the count covers only real entries, hidden
        // ones included.
        return size_t(std::distance(std::filesystem::directory_iterator(path_), std::filesystem::directory_iterator()));
    }
    // The same names themselves, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        // Sorted so tests can compare against a sorted expected list whatever order the folder
        // lists its entries in.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};
