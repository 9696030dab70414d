// Writes into a file itself and the putting back of those cut short: a
// backup is used only once no write holds its file, and a file whose name
// leaves no room for the backup's prefix is kept all the same.
#include "platform/AtomicFile.h"
#include "platform/InPlaceWrite.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::AtomicFile;
using platform::InPlaceWrite;

TEST(InPlaceWrite, ABackupIsPutBackOnlyWhenNoWriteHoldsItsFile)
{
    TestFolder folder;
    const std::string path = folder / "f.bmp";
    const std::string backup = folder / (std::string(InPlaceWrite::kBackupPrefix) + std::to_string(getpid()) + ".f.bmp");
    TestFolder::Write(path, "half new");
    TestFolder::Write(backup, "old");

    // A write is running (its writer alive and holding the file).
    const int writer = open(path.c_str(), O_RDWR);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    EXPECT_EQ(InPlaceWrite::Recover(path), 0);
    InPlaceWrite::RecoverFolder(folder.Path());
    EXPECT_EQ(TestFolder::Read(path), "half new");
    EXPECT_EQ(TestFolder::Read(backup), "old");

    // It failed and let go (its writer still alive): the backup is stale.
    close(writer);
    EXPECT_EQ(InPlaceWrite::Recover(path), 0);
    EXPECT_EQ(TestFolder::Read(path), "old");
    EXPECT_EQ(folder.Count(), 1u);
}

TEST(InPlaceWrite, AFileWithTheLongestNameIsPutBackToo)
{
    TestFolder folder;
    const std::string path = folder / (std::string(250, 'n') + ".bmp");
    const std::string old(200000, 'o');
    TestFolder::Write(path, old);
    ASSERT_EQ(link(path.c_str(), (folder / "second").c_str()), 0);

    const pid_t child = fork();
    if (child == 0) {
        InPlaceWrite::SetStepHook([](InPlaceWrite::Step step) {
            if (step == InPlaceWrite::Step::ContentPartlyWritten)
                raise(SIGKILL);
        });
        AtomicFile::Replace(path, std::string(200000, 'N'));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write did not reach its content";
    EXPECT_NE(TestFolder::Read(path), old);

    // The next save into the folder puts it back.
    AtomicFile::Replace(folder / "other", std::string_view("x"));
    EXPECT_EQ(TestFolder::Read(path), old);
    EXPECT_EQ(TestFolder::Read(folder / "second"), old);
    EXPECT_EQ(folder.Count(), 3u);
}
