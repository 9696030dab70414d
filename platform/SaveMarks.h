// Marks of the saves that may have names of their own in a folder (the
// temporary files of AtomicFile, the backups of InPlaceWrite). While a save
// of this process may have such names there, a file of its own in the
// folder's mark folder (kMarkFolder) says so: named by the process's tag
// (SaverTag), held (flock) meanwhile, taken away with the names. A save cut
// short leaves its mark there unheld, as does one that leaves a name for a
// later putting back. Only then does a settle read the folder's names (once),
// and only the names of those saves, by their tag, are its to settle: any
// other file, even one named as ours (a sync client's copy), is the user's,
// never touched, and costs a save nothing.
#pragma once

#include "platform/SaverName.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// The folder, beside the names they cover, that holds the marks.
inline constexpr const char* kMarkFolder = ".~qnsaves";

// This process's mark in one folder: taken on construction where it can be
// (where it cannot, LeftMarks there reads every name as a settle did
// before), let go by Release or the destructor.
class SaveMark {
public:
    SaveMark() = default;
    explicit SaveMark(const std::string& folder);
    SaveMark(SaveMark&& other) noexcept;
    SaveMark& operator=(SaveMark&& other) noexcept;
    SaveMark(const SaveMark&) = delete;
    SaveMark& operator=(const SaveMark&) = delete;
    ~SaveMark() { Release(); }

    // path, a name made under the mark.
    void Made(const std::string& path);
    // Makes the mark durable, before a name whose loss would lose work.
    void MakeDurable() const;
    // Lets the mark go: taken away (and the mark folder with the last mark)
    // unless a name made under it is still there, for a later settle.
    void Release();

private:
    std::string folder_;  // the mark folder
    std::string path_;    // the mark
    int fd_ = -1;
    pid_t owner_ = 0;  // a child process's copy of the mark is not its own
    std::vector<std::string> made_;
};

// The marks that saves which have ended left in a folder: read on
// construction, each held here until destruction, so that no other settle
// takes them up meanwhile.
class LeftMarks {
public:
    explicit LeftMarks(const std::string& folder);
    ~LeftMarks();
    LeftMarks(const LeftMarks&) = delete;
    LeftMarks& operator=(const LeftMarks&) = delete;

    // True when a save that has ended may have left a name in the folder.
    bool Any() const { return everyName_ || !left_.empty(); }
    // True when a name made by saver (as its tag tells) is one to settle.
    bool Cover(const SaverName& saver) const;
    // Takes away the marks of the saves that have none of their names left
    // among names (the folder's, read for the settle), and the mark folder
    // with the last of them.
    void TakeAwaySettled(const std::vector<std::string>& names);

private:
    struct Left {
        std::string name;
        pid_t pid;
        uint64_t started;
        int fd;  // -1: one that cannot be tested here, never taken away
    };
    std::string parent_;
    std::string folder_;
    // Marks that cannot be read, or where this user cannot make one: any
    // name may be a leftover, as a settle took every name before.
    bool everyName_ = false;
    std::vector<Left> left_;
};

} // namespace platform
