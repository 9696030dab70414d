// Unnamed files for private copies: no folder lists one, a name of this
// process reads it, and making one removes only this user's own leftovers
// of killed saves and copies.
#include "platform/UnnamedFile.h"

#include "platform/AtomicFile.h"
#include "platform/SaverName.h"
#include "platform/tests/ForeseenBackup.h"
#include "platform/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// The name a save or copy of a process that is gone left: this process's
// id with another start.
std::string DeadLeftover(const std::string& rest)
{
    return std::string(AtomicFile::kTempPrefix) + std::to_string(getpid()) + "-1." + rest;
}

} // namespace

// Both ways, O_TMPFILE and the one of file systems without it: the file
// has no link in any folder, is the user's alone, and its name reads it
// from the start however often, whatever the descriptor's position.
TEST(UnnamedFile, NoFolderListsItAndItsNameReadsIt)
{
    using Make = int (*)(const std::string&, int*);
    for (const auto& [way, make] : {std::pair<const char*, Make>{"O_TMPFILE", MakeUnnamedFile},
                                    std::pair<const char*, Make>{"named, then unlinked", MakeNamedThenUnlinked}}) {
        SCOPED_TRACE(way);
        TestFolder folder;
        TestFolder::Write(folder / "photo.png", "the picture");
        int fd = -1;
        ASSERT_EQ(make(folder.Path(), &fd), 0);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"photo.png"});
        struct stat info;
        ASSERT_EQ(fstat(fd, &info), 0);
        EXPECT_EQ(info.st_nlink, 0u);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        ASSERT_EQ(write(fd, "a copy", 6), 6);
        EXPECT_EQ(TestFolder::Read(NameOfOpen(fd)), "a copy");
        EXPECT_EQ(TestFolder::Read(NameOfOpen(fd)), "a copy");
        close(fd);
    }
}

// What making one removes first: this user's own leftovers of processes
// gone that nobody holds; not a running process's, nor one held by a
// process this one cannot see, nor a second link of a picture, nor a
// symbolic link, nor another user's.
TEST(UnnamedFile, MakingOneRemovesOnlyThisUsersOwnDeadLeftovers)
{
    TestFolder folder;
    TestFolder::Write(folder / "photo.png", "the picture");
    const std::string own = DeadLeftover("a1b2c3.png"), held = DeadLeftover("d4e5f6.png"),
                      others = DeadLeftover("g7h8i9.png"), linked = DeadLeftover("j1k2l3.png"),
                      symbolic = DeadLeftover("m4n5o6.png"),
                      running = std::string(AtomicFile::kTempPrefix) + SaverTag() + ".p7q8r9.png";
    for (const std::string& name : {own, held, others, running})
        TestFolder::Write(folder / name, "left");
    ASSERT_EQ(link((folder / "photo.png").c_str(), (folder / linked).c_str()), 0);
    ASSERT_EQ(symlink("photo.png", (folder / symbolic).c_str()), 0);
    const int holder = open((folder / held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    LeaveMarkOf(folder / own);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown((folder / others).c_str(), 4321, 4321), 0);
    }

    int fd = -1;
    ASSERT_EQ(MakeUnnamedFile(folder.Path(), &fd), 0);
    close(fd);
    close(holder);
    // The mark stays with the names of its save that stay.
    std::vector<std::string> stay{held, linked, symbolic, running, "photo.png", platform::kMarkFolder};
    if (root)
        stay.push_back(others);
    std::sort(stay.begin(), stay.end());
    EXPECT_EQ(folder.Names(), stay);
    EXPECT_EQ(TestFolder::Read(folder / "photo.png"), "the picture");
}
