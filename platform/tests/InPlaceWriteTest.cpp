// Writes into a file itself and the putting back of those cut short: a
// backup is used only once no write holds its file, only on the very file
// it was taken from, and a file whose name leaves no room for the backup's
// prefix is kept all the same.
#include "platform/AtomicFile.h"
#include "platform/BackupName.h"
#include "platform/BackupRecord.h"
#include "platform/InPlaceWrite.h"

#include "base/QnExcept.h"

#include "ForeseenBackup.h"
#include "InPlaceSaves.h"
#include "TestFolder.h"
#include "TestProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

using platform::AtomicFile;
using platform::InPlaceWrite;

namespace {

int readyFd = -1;  // where a paused write says that it reached its content
int goFd = -1;     // where a paused settling waits to go on

// Starts a write of content into path in a child process, which stops once
// it has written the first piece (its file locked, its backup named).
// Returns the child's id when it got there, -1 otherwise.
pid_t PausedWrite(const std::string& path, const std::string& content)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        readyFd = ready[1];
        InPlaceWrite::SetStepHook([](InPlaceWrite::Step step) {
            if (step == InPlaceWrite::Step::ContentPartlyWritten) {
                (void)!write(readyFd, "r", 1);
                pause();
            }
        });
        AtomicFile::Replace(path, content);
        _exit(0);
    }
    close(ready[1]);
    char byte;
    const bool reached = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    return reached ? child : -1;
}

// Writes a picture of size bytes, not all alike, at path, with a
// second link beside it (its saves are written into the file itself), and
// returns its content.
std::string PictureOfTwoLinks(const std::string& path, size_t size)
{
    std::string content(size, 'o');
    for (size_t i = 0; i < content.size(); i += 997)
        content[i] = char('a' + i % 26);
    TestFolder::Write(path, content);
    EXPECT_EQ(link(path.c_str(), (path.substr(0, path.rfind('/')) + "/link.bmp").c_str()), 0);
    return content;
}

} // namespace

TEST(InPlaceWrite, ABackupIsPutBackOnlyWhenNoWriteHoldsItsFile)
{
    TestFolder folder;
    const std::string path = folder / "f.bmp";
    const std::string old(200000, 'o');
    TestFolder::Write(path, old);
    ASSERT_EQ(link(path.c_str(), (folder / "g.bmp").c_str()), 0);
    const pid_t child = PausedWrite(path, std::string(200000, 'N'));
    ASSERT_GT(child, 0);

    // A write is running (its writer alive and holding the file).
    const std::string halfNew = TestFolder::Read(path);
    ASSERT_NE(halfNew, old);
    EXPECT_EQ(InPlaceWrite::Recover(path), 0);
    AtomicFile::Replace(folder / "other.bmp", std::string_view("x"));
    EXPECT_TRUE(TestFolder::Read(path) == halfNew);
    EXPECT_EQ(folder.Count(), 6u) << "f, g, other, the backup, the write's temporary file and its mark";

    // It was killed: the next open, through either name, puts it back.
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_EQ(InPlaceWrite::Recover(folder / "g.bmp"), 0);
    EXPECT_TRUE(TestFolder::Read(path) == old);
    AtomicFile::Replace(folder / "other.bmp", std::string_view("y"));
    EXPECT_EQ(folder.Count(), 3u);
}

// Backups named before they recorded which file they were taken from, or
// what their write left in it: the file may hold a newer picture, so they
// are never copied over it, and are kept aside for the user once their
// writer is gone.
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
    const std::string withoutRecord = folder / ForeseenBackupName(path, false);
    TestFolder::Write(ofAWriterGone, "old");
    TestFolder::Write(ofAWriterRunning, "older");
    TestFolder::Write(withoutRecord, "old too");
    LeaveMarkOf(ofAWriterGone);
    LeaveMarkOf(withoutRecord);

    testing::internal::CaptureStderr();
    EXPECT_EQ(InPlaceWrite::Recover(path), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TestFolder::Read(path), "newer");
    std::vector<std::string> kept;
    for (const char* name : {"f (kept from an unfinished save).bmp", "f (kept from an unfinished save 2).bmp"}) {
        kept.push_back(TestFolder::Read(folder / name));
        EXPECT_NE(said.find(folder / name), std::string::npos) << said;
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"old", "old too"}));
    EXPECT_EQ(TestFolder::Read(ofAWriterRunning), "older");
    EXPECT_EQ(folder.Count(), 4u);
}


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
        // The saver's next save: a backup whose file is gone is its owner's.
        EXPECT_EQ(SaveAs(saver, folder / "other.bmp"), 0);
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


// In a folder that others may write (a shared one, sticky), anyone can make
// a file of a backup's name, as this version or an earlier one names them.
// Only a plain file of one link, owned by a user who could have written the
// picture themself, and writable by no one else who could not, is ever
// copied over it; the rest is left alone, said once when it is the user's
// own (another user's says nothing), and never keeps the user from saving.
TEST(InPlaceWrite, AFileNamedAsABackupIsCopiedOnlyWhenCertainlyOne)
{
    enum class Planted {
        OwnFile,
        OwnFileWritableByAll,
        OwnFileWritableByAnotherGroup,
        PictureOwnersFile,
        AnotherUsersFile,
        AnotherUsersLink,
        LinkToASecret,
        Folder,
        SecondLink,
        Pipe
    };
    struct Case {
        const char* name;
        Planted planted;
        bool needsRoot;  // files of another owner or group
        bool putBack;    // certainly a backup (under this version's name only)
        bool told;       // the user hears of it (once)
    };
    const Case cases[] = {
        {"ThisUsersOwn", Planted::OwnFile, false, true, false},
        {"ThisUsersOwnWritableByAll", Planted::OwnFileWritableByAll, false, false, true},
        {"ThisUsersOwnWritableByAGroupThatMayNotWriteThePicture", Planted::OwnFileWritableByAnotherGroup, true, false,
         true},
        {"ThePictureOwnersOwn", Planted::PictureOwnersFile, true, true, false},
        {"AnotherUsersFile", Planted::AnotherUsersFile, true, false, false},
        {"AnotherUsersSymbolicLink", Planted::AnotherUsersLink, true, false, false},
        {"ASymbolicLinkToASecret", Planted::LinkToASecret, false, false, true},
        {"AFolder", Planted::Folder, false, false, true},
        {"ASecondLinkOfAnotherFile", Planted::SecondLink, false, false, true},
        {"APipe", Planted::Pipe, false, false, true},
    };
    const std::string picture = "the picture as the user saved it";
    const std::string planted = "what was planted";
    bool skipped = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && geteuid() != 0) {
            skipped = true;
            continue;
        }
        TestFolder folder;
        ASSERT_EQ(chmod(folder.Path().c_str(), 01777), 0);
        const std::string photo = folder / "photo.bmp";
        TestFolder::Write(photo, picture);
        ASSERT_EQ(chmod(photo.c_str(), 0644), 0);
        // A second link: its saves are written into the file itself.
        ASSERT_EQ(link(photo.c_str(), (folder / "link.bmp").c_str()), 0);
        if (c.planted == Planted::PictureOwnersFile) {
            ASSERT_EQ(chown(photo.c_str(), 4321, 4321), 0);
        }
        const auto plant = [&](const std::string& path, bool recorded) {
            const std::string secret = folder / (recorded ? "secret" : "older secret");
            const auto write = [&](const std::string& to) {
                if (recorded)
                    WritePlantedBackup(to, photo, planted);
                else
                    TestFolder::Write(to, planted);
                ASSERT_EQ(chmod(to.c_str(), 0644), 0);  // whatever the umask
            };
            switch (c.planted) {
            case Planted::OwnFile:
                write(path);
                break;
            case Planted::OwnFileWritableByAll:
                write(path);
                ASSERT_EQ(chmod(path.c_str(), 0666), 0);
                break;
            case Planted::OwnFileWritableByAnotherGroup:
                write(path);
                ASSERT_EQ(chown(path.c_str(), uid_t(-1), 4321), 0);
                ASSERT_EQ(chmod(path.c_str(), 0664), 0);
                break;
            case Planted::PictureOwnersFile:
            case Planted::AnotherUsersFile:
                write(path);
                ASSERT_EQ(chown(path.c_str(), 4321, 4321), 0);
                break;
            case Planted::AnotherUsersLink:
                write(secret);
                ASSERT_EQ(symlink(secret.c_str(), path.c_str()), 0);
                ASSERT_EQ(lchown(path.c_str(), 4321, 4321), 0);
                break;
            case Planted::LinkToASecret:
                write(secret);
                ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
                ASSERT_EQ(symlink(secret.c_str(), path.c_str()), 0);
                break;
            case Planted::Folder:
                ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
                break;
            case Planted::SecondLink:
                write(secret);
                ASSERT_EQ(link(secret.c_str(), path.c_str()), 0);
                break;
            case Planted::Pipe:
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
                break;
            }
        };
        std::vector<std::string> backups{folder / ForeseenBackupName(photo)};
        if (!c.putBack)
            backups.push_back(folder / ForeseenBackupName(photo, false));
        for (size_t i = 0; i < backups.size(); ++i) {
            plant(backups[i], i == 0);
            LeaveMarkOf(backups[i]);
        }

        // A save of another picture into the folder, an open of the
        // picture, and a save of the picture itself.
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(AtomicFile::Replace(folder / "other.bmp", std::string_view("x")));
        EXPECT_EQ(TestFolder::Read(photo), c.putBack ? planted : picture);
        EXPECT_EQ(InPlaceWrite::Recover(photo), 0);
        EXPECT_NO_THROW(AtomicFile::Replace(folder / "link.bmp", std::string_view("saved anew")));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(TestFolder::Read(photo), "saved anew");
        for (const std::string& backup : backups) {
            struct stat info;
            EXPECT_EQ(lstat(backup.c_str(), &info) == 0, !c.putBack) << "what is not a backup is left alone";
            EXPECT_EQ(Occurrences(said, backup), c.told ? 1u : 0u) << said;
        }
    }
    if (skipped)
        GTEST_SKIP() << "the files of another owner need root to set up";
}

// After a write was cut short, the file is written again by another
// program (a copy over it, a tool that patches it) or only touched: the old
// content goes back only while the file holds what the write left in it,
// whatever its size and times say; otherwise it is kept aside and said.
TEST(InPlaceWrite, ABackupGoesBackOnlyWhileTheFileHoldsWhatTheWriteLeft)
{
    struct Case {
        const char* name;
        void (*change)(const std::string& path);
        bool putBack;
    };
    const Case cases[] = {
        {"CopiedOverAtOnceTheSameSize",
         [](const std::string& path) { TestFolder::Write(path, std::string(200000, 'c')); }, false},
        {"CopiedOverShorter", [](const std::string& path) { TestFolder::Write(path, "a small picture"); }, false},
        {"ItsFirstBytesPatched",
         [](const std::string& path) {
             const int fd = open(path.c_str(), O_WRONLY);
             (void)!pwrite(fd, "BM", 2, 0);
             close(fd);
         },
         false},
        {"OnlyTouched", [](const std::string& path) { utime(path.c_str(), nullptr); }, true},
    };
    const std::string old(200000, 'o');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::string photo = folder / "photo.bmp";
        TestFolder::Write(photo, old);
        ASSERT_EQ(link(photo.c_str(), (folder / "link.bmp").c_str()), 0);
        TearWrite(photo, std::string(200000, 'N'));
        c.change(photo);
        const std::string changed = TestFolder::Read(photo);

        testing::internal::CaptureStderr();
        AtomicFile::Replace(folder / "other.bmp", std::string_view("x"));
        EXPECT_EQ(InPlaceWrite::Recover(photo), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string kept = folder / "photo (kept from an unfinished save).bmp";
        if (c.putBack) {
            EXPECT_TRUE(TestFolder::Read(photo) == old);
            EXPECT_EQ(folder.Count(), 3u);
        } else {
            EXPECT_TRUE(TestFolder::Read(photo) == changed) << "what was written since was undone";
            EXPECT_TRUE(TestFolder::Read(kept) == old);
            EXPECT_EQ(Occurrences(said, kept), 1u) << said;
            EXPECT_EQ(folder.Count(), 4u);
        }
    }
}

// A save through the picture's other link waited for the lock of a save
// that was then killed half-way: it writes over the old content, and its
// success stands at every later save into the folder.
TEST(InPlaceWrite, ASaveThatWaitedForAKilledOneStands)
{
    TestFolder folder;
    const std::string photo = folder / "photo.bmp";
    const std::string link = folder / "link.bmp";
    TestFolder::Write(photo, std::string(200000, 'o'));
    ASSERT_EQ(::link(photo.c_str(), link.c_str()), 0);
    const pid_t first = PausedWrite(photo, std::string(200000, 'A'));
    ASSERT_GT(first, 0);
    const std::string second(150000, 'B');
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t waiting = fork();
    if (waiting == 0) {
        readyFd = ready[1];
        InPlaceWrite::SetStepHook([](InPlaceWrite::Step step) {
            if (step == InPlaceWrite::Step::TargetLookedAt)
                (void)!write(readyFd, "r", 1);
        });
        AtomicFile::Replace(link, second);
        _exit(0);
    }
    // Killed once the second is about to wait for the lock, and a while
    // later: well within the time it waits.
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    usleep(300000);
    kill(first, SIGKILL);
    ASSERT_EQ(waitpid(first, nullptr, 0), first);
    int status = 0;
    ASSERT_EQ(waitpid(waiting, &status, 0), waiting);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(TestFolder::Read(photo) == second);

    AtomicFile::Replace(folder / "other.bmp", std::string_view("x"));
    EXPECT_TRUE(TestFolder::Read(photo) == second) << "a save that succeeded was undone";
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"link.bmp", "other.bmp", "photo.bmp"}));
}

// Another program reads the picture under a shared lock and keeps it (as
// anyone who may read the picture can): a save that must write into the
// picture itself waits for it only so long, then fails in words, and
// nothing is written.
TEST(InPlaceWrite, ASaveWaitsForAReadersLockOnlySoLong)
{
    TestFolder folder;
    const std::string photo = folder / "photo.bmp";
    const std::string link = folder / "link.bmp";
    TestFolder::Write(photo, "the picture");
    ASSERT_EQ(::link(photo.c_str(), link.c_str()), 0);
    // It lets go after a minute, should the save wait for it so long.
    Process reader(
        [&](int ready, int go) {
            const int fd = open(photo.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || flock(fd, LOCK_SH) != 0 || write(ready, "r", 1) != 1)
                _exit(1);
            pollfd wait{go, POLLIN, 0};
            poll(&wait, 1, 60000);  // killed before
        },
        false);
    ASSERT_TRUE(reader.WaitReady());

    const auto start = std::chrono::steady_clock::now();
    std::string error = "(nothing raised)";
    try {
        AtomicFile::Replace(link, std::string_view("the new picture"));
    } catch (const QnExcept& raised) {
        error = raised.what();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    reader.Kill();
    reader.Finish();

    EXPECT_EQ(error, "Can't write file " + link + ": The file is in use by another program");
    EXPECT_LT(waited, std::chrono::seconds(50));
    EXPECT_EQ(TestFolder::Read(photo), "the picture");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"link.bmp", "photo.bmp"}));
}

// In a folder the user may not write, a file the user may: the backup of a
// cut-short write goes back at the next open but cannot be removed; it
// never goes back again over what the file holds later.
TEST(InPlaceWrite, ABackupThatCannotBeRemovedGoesBackOnce)
{
    TestFolder folder;
    const std::string photo = folder / "photo.bmp";
    const std::string old(200000, 'o');
    TestFolder::Write(photo, old);
    ASSERT_EQ(link(photo.c_str(), (folder / "link.bmp").c_str()), 0);
    // Root writes any folder: the user is another then, who owns the file.
    const uid_t user = geteuid() == 0 ? 65534 : uid_t(-1);
    if (user != uid_t(-1)) {
        ASSERT_EQ(chown(photo.c_str(), user, user), 0);
        ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
    }
    TearWrite(photo, std::string(200000, 'N'), user);
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);

    EXPECT_EQ(AsUser(user, [&] { return InPlaceWrite::Recover(photo); }), 0);
    EXPECT_TRUE(TestFolder::Read(photo) == old);
    const auto backups = [&] {
        const std::vector<std::string> names = folder.Names();
        return std::count_if(names.begin(), names.end(),
                             [](const std::string& name) { return name.starts_with(InPlaceWrite::kBackupPrefix); });
    };
    EXPECT_EQ(backups(), 1) << "the backup cannot be removed here";
    EXPECT_EQ(AsUser(user, [&] {
                  TestFolder::Write(photo, "mended by hand");
                  return InPlaceWrite::Recover(photo);
              }),
              0);
    EXPECT_TRUE(TestFolder::Read(photo) == "mended by hand") << "the old content went back again";
    chmod(folder.Path().c_str(), 0700);
}

// A long name, kept aside: the start of its stem (whole characters) and its
// extension tell which picture it was.
TEST(InPlaceWrite, ALongNameKeptAsideKeepsItsStartAndExtension)
{
    TestFolder folder;
    std::string stem;
    for (int i = 0; i < 120; ++i)
        stem += "\xC3\xA9";  // é
    const std::string photo = folder / (stem + ".bmp");
    const std::string old(200000, 'o');
    TestFolder::Write(photo, old);
    ASSERT_EQ(mkdir((folder / "sub").c_str(), 0700), 0);
    ASSERT_EQ(link(photo.c_str(), (folder / "sub/link.bmp").c_str()), 0);
    TearWrite(photo, std::string(200000, 'N'));
    ASSERT_EQ(unlink(photo.c_str()), 0);

    testing::internal::CaptureStderr();
    AtomicFile::Replace(folder / "other.bmp", std::string_view("x"));
    testing::internal::GetCapturedStderr();
    std::vector<std::string> names = folder.Names();
    ASSERT_EQ(names.size(), 3u);
    const std::string kept = names[0] == "other.bmp" || names[0] == "sub" ? names[2] : names[0];
    const std::string tail = " (kept from an unfinished save).bmp";
    ASSERT_TRUE(kept.ends_with(tail)) << kept;
    const std::string keptStem = kept.substr(0, kept.size() - tail.size());
    EXPECT_LE(kept.size(), size_t(NAME_MAX));
    EXPECT_GE(keptStem.size(), 100u);
    EXPECT_EQ(keptStem.size() % 2, 0u);
    EXPECT_TRUE(stem.starts_with(keptStem)) << "a character was cut";
    EXPECT_TRUE(TestFolder::Read(folder / kept) == old);
}

// Writes of every shape cut short anywhere, and their putting back cut
// short too: the next open finds the old content whole.
TEST(InPlaceWrite, AWriteOfAnyShapeCutShortGoesBackWhole)
{
    using Step = InPlaceWrite::Step;
    struct Case {
        const char* name;
        size_t oldSize, newSize;
        Step killAt;
        int count;
        bool putBackKilled;  // the first putting back is cut short as well
    };
    const Case cases[] = {
        {"LongerPastTheOldEnd", 300000, 1000000, Step::ContentPartlyWritten, 3, false},
        {"LongerPastTheOldEndPutBackKilled", 300000, 1000000, Step::ContentPartlyWritten, 3, true},
        {"ShorterCutToItsSize", 800000, 10000, Step::ContentWritten, 1, false},
        {"ShorterCutToItsSizePutBackKilled", 800000, 10000, Step::ContentWritten, 1, true},
        {"FromNothing", 0, 600000, Step::ContentPartlyWritten, 2, false},
        {"ToNothing", 600000, 0, Step::ContentWritten, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::string photo = folder / "photo.bmp";
        const std::string old = PictureOfTwoLinks(photo, c.oldSize);
        KillAt(c.killAt, c.count, [&] { AtomicFile::Replace(photo, std::string(c.newSize, 'N')); });
        if (c.putBackKilled)
            KillAt(Step::RestorePartlyWritten, 1, [&] { InPlaceWrite::Recover(photo); });
        EXPECT_EQ(InPlaceWrite::Recover(photo), 0);
        EXPECT_TRUE(TestFolder::Read(photo) == old);
        AtomicFile::Replace(folder / "other.bmp", std::string_view("x"));
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"link.bmp", "other.bmp", "photo.bmp"}));
    }
}

// A write cut short inside one of its pieces: the kernel ends a write that a
// fatal signal cuts at a page boundary, so the file holds part of the piece,
// in neither state the record names. Cut by the signal a write past the
// limit of a file's size raises, or made by hand where the piece does not
// lengthen the file; the writing of new content and the putting back alike.
// The next open puts the old content back and blames nobody.
TEST(InPlaceWrite, AWriteCutInsideAPieceGoesBackWhole)
{
    using Step = InPlaceWrite::Step;
    constexpr size_t kPiece = 1 << 18;
    constexpr off_t kLimit = 100 * 4096;  // inside the second piece
    struct Case {
        const char* name;
        size_t oldSize, newSize;
        // The write (and, with putBackCut, its putting back) stops at the
        // count-th time it reaches killAt; with a limit, runs within it.
        Step killAt;
        int count;
        bool putBackCut;
        bool limited;
        // Then the bytes from remadeFrom up to remadeTo, the end of the
        // piece last written, are made again what they were before it:
        // 'o', the old content, or 'N', the new.
        size_t remadeFrom, remadeTo;
        char remadeAs;
    };
    const Case cases[] = {
        {"NewContentPastTheOldEnd", 300000, 1000000, Step::BackupNamed, 1, false, true, 0, 0, 0},
        {"NewContentOverTheOld", 600000, 600000, Step::ContentPartlyWritten, 2, false, false,
         kPiece + 8 * 4096, 2 * kPiece, 'o'},
        {"PutBackPastTheNewEnd", 800000, 10000, Step::ContentWritten, 1, true, true, 0, 0, 0},
        {"PutBackOverTheNew", 600000, 600000, Step::ContentPartlyWritten, 3, true, false,
         kPiece + 8 * 4096, 2 * kPiece, 'N'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::string photo = folder / "photo.bmp";
        const std::string old = PictureOfTwoLinks(photo, c.oldSize);
        const auto save = [&] { AtomicFile::Replace(photo, std::string(c.newSize, 'N')); };
        if (c.limited && !c.putBackCut)
            ASSERT_EQ(CutByTheSizeLimit(kLimit, Step::BackupNamed, save), SIGXFSZ);
        else
            KillAt(c.killAt, c.count, save);
        if (c.putBackCut) {
            const auto putBack = [&] { InPlaceWrite::Recover(photo); };
            if (c.limited)
                ASSERT_EQ(CutByTheSizeLimit(kLimit, std::nullopt, putBack), SIGXFSZ);
            else
                KillAt(Step::RestorePartlyWritten, 2, putBack);
        }
        if (c.remadeTo > 0) {
            const size_t size = c.remadeTo - c.remadeFrom;
            const std::string bytes = c.remadeAs == 'o' ? old.substr(c.remadeFrom, size) : std::string(size, 'N');
            const int fd = open(photo.c_str(), O_WRONLY);
            ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), off_t(c.remadeFrom)), ssize_t(bytes.size()));
            close(fd);
        }
        if (c.limited) {
            struct stat info;
            ASSERT_EQ(stat(photo.c_str(), &info), 0);
            ASSERT_EQ(info.st_size, kLimit) << "not cut inside its piece";
        }
        ASSERT_NE(TestFolder::Read(photo), old);

        testing::internal::CaptureStderr();
        EXPECT_EQ(InPlaceWrite::Recover(photo), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(TestFolder::Read(photo) == old);
        EXPECT_EQ(said, "");
        AtomicFile::Replace(folder / "other.bmp", std::string_view("x"));
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"link.bmp", "other.bmp", "photo.bmp"}));
    }
}

// In a folder others may write (not sticky), another user's backup whose
// file is gone can only be kept aside: that is its owner's to do, at their
// next save. Another user's save never makes it a file of their own, nor
// says anything of it.
TEST(InPlaceWrite, AnotherUsersBackupWithoutItsFileIsLeftToItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the files of another owner need root to set up";
    TestFolder folder;
    ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
    const std::string photo = folder / "photo.bmp";
    TestFolder::Write(photo, "the picture");
    const std::string backup = ForeseenBackupName(photo);
    WritePlantedBackup(folder / backup, photo, "its old content");
    LeaveMarkOf(folder / backup);
    ASSERT_EQ(unlink(photo.c_str()), 0);
    ASSERT_EQ(chown((folder / backup).c_str(), 4321, 4321), 0);
    ASSERT_EQ(chmod((folder / backup).c_str(), 0644), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveAs(65534, folder / "other.bmp"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{platform::kMarkFolder, "other.bmp", backup}));

    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveAs(4321, folder / "its own.bmp"), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string kept = "photo (kept from an unfinished save).bmp";
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"its own.bmp", "other.bmp", kept}));
    EXPECT_EQ(TestFolder::Read(folder / kept), "its old content");
    struct stat info;
    ASSERT_EQ(stat((folder / kept).c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(Occurrences(said, folder / kept), 1u) << said;
}

// Two settle one backup at once: the one that opened it just before the
// other kept it aside and removed it does not decide on it again. (A mark
// held by one settle keeps the other away; where marks cannot be read,
// every name is settled, by both.)
TEST(InPlaceWrite, ABackupSettledMeanwhileIsNotSettledAgain)
{
    TestFolder folder;
    const std::string photo = folder / "photo.bmp";
    TestFolder::Write(photo, "the picture");
    WritePlantedBackup(folder / ForeseenBackupName(photo), photo, "its old content");
    TestFolder::Write(folder / platform::kMarkFolder, "not a folder of marks");
    ASSERT_EQ(unlink(photo.c_str()), 0);
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);

    testing::internal::CaptureStderr();
    // The first stops once it has opened the backup, until told to go on.
    const pid_t first = fork();
    if (first == 0) {
        readyFd = ready[1];
        goFd = go[0];
        InPlaceWrite::SetStepHook([](InPlaceWrite::Step step) {
            char byte;
            if (step == InPlaceWrite::Step::BackupOpened && write(readyFd, "r", 1) == 1)
                (void)!read(goFd, &byte, 1);
        });
        InPlaceWrite::RecoverFolder(folder.Path());
        _exit(0);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    InPlaceWrite::RecoverFolder(folder.Path());
    ASSERT_EQ(write(go[1], "g", 1), 1);
    ASSERT_EQ(waitpid(first, nullptr, 0), first);
    const std::string said = testing::internal::GetCapturedStderr();
    for (const int fd : {ready[0], ready[1], go[0], go[1]})
        close(fd);

    const std::string kept = "photo (kept from an unfinished save).bmp";
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{platform::kMarkFolder, kept}));
    EXPECT_EQ(TestFolder::Read(folder / kept), "its old content");
    EXPECT_EQ(Occurrences(said, "kept from an unfinished save"), 1u) << said;
}

namespace {

std::string swappedName;  // the name a step hook gives to swappedIn
std::string swappedIn;

} // namespace

// In a folder others may write (not sticky), the name of a picture that is
// written in place is given to another file between the look at it and
// its write: nothing is written into that file, and the save fails.
TEST(InPlaceWrite, AFilePutInThePicturesPlaceIsNeverWritten)
{
    struct Case {
        const char* name;
        bool symbolic;  // a symbolic link to the victim, else a hard link
    };
    const Case cases[] = {{"ASymbolicLink", true}, {"AHardLinkOfAnotherFile", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::string photo = folder / "photo.bmp";
        TestFolder::Write(photo, "the picture");
        // A second link: its saves are written into the file itself.
        ASSERT_EQ(link(photo.c_str(), (folder / "link.bmp").c_str()), 0);
        const std::string victim = folder / "victim";
        TestFolder::Write(victim, "the victim's own");
        swappedIn = folder / "planted";
        swappedName = photo;
        ASSERT_EQ(c.symbolic ? symlink(victim.c_str(), swappedIn.c_str()) : link(victim.c_str(), swappedIn.c_str()),
                  0);
        InPlaceWrite::SetStepHook([](InPlaceWrite::Step step) {
            if (step == InPlaceWrite::Step::TargetLookedAt)
                (void)!rename(swappedIn.c_str(), swappedName.c_str());
        });
        std::string error = "(nothing raised)";
        try {
            AtomicFile::Replace(photo, std::string_view("the new picture"));
        } catch (const QnExcept& raised) {
            error = raised.what();
        }
        InPlaceWrite::SetStepHook(nullptr);

        EXPECT_NE(error.find("Can't write file " + photo), std::string::npos) << error;
        EXPECT_EQ(TestFolder::Read(victim), "the victim's own");
        EXPECT_EQ(TestFolder::Read(folder / "link.bmp"), "the picture");
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"link.bmp", "photo.bmp", "victim"}));
    }
}

// A backup whose record gives a size of old content that no file of its
// own size could hold (shorter than its record's room, its size wrapping
// round) is never copied over the picture.
TEST(InPlaceWrite, ABackupShorterThanItsRecordSaysIsNeverCopied)
{
    TestFolder folder;
    const std::string photo = folder / "photo.bmp";
    TestFolder::Write(photo, "the picture");
    ASSERT_EQ(link(photo.c_str(), (folder / "link.bmp").c_str()), 0);
    const std::string backup = folder / ForeseenBackupName(photo);
    WritePlantedBackup(backup, photo, "");
    LeaveMarkOf(backup);
    const int fd = open(backup.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    platform::BackupRecord record;
    ASSERT_TRUE(platform::ReadBackupRecord(fd, &record));
    record.oldSize = platform::kBackupRecordSize - platform::kBackupContentAt;  // wraps round
    ASSERT_EQ(platform::WriteBackupRecord(fd, record), 0);
    ASSERT_EQ(ftruncate(fd, off_t(platform::kBackupRecordSize)), 0);
    close(fd);

    testing::internal::CaptureStderr();
    EXPECT_EQ(InPlaceWrite::Recover(photo), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TestFolder::Read(photo), "the picture");
    EXPECT_NE(said.find("it does not hold the whole content"), std::string::npos) << said;
}
