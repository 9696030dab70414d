// Names of backups in a big folder. A save reads the folder's names only
// once a save was cut short there, once; names no save of ours left there
// (a sync client's copies) are the user's, never touched and no cost.
// Planted by the hundred in a shared folder with the mark a killed save
// leaves, by another user and by the user: a save looks through the
// folder's files a few times at most, however many names there are;
// another user's names say nothing, and the user's own come as one notice
// at a save.
#include "platform/AtomicFile.h"
#include "platform/BackupName.h"
#include "platform/InPlaceWrite.h"
#include "platform/UnnamedFile.h"
#include "platform/UserNotice.h"

#include "ForeseenBackup.h"
#include "InPlaceSaves.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using platform::AtomicFile;
using platform::InPlaceWrite;

namespace {

int looks = 0;  // the times the folder's names were looked through

// Counts the times any process reads a folder's names: an open of the
// folder itself followed by a read of it, as the kernel reports them.
class FolderListings {
public:
    explicit FolderListings(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        watching_ = fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_ACCESS | IN_ONLYDIR) >= 0;
    }
    ~FolderListings() { close(fd_); }
    FolderListings(const FolderListings&) = delete;
    FolderListings& operator=(const FolderListings&) = delete;

    bool Watching() const { return watching_; }
    // The listings since the last call; -1 when events were lost.
    int Take()
    {
        int count = 0;
        alignas(inotify_event) char events[1 << 16];
        ssize_t got;
        while ((got = read(fd_, events, sizeof events)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW)
                    return -1;
                if (event->len != 0)
                    continue;  // a name in the folder, not the folder
                if (event->mask & IN_OPEN)
                    opened_ = true;
                else if ((event->mask & IN_ACCESS) && opened_) {
                    ++count;
                    opened_ = false;
                }
            }
        }
        return count;
    }

private:
    int fd_;
    bool watching_ = false;
    bool opened_ = false;
};

// A folder of many pictures, one of them with a second link (its saves
// are written into the file itself).
void FillWithPictures(const TestFolder& folder, int count, const std::string& photo)
{
    for (int i = 0; i < count; ++i)
        TestFolder::Write(folder / std::string("p").append(std::to_string(i)).append(".bmp"), "a picture");
    TestFolder::Write(photo, "the picture");
    ASSERT_EQ(::link(photo.c_str(), (folder / "link.bmp").c_str()), 0);
}

// The ways a program meets a folder: saves (into a picture itself too), an
// open, a private copy.
void SaveOpenAndCopy(const TestFolder& folder, const std::string& photo)
{
    AtomicFile::Replace(folder / "other.bmp", std::string_view("saved"));
    AtomicFile::Replace(folder / "link.bmp", std::string_view("saved"));
    EXPECT_EQ(InPlaceWrite::Recover(photo), 0);
    int copy = -1;
    ASSERT_EQ(platform::MakeUnnamedFile(folder.Path(), &copy), 0);
    close(copy);
    ASSERT_EQ(platform::MakeNamedThenUnlinked(folder.Path(), &copy), 0);
    close(copy);
}

} // namespace

TEST(PlantedNames, AFolderIsReadOnlyOnceASaveWasCutShortThere)
{
    TestFolder folder;
    const std::string photo = folder / "photo.bmp";
    FillWithPictures(folder, 500, photo);
    FolderListings listings(folder.Path());
    if (!listings.Watching())
        GTEST_SKIP() << "the kernel reports no reads of folders here";
    struct Step {
        const char* what;
        std::function<void()> run;
        int listings;
    };
    const Step steps[] = {
        {"saves, an open, copies", [&] { SaveOpenAndCopy(folder, photo); }, 0},
        {"a save cut short", [&] { TearWrite(photo, std::string(300000, 'N')); }, 0},
        {"the next open", [&] { EXPECT_EQ(InPlaceWrite::Recover(photo), 0); }, 1},
        {"saves, an open, copies after it", [&] { SaveOpenAndCopy(folder, photo); }, 0},
        {"another save cut short", [&] { TearWrite(photo, std::string(300000, 'N')); }, 0},
        {"the next save", [&] { AtomicFile::Replace(folder / "other.bmp", std::string_view("again")); }, 1},
        {"saves, an open, copies after that", [&] { SaveOpenAndCopy(folder, photo); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        listings.Take();
        step.run();
        EXPECT_EQ(listings.Take(), step.listings);
    }
    EXPECT_EQ(TestFolder::Read(photo), "saved");
    EXPECT_EQ(folder.Count(), 503u) << "the pictures, link.bmp, other.bmp";
}

// Files named as backups of the picture, which a sync client copied from
// another machine or from saves long done (their records say the picture
// holds what it does not): no save of ours left them, and no save or open
// touches, copies, reads or speaks of them; a save cut short beside them
// is put back all the same.
TEST(PlantedNames, NamesLikeBackupsThatNoSaveLeftAreTheUsersAndCostNothing)
{
    TestFolder folder;
    const std::string photo = folder / "photo.bmp";
    FillWithPictures(folder, 50, photo);
    const std::string elsewhere = folder / "as elsewhere";
    TestFolder::Write(elsewhere, "the picture as another machine had it");
    const std::string prefix = std::string(InPlaceWrite::kBackupPrefix) + std::to_string(GonePid()) + "-1@";
    const std::string identity = platform::FileIdentity(AT_FDCWD, photo.c_str(), AT_SYMLINK_NOFOLLOW);
    std::vector<std::string> copies;
    for (int i = 0; i < 150; ++i) {
        const std::string unique = std::string("c").append(std::to_string(100000 + i).substr(1));
        copies.push_back(folder / std::string(prefix).append(identity).append("+").append(unique).append(
                                      i % 2 ? ".photo.bmp" : ".photo (conflicted copy).bmp"));
        WritePlantedBackup(copies.back(), elsewhere, "copy " + std::to_string(i));
    }
    ASSERT_EQ(unlink(elsewhere.c_str()), 0);
    FolderListings listings(folder.Path());

    testing::internal::CaptureStderr();
    SaveOpenAndCopy(folder, photo);
    const int listedAtSaves = listings.Take();
    TearWrite(photo, std::string(300000, 'N'));
    AtomicFile::Replace(folder / "other.bmp", std::string_view("after the cut"));
    const std::string said = testing::internal::GetCapturedStderr();

    if (listings.Watching()) {
        EXPECT_EQ(listedAtSaves, 0);
    }
    EXPECT_EQ(said, "");
    EXPECT_EQ(TestFolder::Read(photo), "saved") << "the save cut short was not put back";
    for (size_t i = 0; i < copies.size(); ++i) {
        const std::string copy = TestFolder::Read(copies[i]);
        ASSERT_TRUE(copy.ends_with("copy " + std::to_string(i))) << copies[i];
    }
    EXPECT_EQ(folder.Count(), 50 + 3 + copies.size()) << "the pictures, photo, link, other and the copies";
}

TEST(PlantedNames, ASaveLooksThroughTheFolderAFewTimesAndTellsOnlyTheUsersOwnOnce)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "names of another user need root to plant";
    TestFolder folder;
    ASSERT_EQ(chmod(folder.Path().c_str(), 01777), 0);
    for (int i = 0; i < 2000; ++i)
        TestFolder::Write(folder / std::string("p").append(std::to_string(i)).append(".bmp"), "a picture");
    const std::string photo = folder / "photo.bmp";
    const std::string link = folder / "link.bmp";
    TestFolder::Write(photo, "the picture");
    ASSERT_EQ(::link(photo.c_str(), link.c_str()), 0);  // saved in place

    // Empty files and links of every name a backup may have, by another user.
    const std::string prefix = std::string(InPlaceWrite::kBackupPrefix) + std::to_string(GonePid()) + "-1@";
    const std::string itsIdentity = platform::FileIdentity(AT_FDCWD, photo.c_str(), AT_SYMLINK_NOFOLLOW);
    // Built by appending: g++ 12 warns falsely on strings added.
    const auto named = [&](const std::string& identity, const std::string& unique, const std::string& tail) {
        return std::string(prefix).append(identity).append("+").append(unique).append(tail);
    };
    for (int i = 0; i < 300; ++i) {
        const std::string unique = std::string("u").append(std::to_string(100000 + i).substr(1));
        const std::string names[] = {
            named("0123456789abcdef", unique, ".photo.bmp"),  // another file's identity
            named(itsIdentity, unique, ".photo.bmp"),         // the picture's
            named("0123456789abcdef", unique, std::string(".p").append(std::to_string(i)).append(".bmp")),
            named("0123456789abcdef", unique, "#0123456789abcdef.a long name"),
        };
        const std::string& name = names[i % 4];
        if (i % 8 == 7)
            ASSERT_EQ(symlink(photo.c_str(), (folder / name).c_str()), 0);
        else
            TestFolder::Write(folder / name, "");
        ASSERT_EQ(lchown((folder / name).c_str(), 4321, 4321), 0);
    }
    // Their save was killed there, as far as anyone can tell.
    LeaveMarkOf(folder / named("0123456789abcdef", "u00000", ".photo.bmp"));
    ASSERT_EQ(lchown((folder / platform::kMarkFolder).c_str(), 4321, 4321), 0);
    // The user's own, none of them a backup.
    const std::vector<std::string> own{folder / named(itsIdentity, "own001", ".photo.bmp"),
                                       folder / named(itsIdentity, "own002", ".photo.bmp"),
                                       folder / named("0123456789abcdef", "own003", ".photo.bmp")};
    ASSERT_EQ(symlink(photo.c_str(), own[0].c_str()), 0);
    ASSERT_EQ(mkdir(own[1].c_str(), 0700), 0);
    ASSERT_EQ(::link((folder / "p1.bmp").c_str(), own[2].c_str()), 0);

    std::vector<std::string> notices;
    platform::SetNoticeHandler([&](const std::string& text) { notices.push_back(text); });
    InPlaceWrite::SetStepHook([](InPlaceWrite::Step step) {
        if (step == InPlaceWrite::Step::FolderLookedThrough)
            ++looks;
    });
    testing::internal::CaptureStderr();
    // A save written into the picture itself settles the folder, the
    // picture and the picture's own backups.
    AtomicFile::Replace(link, std::string_view("saved"));
    const int looksAtTheSave = looks;
    const std::vector<std::string> toldAtTheSave = notices;
    AtomicFile::Replace(folder / "other.bmp", std::string_view("saved"));
    const std::string said = testing::internal::GetCapturedStderr();
    InPlaceWrite::SetStepHook(nullptr);
    platform::SetNoticeHandler({});

    EXPECT_EQ(TestFolder::Read(photo), "saved");
    EXPECT_LE(looksAtTheSave, 3);
    ASSERT_EQ(toldAtTheSave.size(), 1u);
    for (const std::string& name : own) {
        EXPECT_EQ(Occurrences(toldAtTheSave[0], name), 1u) << toldAtTheSave[0];
        EXPECT_EQ(Occurrences(said, name), 1u) << said;
    }
    EXPECT_EQ(notices.size(), 1u) << "what was told is told again";
    EXPECT_EQ(Occurrences(said, InPlaceWrite::kBackupPrefix), own.size()) << said;
}
