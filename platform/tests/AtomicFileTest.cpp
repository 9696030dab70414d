#include "platform/AtomicFile.h"
#include "platform/AtomicWriter.h"
#include "platform/SaveMarks.h"
#include "platform/SaverName.h"
#include "platform/TempFile.h"

#include "ForeseenBackup.h"
#include "TestFolder.h"
#include "TestProcess.h"

#include "base/QnExcept.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::AtomicFile;
using platform::TempFile;

TEST(TempFile, MakesANewPrivateFileWithThePrefixAndExtension)
{
    TestFolder folder;
    const std::string first = TempFile::Create(folder.Path(), "~qntmp", ".jpg");
    const std::string second = TempFile::Create(folder.Path() + "/", "~qntmp", ".jpg");
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
        const std::string name = path.substr(path.rfind('/') + 1);
        EXPECT_EQ(path.substr(0, path.rfind('/')), folder.Path());
        EXPECT_EQ(name.substr(0, 6), "~qntmp");
        EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_size, 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    EXPECT_THROW(TempFile::Create(folder / "missing", "~sclg"), QnExcept);
}

TEST(AtomicFile, AFailedReplaceLeavesTheTargetAndNoTemporaryFile)
{
    TestFolder folder;
    const std::string target = folder / "picture.bmp";
    AtomicFile::Replace(target, std::string_view("new content"));
    EXPECT_EQ(TestFolder::Read(target), "new content");

    // A folder in the target's place cannot be renamed over.
    ASSERT_EQ(mkdir((folder / "taken").c_str(), 0700), 0);
    TestFolder::Write(folder / "taken/keep", "x");
    EXPECT_THROW(AtomicFile::Replace(folder / "taken", std::string_view("y")), QnExcept);
    EXPECT_EQ(TestFolder::Read(folder / "taken/keep"), "x");

    // A copy from a missing file leaves the target as it was.
    EXPECT_THROW(AtomicFile::Copy(folder / "missing", target), QnExcept);
    EXPECT_EQ(TestFolder::Read(target), "new content");
    EXPECT_EQ(folder.Count(), 2u);

    AtomicFile::Copy(target, folder / "copy.bmp");
    EXPECT_EQ(TestFolder::Read(folder / "copy.bmp"), "new content");
    EXPECT_EQ(AtomicFile::ReadIfExists(folder / "missing"), std::nullopt);
    EXPECT_THROW(AtomicFile::ReadIfExists(folder / "taken"), QnExcept);
}

namespace {

std::string Mode(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) != 0 ? "missing" : S_ISLNK(info.st_mode) ? "link" : "file";
}

} // namespace

TEST(AtomicFile, AFileNobodyMayWriteIsRefusedAndKept)
{
    TestFolder folder;
    const std::string target = folder / "locked.bmp";
    TestFolder::Write(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    try {
        AtomicFile::Replace(target, std::string_view("new"));
        FAIL() << "a read-only file was replaced";
    } catch (const QnExcept& error) {
        EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos) << error.what();
    }
    EXPECT_EQ(TestFolder::Read(target), "old");
    EXPECT_EQ(folder.Count(), 1u);
}

TEST(AtomicFile, LinksKeepPointingWhereTheyPointed)
{
    TestFolder folder;
    // A dangling link: the file it names is made, the link stays.
    ASSERT_EQ(symlink("made.bmp", (folder / "dangling").c_str()), 0);
    AtomicFile::Replace(folder / "dangling", std::string_view("one"));
    EXPECT_EQ(Mode(folder / "dangling"), "link");
    EXPECT_EQ(TestFolder::Read(folder / "made.bmp"), "one");
    // A chain of two links, the second one absolute.
    ASSERT_EQ(symlink((folder / "made.bmp").c_str(), (folder / "second").c_str()), 0);
    ASSERT_EQ(symlink("second", (folder / "first").c_str()), 0);
    AtomicFile::Replace(folder / "first", std::string_view("two"));
    EXPECT_EQ(Mode(folder / "first"), "link");
    EXPECT_EQ(Mode(folder / "second"), "link");
    EXPECT_EQ(TestFolder::Read(folder / "made.bmp"), "two");
    // A hard link: both names still name one file, which holds the new bytes.
    ASSERT_EQ(link((folder / "made.bmp").c_str(), (folder / "hard.bmp").c_str()), 0);
    struct stat before, after;
    ASSERT_EQ(stat((folder / "made.bmp").c_str(), &before), 0);
    AtomicFile::Replace(folder / "hard.bmp", std::string_view("three, longer"));
    ASSERT_EQ(stat((folder / "made.bmp").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(TestFolder::Read(folder / "made.bmp"), "three, longer");
    AtomicFile::Replace(folder / "hard.bmp", std::string_view("4"));
    EXPECT_EQ(TestFolder::Read(folder / "made.bmp"), "4");
    EXPECT_EQ(folder.Count(), 5u) << "a backup or temporary file was left";
}

TEST(AtomicFile, OwnerAndGroupAreKept)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file another owner needs root";
    TestFolder folder;
    const std::string target = folder / "theirs.png";
    TestFolder::Write(target, "old");
    ASSERT_EQ(chown(target.c_str(), 4321, 8765), 0);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    AtomicFile::Replace(target, std::string_view("new"));
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(TestFolder::Read(target), "new");
}

TEST(AtomicFile, LeftoversOfSavesNoLongerRunningAreRemoved)
{
    TestFolder folder;
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string prefix = folder / AtomicFile::kTempPrefix;
    const std::string dead = prefix + std::to_string(child) + ".a1b2c3.jpg";
    const std::string alive = prefix + std::to_string(getpid()) + ".d4e5f6";
    const std::string aliveSince = prefix + platform::SaverTag() + ".g7h8i9";
    // This process's id, but a process that started at another time had it.
    const std::string idGivenAgain = prefix + std::to_string(getpid()) + "-1.j1k2l3";
    const std::string unknown = prefix + "x1y2z3";
    for (const std::string& path : {dead, alive, aliveSince, idGivenAgain, unknown})
        TestFolder::Write(path, "half a picture");
    // Their saves were killed; the running ones have their marks held.
    LeaveMarkOf(dead);
    LeaveMarkOf(idGivenAgain);
    AtomicFile::Replace(folder / "picture.bmp", std::string_view("whole"));
    EXPECT_EQ(Mode(dead), "missing");
    EXPECT_EQ(Mode(alive), "file");
    EXPECT_EQ(Mode(aliveSince), "file");
    EXPECT_EQ(Mode(idGivenAgain), "missing");
    EXPECT_EQ(Mode(unknown), "file");
    EXPECT_EQ(folder.Count(), 4u);
}

// A save of a large file is stopped midway, then another file is saved
// into the folder. A save killed leaves nothing behind it once the next
// save has run, even when every program runs as process 1 of a container
// of its own, so that the killed save's process id is the next saver's; a
// save still running keeps its temporary file and ends well, even when the
// next saver cannot see its process.
TEST(AtomicFile, TheNextSaveRemovesWhatAKilledSaveLeftAndNothingOfOneRunning)
{
    struct Case {
        const char* name;
        bool killed;
        bool writerInAContainer;
        bool saverInAContainer;
    };
    const Case cases[] = {
        {"Killed", true, false, false},
        {"KilledInAContainerThenSavedFromAnother", true, true, true},
        {"Running", false, false, false},
        {"RunningThenSavedFromAContainer", false, false, true},
    };
    const bool containers = PidSpacesCanBeMade();
    bool skipped = false;
    const std::string old = "the album as it was";
    const std::string records(12 << 20, 'r');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!containers && (c.writerInAContainer || c.saverInAContainer)) {
            skipped = true;
            continue;
        }
        TestFolder folder;
        const std::string album = folder / "album.alb";
        TestFolder::Write(album, old);
        Process writer(
            [&](int ready, int go) {
                platform::AtomicWriter file(album);
                (void)!write(file.Fd(), records.data(), records.size() / 2);
                (void)!write(ready, "r", 1);
                char byte;
                if (read(go, &byte, 1) != 1)
                    _exit(4);
                (void)!write(file.Fd(), records.data() + records.size() / 2, records.size() / 2);
                file.Commit();
            },
            c.writerInAContainer);
        ASSERT_TRUE(writer.WaitReady());
        ASSERT_EQ(folder.Count(), 3u) << "no temporary file or mark beside the album";
        if (c.killed) {
            writer.Kill();
            EXPECT_EQ(writer.Finish(), c.writerInAContainer ? 3 : -1);
        }

        Process saver([&](int, int) { AtomicFile::Replace(folder / "other.alb", std::string_view("x")); },
                      c.saverInAContainer);
        EXPECT_EQ(saver.Finish(), 0);

        if (c.killed) {
            EXPECT_EQ(folder.Names(), (std::vector<std::string>{"album.alb", "other.alb"}));
            EXPECT_EQ(TestFolder::Read(album), old);
        } else {
            EXPECT_EQ(folder.Count(), 4u) << "the running save's temporary file or mark was taken away";
            writer.Go();
            EXPECT_EQ(writer.Finish(), 0);
            EXPECT_EQ(folder.Names(), (std::vector<std::string>{"album.alb", "other.alb"}));
            EXPECT_EQ(TestFolder::Read(album) == records, true);
        }
    }
    if (skipped)
        GTEST_SKIP() << "the cases in containers need a pid namespace, which only root may make here";
}

// A save's temporary file is written by name by whatever fills it (the
// export library replaces files through a temporary file of its own): it
// stays the very file the save holds, so no save from a sandbox takes it
// for a killed save's.
TEST(AtomicFile, ASavesOwnTemporaryFileWrittenByNameStaysHeld)
{
    TestFolder folder;
    std::string temp;
    int held = -1;
    platform::SaveMark mark;
    ASSERT_EQ(AtomicFile::CreateTemp(folder.Path(), ".bmp", &temp, &held, &mark), 0);
    struct stat before, after;
    ASSERT_EQ(fstat(held, &before), 0);
    AtomicFile::Replace(temp, std::string_view("the picture"));
    ASSERT_EQ(stat(temp.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    if (PidSpacesCanBeMade()) {
        Process saver([&](int, int) { AtomicFile::Replace(folder / "other.bmp", std::string_view("x")); }, true);
        EXPECT_EQ(saver.Finish(), 0);
    }
    EXPECT_EQ(TestFolder::Read(temp), "the picture");
    close(held);
}

// Another user's save runs in a sandbox of its own: its temporary file
// names a process that this one cannot see, and cannot be opened here
// (mode 0600) to test whether it is held. A save of this user never
// removes it.
TEST(AtomicFile, ATemporaryWhoseHoldCannotBeTestedIsNeverRemoved)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's file needs root to set up";
    TestFolder folder;
    ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string temp = folder / (std::string(AtomicFile::kTempPrefix) + std::to_string(gone) + "-1.a1b2c3");
    TestFolder::Write(temp, "half an album");
    ASSERT_EQ(chown(temp.c_str(), 4321, 4321), 0);
    ASSERT_EQ(chmod(temp.c_str(), 0600), 0);
    const int held = open(temp.c_str(), O_RDONLY | O_CLOEXEC);  // by its running save
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    // Its mark says that its save is over, as the sandbox's cannot tell.
    LeaveMarkOf(temp);

    Process saver(
        [&](int, int) {
            if (seteuid(65534) != 0)
                _exit(2);
            AtomicFile::Replace(folder / "album.alb", std::string_view("x"));
        },
        false);
    EXPECT_EQ(saver.Finish(), 0);
    EXPECT_EQ(Mode(temp), "file");
    close(held);
}
