// Writes into a file itself and the putting back of those cut short: a
// backup is used only once no write holds its file, only on the very file
// it was taken from, and a file whose name leaves no room for the backup's
// prefix is kept all the same.
#include "platform/AtomicFile.h"
#include "platform/InPlaceWrite.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::AtomicFile;
using platform::InPlaceWrite;

namespace {

int readyFd = -1;  // where a paused write says that it reached its content

} // namespace

TEST(InPlaceWrite, ABackupIsPutBackOnlyWhenNoWriteHoldsItsFile)
{
    TestFolder folder;
    const std::string path = folder / "f.bmp";
    const std::string old(200000, 'o');
    TestFolder::Write(path, old);
    ASSERT_EQ(link(path.c_str(), (folder / "g.bmp").c_str()), 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        readyFd = ready[1];
        InPlaceWrite::SetStepHook([](InPlaceWrite::Step step) {
            if (step == InPlaceWrite::Step::ContentPartlyWritten) {
                (void)!write(readyFd, "r", 1);
                pause();
            }
        });
        AtomicFile::Replace(path, std::string(200000, 'N'));
        _exit(0);
    }
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);

    // A write is running (its writer alive and holding the file).
    const std::string halfNew = TestFolder::Read(path);
    ASSERT_NE(halfNew, old);
    EXPECT_EQ(InPlaceWrite::Recover(path), 0);
    AtomicFile::Replace(folder / "other.bmp", std::string_view("x"));
    EXPECT_TRUE(TestFolder::Read(path) == halfNew);
    EXPECT_EQ(folder.Count(), 5u) << "f, g, other, the backup and the write's temporary file";

    // It was killed: the next open, through either name, puts it back.
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_EQ(InPlaceWrite::Recover(folder / "g.bmp"), 0);
    EXPECT_TRUE(TestFolder::Read(path) == old);
    AtomicFile::Replace(folder / "other.bmp", std::string_view("y"));
    EXPECT_EQ(folder.Count(), 3u);
}

// Backups named before they recorded which file they were taken from: the
// file of that name may be a newer one, so they are never copied over it,
// and are kept aside for the user once their writer is gone.
TEST(InPlaceWrite, ABackupThatDoesNotSayWhichFileItIsOfIsNeverCopied)
{
    TestFolder folder;
    const std::string path = folder / "f.bmp";
    TestFolder::Write(path, "newer");
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string prefix = folder / InPlaceWrite::kBackupPrefix;
    const std::string ofAWriterGone = prefix + std::to_string(child) + ".f.bmp";
    const std::string ofAWriterRunning = prefix + std::to_string(getpid()) + ".f.bmp";
    TestFolder::Write(ofAWriterGone, "old");
    TestFolder::Write(ofAWriterRunning, "older");

    testing::internal::CaptureStderr();
    EXPECT_EQ(InPlaceWrite::Recover(path), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TestFolder::Read(path), "newer");
    const std::string kept = folder / "f (kept from an unfinished save).bmp";
    EXPECT_EQ(TestFolder::Read(kept), "old");
    EXPECT_NE(said.find(kept), std::string::npos) << said;
    EXPECT_EQ(TestFolder::Read(ofAWriterRunning), "older");
    EXPECT_EQ(folder.Count(), 3u);
}

namespace {

// Cuts a write of content into path short in a child process (as the user
// uid unless that is -1), after its first piece: path is left half new, its
// old content in a backup.
void TearWrite(const std::string& path, const std::string& content, uid_t uid = uid_t(-1))
{
    const pid_t child = fork();
    if (child == 0) {
        if (uid != uid_t(-1) && seteuid(uid) != 0)
            _exit(2);
        InPlaceWrite::SetStepHook([](InPlaceWrite::Step step) {
            if (step == InPlaceWrite::Step::ContentPartlyWritten)
                raise(SIGKILL);
        });
        AtomicFile::Replace(path, content);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write did not reach its content";
}

} // namespace

TEST(InPlaceWrite, AFileWithTheLongestNameIsPutBackToo)
{
    TestFolder folder;
    const std::string path = folder / (std::string(250, 'n') + ".bmp");
    const std::string old(200000, 'o');
    TestFolder::Write(path, old);
    ASSERT_EQ(link(path.c_str(), (folder / "second").c_str()), 0);
    TearWrite(path, std::string(200000, 'N'));
    EXPECT_NE(TestFolder::Read(path), old);

    // The next save into the folder puts it back.
    AtomicFile::Replace(folder / "other", std::string_view("x"));
    EXPECT_EQ(TestFolder::Read(path), old);
    EXPECT_EQ(TestFolder::Read(folder / "second"), old);
    EXPECT_EQ(folder.Count(), 3u);
}

// A write into photo.bmp is cut short, then the name photo.bmp is given to
// a newer picture (or the file saved again): the next save into the folder
// puts the old content back only into the very file it was taken from, and
// keeps it under a name of its own when that file is no longer there.
TEST(InPlaceWrite, ABackupGoesBackOnlyIntoTheFileItWasTakenFrom)
{
    // Where the photo's second hard link is; None: it has no other, but
    // belongs to another user than the one who saved it.
    enum class Link { Beside, Elsewhere, None };
    struct Case {
        const char* name;
        Link link;
        void (*change)(const TestFolder& folder, const std::string& newer);
        const char* linkHolds;  // after the save beside: "old", "torn" or "newer"
        bool keptAside;         // the old content kept under a name of its own
    };
    const auto savedThroughTheLink = [](const TestFolder& folder, const std::string& newer) {
        AtomicFile::Replace(folder / "link.bmp", newer);
    };
    const auto deletedAndSavedAnew = [](const TestFolder& folder, const std::string& newer) {
        ASSERT_EQ(unlink((folder / "photo.bmp").c_str()), 0);
        AtomicFile::Replace(folder / "photo.bmp", newer);
    };
    // The new file may get the inode number of the one removed.
    const auto deletedAndWrittenAnewByAnotherProgram = [](const TestFolder& folder, const std::string& newer) {
        ASSERT_EQ(unlink((folder / "photo.bmp").c_str()), 0);
        TestFolder::Write(folder / "photo.bmp", newer);
    };
    const auto replacedByAMove = [](const TestFolder& folder, const std::string& newer) {
        TestFolder::Write(folder / "moved.bmp", newer);
        ASSERT_EQ(rename((folder / "moved.bmp").c_str(), (folder / "photo.bmp").c_str()), 0);
    };
    const Case cases[] = {
        {"SavedAgainThroughTheLinkBeside", Link::Beside, savedThroughTheLink, "newer", false},
        {"DeletedAndSavedAnew", Link::Beside, deletedAndSavedAnew, "old", false},
        {"ReplacedByAMove", Link::Beside, replacedByAMove, "old", false},
        {"DeletedAndSavedAnewItsLinkElsewhere", Link::Elsewhere, deletedAndSavedAnew, "torn", true},
        {"ReplacedByAMoveItsLinkElsewhere", Link::Elsewhere, replacedByAMove, "torn", true},
        {"AnotherUsersFileDeletedAndWrittenAnew", Link::None, deletedAndWrittenAnewByAnotherProgram, nullptr, true},
    };
    bool skipped = false;
    const std::string old(200000, 'o');
    const std::string newer(150000, 'N');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::string photo = folder / "photo.bmp";
        TestFolder::Write(photo, old);
        std::string link = folder / "link.bmp";
        uid_t saver = uid_t(-1);
        if (c.link == Link::None) {
            if (geteuid() != 0) {
                skipped = true;
                continue;
            }
            // The saver may write the file but cannot give a new one its owner.
            ASSERT_EQ(chown(photo.c_str(), 4321, 8765), 0);
            ASSERT_EQ(chmod(photo.c_str(), 0666), 0);
            ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
            saver = 65534;
            link = photo;
        } else {
            if (c.link == Link::Elsewhere) {
                ASSERT_EQ(mkdir((folder / "sub").c_str(), 0700), 0);
                link = folder / "sub/link.bmp";
            }
            ASSERT_EQ(::link(photo.c_str(), link.c_str()), 0);
        }
        TearWrite(photo, std::string(200000, 't'), saver);
        const std::string torn = TestFolder::Read(link);
        ASSERT_NE(torn, old);

        testing::internal::CaptureStderr();
        c.change(folder, newer);
        AtomicFile::Replace(folder / "other.bmp", std::string_view("x"));
        const std::string said = testing::internal::GetCapturedStderr();

        // Which content a file holds, by name.
        const auto holds = [&](const std::string& path) {
            const std::string text = TestFolder::Read(path);
            return text == old ? "old" : text == torn ? "torn" : text == newer ? "newer" : "something else";
        };
        EXPECT_STREQ(holds(photo), "newer") << "a save that succeeded was undone";
        if (c.linkHolds) {
            EXPECT_STREQ(holds(link), c.linkHolds);
        }
        std::vector<std::string> expected{"other.bmp", "photo.bmp"};
        if (c.link != Link::None)
            expected.push_back(c.link == Link::Beside ? "link.bmp" : "sub");
        if (c.keptAside) {
            const std::string kept = "photo (kept from an unfinished save).bmp";
            expected.push_back(kept);
            EXPECT_STREQ(holds(folder / kept), "old");
            EXPECT_NE(said.find(folder / kept), std::string::npos) << said;
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folder.Names(), expected);
    }
    if (skipped)
        GTEST_SKIP() << "a file of another user needs root to set up";
}
